/*
 * Turns parsed JSON into object descriptions in two passes of one Reader: collectPaths first
 * numbers the paths, then readObject checks each key and value and builds the description
 * recursively. The order matters, because a field decoder can ask the shared DecodeContext whether
 * a path exists, and a reference may name an object that comes later in the file. The first bad
 * value throws LoadError, so a caller gets a whole description or none. The roots of a scene share
 * one index, so a reference can cross from one root to another.
 */
#include "platform/assets/ObjectReader.h"

#include <set>
#include <string_view>

#include "platform/assets/Assets.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/ObjectPaths.h"
#include "platform/assets/Quoted.h"
#include "platform/core/ComponentRegistry.h"

namespace bh {
namespace {

// `~` and `/` have a meaning in JSON pointers, so a key is escaped: "a/b~c" becomes "a~1b~0c".
// Working through the source characters once keeps the `~` of a fresh "~1" from being escaped
// again.
std::string escapePointer(std::string_view key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~') escaped += "~0";
    else if (c == '/') escaped += "~1";
    else escaped += c;
  }
  return escaped;
}

// A key inside a pointer, cut short: an unknown key may be megabytes long.
std::string atKey(const std::string& pointer, std::string_view key) {
  // Escaping comes before the cut, so the length limit holds for the text as it is printed.
  return pointer + "/" + shortened(escapePointer(key));
}

// How many files are being read on this thread, one inside another (a template field loads its
// template while the file that names it is read).
thread_local int filesBeingRead = 0;

// Holds one level of the thread's count for as long as a Reader lives, so a LoadError thrown
// midway gives the level back too. It cannot be copied, because the copy's destructor would take
// off a level that was never added.
class FileNesting {
public:
  explicit FileNesting(const std::string& label) {
    // Checked before the increment: a constructor that throws runs no destructor, so a count
    // raised first would stay raised. With a limit of 16, the sixteenth nested file finds 15 and
    // passes; the seventeenth finds 16 and is refused.
    if (filesBeingRead >= maxTemplateNesting)
      throw LoadError(label + ": templates name templates more than " + std::to_string(maxTemplateNesting) + " deep");
    ++filesBeingRead;
  }
  ~FileNesting() { --filesBeingRead; }
  FileNesting(const FileNesting&) = delete;
  FileNesting& operator=(const FileNesting&) = delete;
};

class Reader {
public:
  Reader(const std::string& label, Assets* assets) : label_(label), nesting_(label) {
    context_.assets = assets;
    // The lambda captures `this`, so a Reader must stay where it was made; its uncopyable
    // FileNesting member sees to that.
    context_.objectExists = [this](std::string_view path) { return paths_.find(path) != ObjectPaths::none; };
  }

  // First pass: every path of the file, so references may point forwards. Too deep a tree is
  // left for readObject to refuse.
  void collectPaths(const nlohmann::json& object, int parent, int depth) {
    // This pass reports no errors. A malformed object is skipped here, and readObject later meets
    // the same object and throws with its pointer.
    if (depth > maxObjectDepth || !object.is_object()) return;
    auto name = object.find("name");
    if (name == object.end() || !name->is_string()) return;
    // The index stores a view, so the name is taken by reference from the JSON document; a copy
    // would be gone at the end of this statement.
    const int node = paths_.add(parent, name->get_ref<const std::string&>());
    if (node == ObjectPaths::none) return;  // a later namesake is unreachable by path
    auto children = object.find("children");
    if (children != object.end() && children->is_array())
      for (auto& child : *children) collectPaths(child, node, depth + 1);
  }

  // `depth` is 1 for a root.
  ObjectDescription readObject(const nlohmann::json& object, const std::string& pointer, int depth) {
    // Tested before anything else, which bounds the recursion: level 64 is read, and a child of it
    // arrives with depth 65 and is refused.
    if (depth > maxObjectDepth) fail(pointer, "objects nest more than " + std::to_string(maxObjectDepth) + " deep");
    expect(object.is_object(), pointer, "expected an object, got " + std::string(object.type_name()));
    static const std::set<std::string, std::less<>> keys = {"name",   "tag",       "layer",      "active",
                                                            "static", "transform", "components", "children"};
    // A misspelt key is an error here; ignoring it would silently leave the default in place.
    for (auto& [key, value] : object.items())
      if (!keys.contains(key)) fail(atKey(pointer, key), "unknown key " + quote(key));

    ObjectDescription description;
    auto name = object.find("name");
    expect(name != object.end(), pointer, "an object needs a \"name\"");
    expect(name->is_string(), pointer + "/name", "expected a string");
    description.name = name->get<std::string>();
    if (auto tag = object.find("tag"); tag != object.end()) {
      expect(tag->is_string(), pointer + "/tag", "expected a string");
      description.tag = tag->get<std::string>();
    }
    if (auto layer = object.find("layer"); layer != object.end()) {
      // The type test must come first, since asking a string for a number throws the JSON
      // library's own exception and not LoadError. The range is compared as long long, before
      // narrowing to int, so 4294967296 is refused and cannot wrap to layer 0. A value written as
      // 3.0 is a float and is refused too.
      expect(layer->is_number_integer() && layer->get<long long>() >= 0 && layer->get<long long>() <= 31,
             pointer + "/layer", "expected a layer from 0 to 31");
      description.layer = layer->get<int>();
    }
    description.active = readBool(object, "active", pointer, true);
    description.isStatic = readBool(object, "static", pointer, false);
    if (auto transform = object.find("transform"); transform != object.end())
      readTransform(*transform, pointer + "/transform", description);
    if (auto components = object.find("components"); components != object.end()) {
      expect(components->is_array(), pointer + "/components", "expected a list");
      for (std::size_t i = 0; i < components->size(); ++i)
        description.components.push_back(readComponent((*components)[i], pointer + "/components/" + std::to_string(i)));
    }
    if (auto children = object.find("children"); children != object.end()) {
      expect(children->is_array(), pointer + "/children", "expected a list");
      for (std::size_t i = 0; i < children->size(); ++i) {
        const std::string at = pointer + "/children/" + std::to_string(i);
        description.children.push_back(readObject((*children)[i], at, depth + 1));
      }
    }
    return description;
  }

