#pragma once
// The asset folder: scene and template files and, through their own kinds, sounds, materials and
// the rest. Assets are named by their path under the folder without extension
// ("templates/missiles/basic"); each is read and checked once, then shared.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/LoadError.h"
#include "platform/assets/Template.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"

namespace bh {

// How one kind of asset is read: specialised by each kind (templates here, sounds in audio ...).
//   static constexpr const char* kindName;  static std::shared_ptr<const T> load(Assets&, name);
template <class T>
struct AssetKind;

class Assets final : public System {
public:
  // `generated` holds what the build makes (synthesized sounds); a name is looked up there when the
  // folder itself does not have it.
  explicit Assets(std::filesystem::path root, std::filesystem::path generated = defaultGeneratedRoot());

  // The engine's asset folder.
  static Assets& current();
  // The folder the game runs from: --assets, else $BRIMHOLLOW_ASSETS, else the one it was built with.
  static std::filesystem::path defaultRoot();
  // $BRIMHOLLOW_GENERATED_ASSETS, else the build's folder of generated assets.
  static std::filesystem::path defaultGeneratedRoot();

  const std::filesystem::path& root() const { return root_; }
  // A folder looked in after the root and before the generated one, for names the root does not
  // have: a test's fixtures over the game's own assets.
  void addFallback(std::filesystem::path folder) { fallbacks_.push_back(std::move(folder)); }
  // The file of an asset; refuses names that would leave the asset folder.
  std::filesystem::path fileOf(std::string_view name, std::string_view extension) const;
  // Reads a JSON file of the folder; the label in errors is the path under the folder.
  nlohmann::json readJson(std::string_view name) const;

  template <class T>
  std::shared_ptr<const T> load(std::string_view name) {
    const Key key{std::type_index(typeid(T)), std::string(name)};
    if (auto found = cache_.find(key); found != cache_.end()) return std::static_pointer_cast<const T>(found->second);
    if (loading_.contains(key)) return nullptr;  // a file that refers to itself: resolved once loaded
    loading_.insert(key);
    try {
      auto loaded = AssetKind<T>::load(*this, name);
      loading_.erase(key);
      cache_[key] = loaded;
      return loaded;
    } catch (...) {
      loading_.erase(key);
      throw;
    }
  }
  template <class T>
  std::shared_ptr<const T> cached(std::string_view name) const {
    auto found = cache_.find(Key{std::type_index(typeid(T)), std::string(name)});
    return found == cache_.end() ? nullptr : std::static_pointer_cast<const T>(found->second);
  }
  void clearCache() { cache_.clear(); }

private:
  using Key = std::pair<std::type_index, std::string>;
  std::filesystem::path root_;
  std::filesystem::path generated_;
  std::vector<std::filesystem::path> fallbacks_;
  std::map<Key, std::shared_ptr<const void>> cache_;
  std::set<Key> loading_;
};

// A field that names an asset. Null when the file gave null.
template <class T>
class Asset {
public:
  Asset() = default;
  Asset(std::string name, std::shared_ptr<const T> value, Assets* source)
      : name_(std::move(name)), value_(std::move(value)), source_(source) {}

  const std::string& name() const { return name_; }
  const T* get() const {
    if (!value_ && source_ && !name_.empty()) value_ = source_->cached<T>(name_);
    return value_.get();
  }
  explicit operator bool() const { return get() != nullptr; }
  // The loaded value shared, for holders that must keep it alive (a sound still playing).
  std::shared_ptr<const T> shared() const {
    get();
    return value_;
  }
  const T& operator*() const { return require(); }
  const T* operator->() const { return &require(); }
  const T& require() const {
    if (const T* value = get()) return *value;
    throw MissingObject("The asset '" + name_ + "' of kind " + AssetKind<T>::kindName + " is not assigned");
  }

private:
  std::string name_;
  mutable std::shared_ptr<const T> value_;
  Assets* source_ = nullptr;
};

template <>
struct AssetKind<Template> {
  static constexpr const char* kindName = "template";
  static std::shared_ptr<const Template> load(Assets& assets, std::string_view name);
};

template <>
struct AssetKind<SceneDescription> {
  static constexpr const char* kindName = "scene";
  static std::shared_ptr<const SceneDescription> load(Assets& assets, std::string_view name);
};

}  // namespace bh
