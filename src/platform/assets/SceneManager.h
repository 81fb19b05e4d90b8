#pragma once
// The scene build list and scene loading. A load asked for during a frame runs at its end, after
// the destroyed objects have gone; a bad scene file is refused and the current scene stays.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/System.h"

namespace bh {

class Assets;
class Scene;

class SceneManager final : public System {
public:
  // `buildList` holds scene names; a scene's build index is its place in the list.
  SceneManager(Assets& assets, std::vector<std::string> buildList);

  static SceneManager& current();
  static void loadScene(std::string_view name) { current().requestLoad(name); }
  static void loadScene(int buildIndex) { current().requestLoad(buildIndex); }

  void requestLoad(std::string_view name);
  void requestLoad(int buildIndex);
  // Loads now, between frames (the host, start-up); false with an error line when refused. Asked
  // during a frame, it waits for the frame's end like requestLoad.
  bool loadNow(std::string_view name);
  bool loadNow(int buildIndex);
  void reloadCurrent();

  const std::vector<std::string>& buildList() const { return buildList_; }
  int buildIndexOf(std::string_view name) const;
  Scene& activeScene() const;
  bool loadPending() const { return pending_.has_value(); }

  void endOfFrame(Engine& engine) override;

private:
  std::optional<int> resolve(std::string_view name) const;
  Assets& assets_;
  std::vector<std::string> buildList_;
  std::optional<int> pending_;
};

}  // namespace bh
