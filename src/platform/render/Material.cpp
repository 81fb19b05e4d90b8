/*
 * Keeps a material's properties by name and builds materials from JSON. The main colour is stored
 * apart from the other named colours, and the by-name calls route "_Color" to it. Changes made in
 * code are lenient: an unknown shader or texture property only gives a log line. Reading a file is
 * strict: the first bad key or value throws a LoadError that carries its JSON pointer. Loading an
 * asset runs its JSON through that same reader.
 */
#include "platform/render/Material.h"

#include <array>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/render/TextureAsset.h"

namespace bh {

bool Material::knownShader(std::string_view name) {
  static const std::array<std::string_view, 3> shaders{"Standard", "Unlit", "Skybox/Gradient"};
  for (auto known : shaders)
    if (known == name) return true;
  return false;
}

// The unknown name is still stored, so shader() returns what was asked for and not "Standard".
Material::Material(std::string shader, Color color) : shader_(std::move(shader)), color_(color) {
  if (!knownShader(shader_)) log::warning("Unknown shader \"" + shader_ + "\"; drawn as Standard");
}

void Material::setShader(std::string name) {
  if (!knownShader(name)) log::warning("Unknown shader \"" + name + "\"; drawn as Standard");
  shader_ = std::move(name);
}

Color Material::getColor(std::string_view name) const {
  if (name == "_Color") return color_;
  auto found = colors_.find(name);
  // A missing colour reads as transparent black, which looks the same as a stored one; hasColor
  // tells them apart.
  return found == colors_.end() ? Color{0, 0, 0, 0} : found->second;
}

void Material::setColor(std::string_view name, const Color& color) {
  if (name == "_Color") color_ = color;
  else colors_.insert_or_assign(std::string(name), color);
}

bool Material::hasColor(std::string_view name) const { return name == "_Color" || colors_.contains(name); }

float Material::getFloat(std::string_view name) const {
  auto found = floats_.find(name);
  return found == floats_.end() ? 0.0f : found->second;
}

// The maps compare with std::less<>, so lookups take the string_view as it is; only storing needs
// a std::string.
void Material::setFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

bool Material::hasFloat(std::string_view name) const { return floats_.contains(name); }

// Guards the getters as well as the setters, so even reading another name logs an error. The
// getters then return the neutral transform, offset 0 and scale 1.
bool Material::isMainTexture(std::string_view name) const {
  if (name == "_MainTex") return true;
  log::error("Material doesn't have a texture property '" + std::string(name) + "'");
  return false;
}

void Material::setTextureOffset(std::string_view name, const Vector2& offset) {
  if (isMainTexture(name)) mainTextureOffset = offset;
}

void Material::setTextureScale(std::string_view name, const Vector2& scale) {
  if (isMainTexture(name)) mainTextureScale = scale;
}

Vector2 Material::getTextureOffset(std::string_view name) const {
  return isMainTexture(name) ? mainTextureOffset : Vector2(0, 0);
}

Vector2 Material::getTextureScale(std::string_view name) const {
  return isMainTexture(name) ? mainTextureScale : Vector2(1, 1);
}

namespace {

// An empty pointer, meaning the whole file, is shown as "/". Being noreturn lets readAt end in a
// call to it without returning a value.
[[noreturn]] void refuse(const std::string& label, const std::string& pointer, const std::string& message) {
  throw LoadError(label + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

// Runs a codec read, turning its failure into one that names the file and the pointer.
template <class F>
auto readAt(const std::string& label, const std::string& pointer, F&& read) {
  try {
    return read();
  } catch (const DecodeFailure& failure) {
    // The codec's pointer is relative to the value it was given, so it goes after ours: "/1"
    // inside "/mainTextureOffset" becomes "/mainTextureOffset/1". Other exceptions pass through
    // unchanged.
    refuse(label, pointer + failure.pointer, failure.what());
  }
}

}  // namespace

Material readMaterial(const nlohmann::json& file, const std::string& label, Assets* assets) {
  if (!file.is_object()) refuse(label, "", "expected an object");
  // Every key read below must also be listed here, or files that use it are refused. Checking all
  // keys first means a misspelt one is reported instead of being silently ignored.
  static const std::set<std::string> keys = {
      "shader", "color", "floats", "colors", "mainTexture", "mainTextureOffset", "mainTextureScale", "blend"};
  for (auto& [key, value] : file.items())
    if (!keys.contains(key)) refuse(label, "/" + key, "unknown key \"" + key + "\"");

  std::string shader = "Standard";
  if (auto found = file.find("shader"); found != file.end()) {
    if (!found->is_string()) refuse(label, "/shader", "expected a shader name");
    shader = found->get<std::string>();
    // Checked before the material is made, because the constructor would only warn and carry on.
    if (!Material::knownShader(shader)) refuse(label, "/shader", "unknown shader \"" + shader + "\"");
  }
  Material material(shader);
  if (auto found = file.find("color"); found != file.end())
    material.setColor(readAt(label, "/color", [&] { return FieldCodec<Color>::read(*found); }));
  if (auto found = file.find("floats"); found != file.end()) {
    if (!found->is_object()) refuse(label, "/floats", "expected an object of named numbers");
    for (auto& [name, value] : found->items()) {
      const nlohmann::json& number = value;  // clang 14 cannot capture a structured binding
      material.setFloat(name, readAt(label, "/floats/" + name, [&] { return FieldCodec<float>::read(number); }));
    }
  }
  if (auto found = file.find("colors"); found != file.end()) {
    if (!found->is_object()) refuse(label, "/colors", "expected an object of named colours");
    for (auto& [name, value] : found->items()) {
      const nlohmann::json& colour = value;
      // This goes through the by-name setter, so a "_Color" entry here replaces the "color" read
      // earlier.
      material.setColor(name, readAt(label, "/colors/" + name, [&] { return FieldCodec<Color>::read(colour); }));
    }
  }
  if (auto found = file.find("mainTextureOffset"); found != file.end())
    material.mainTextureOffset = readAt(label, "/mainTextureOffset", [&] { return FieldCodec<Vector2>::read(*found); });
  if (auto found = file.find("mainTextureScale"); found != file.end())
    material.mainTextureScale = readAt(label, "/mainTextureScale", [&] { return FieldCodec<Vector2>::read(*found); });
  if (auto found = file.find("blend"); found != file.end())
    material.blend = readAt(label, "/blend", [&] { return FieldCodec<BlendMode>::read(*found); });
  // A null texture is the same as leaving the key out: the material keeps none.
  if (auto found = file.find("mainTexture"); found != file.end() && !found->is_null()) {
    if (!found->is_string()) refuse(label, "/mainTexture", "expected a texture name or null");
    // Without assets a material can still be read, as long as it names no texture.
    if (!assets) refuse(label, "/mainTexture", "textures need an asset folder");
    try {
      material.setMainTexture(assets->load<Texture>(found->get<std::string>()));
    } catch (const LoadError& error) {
      // Wraps the texture's own error, so the message names both the material that asked for it
      // and what went wrong.
      refuse(label, "/mainTexture", std::string("missing or bad texture: ") + error.what());
    }
  }
  return material;
}

// Passes the same Assets on, so the material's texture is loaded through it too.
std::shared_ptr<const Material> AssetKind<Material>::load(Assets& assets, std::string_view name) {
  return std::make_shared<Material>(readMaterial(assets.readJson(name), std::string(name) + ".json", &assets));
}

}  // namespace bh
