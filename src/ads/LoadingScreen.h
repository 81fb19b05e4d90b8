#pragma once
// The start-up screen's play button: swaps the button for the loading text, tries to put an
// app-open ad on screen while it waits, and loads the game screen 2 seconds after the press.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh::ads {

class LoadingScreen final : public Behaviour {
public:
  Ref<GameObject> loadingText;
  Ref<GameObject> playButton;
  bool adShown = false;
  bool loadingGame = false;
  bool loadingGameFinished = false;

  // Before the first frame, and before any press: the host may click as soon as the scene is loaded.
  void Awake() override;
  void Update() override;

  void loadGame();
  void startLoadingGame();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("loadingText", &LoadingScreen::loadingText)
        .field("playButton", &LoadingScreen::playButton)
        .field("adShown", &LoadingScreen::adShown)
        .field("loadingGame", &LoadingScreen::loadingGame)
        .field("loadingGameFinished", &LoadingScreen::loadingGameFinished)
        .method("loadGame", &LoadingScreen::loadGame)
        .method("startLoadingGame", &LoadingScreen::startLoadingGame);
  }
};

}  // namespace bh::ads