  // Callers build both strings even when the condition holds, so the message must be valid to
  // compute in the good case as well.
  void expect(bool condition, const std::string& pointer, const std::string& message) const {
    if (!condition) fail(pointer, message);
  }
  [[noreturn]] void fail(const std::string& pointer, const std::string& message) const {
    throw LoadError(label_ + ": at " + (pointer.empty() ? "/" : pointer) + ": " + message);
  }

private:
  // Only a missing key gives `otherwise`; a key that is present with null or 0 is refused.
  bool readBool(const nlohmann::json& object, const char* key, const std::string& pointer, bool otherwise) {
    auto found = object.find(key);
    if (found == object.end()) return otherwise;
    expect(found->is_boolean(), pointer + "/" + key, "expected true or false");
    return found->get<bool>();
  }

  void readTransform(const nlohmann::json& transform, const std::string& pointer, ObjectDescription& description) {
    expect(transform.is_object(), pointer, "expected an object");
    for (auto& [key, value] : transform.items()) {
      const std::string at = atKey(pointer, key);
      try {
        // Rotation is written as three Euler angles and stored as a quaternion. A key left out
        // keeps the description's default.
        if (key == "position") description.position = FieldCodec<Vector3>::read(value);
        else if (key == "rotation") description.rotation = fromEuler(FieldCodec<Vector3>::read(value));
        else if (key == "scale") description.scale = FieldCodec<Vector3>::read(value);
        else fail(at, "unknown key " + quote(key));
      } catch (const DecodeFailure& failure) {
        // A decoder knows only the place inside its own value, so its pointer is appended to the
        // key's: "/1" under position becomes "/transform/position/1" for a root template object.
        fail(at + failure.pointer, failure.what());
      }
    }
  }

  ComponentDescription readComponent(const nlohmann::json& component, const std::string& pointer) {
    expect(component.is_object(), pointer, "expected an object");
    for (auto& [key, value] : component.items())
      if (key != "type" && key != "enabled" && key != "fields") fail(atKey(pointer, key), "unknown key " + quote(key));
    auto typeName = component.find("type");
    expect(typeName != component.end() && typeName->is_string(), pointer, "a component needs a \"type\" string");
    ComponentDescription description;
    // The type is resolved before the fields, because the field names are looked up in it.
    description.type = ComponentRegistry::instance().find(typeName->get<std::string>());
    expect(description.type != nullptr, pointer + "/type", "unknown component " + quote(typeName->get<std::string>()));
    description.enabled = readBool(component, "enabled", pointer, true);
    auto fields = component.find("fields");
    if (fields == component.end()) return description;
    expect(fields->is_object(), pointer + "/fields", "expected an object");
    for (auto& [key, value] : fields->items()) {
      const std::string at = atKey(pointer + "/fields", key);
      const FieldInfo* field = description.type->field(key);
      expect(field != nullptr, at, "unknown field " + quote(key) + " of " + description.type->name());
      try {
        // The value is decoded once, now, while the path index can answer; what is kept is a
        // function that sets the field on a component later.
        description.fields.push_back(field->decode(value, context_));
      } catch (const DecodeFailure& failure) {
        fail(at + failure.pointer, failure.what());
      }
    }
    return description;
  }

  // A reference to the caller's string, which must outlive the Reader.
  const std::string& label_;
  FileNesting nesting_;
  DecodeContext context_;
  ObjectPaths paths_;
};

}  // namespace

Template readTemplate(const nlohmann::json& file, const std::string& label, Assets* assets) {
  Reader reader(label, assets);
  reader.collectPaths(file, ObjectPaths::none, 1);
  Template result;
  result.name = label;
  result.root = reader.readObject(file, "", 1);
  return result;
}

SceneDescription readScene(const nlohmann::json& file, const std::string& label, Assets* assets) {
  Reader reader(label, assets);
  reader.expect(file.is_object(), "", "a scene is an object with \"objects\"");
  for (auto& [key, value] : file.items())
    if (key != "objects") reader.fail(atKey("", key), "unknown key " + quote(key));
  auto objects = file.find("objects");
  // The end test guards the dereference, and the list is known to be good before either pass walks
  // it.
  reader.expect(objects != file.end() && objects->is_array(), "/objects", "expected a list of objects");
  for (auto& object : *objects) reader.collectPaths(object, ObjectPaths::none, 1);
  SceneDescription scene;
  scene.name = label;
  for (std::size_t i = 0; i < objects->size(); ++i)
    scene.roots.push_back(reader.readObject((*objects)[i], "/objects/" + std::to_string(i), 1));
  return scene;
}

}  // namespace bh
