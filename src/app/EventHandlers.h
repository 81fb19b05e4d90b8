#pragma once
// Every SDL event of the windowed loop goes to each handler in turn, in the order they subscribed.
// Input, the GUI and the window itself subscribe here.
#include <functional>
#include <vector>

#include <SDL.h>

namespace bh::app {

using EventHandler = std::function<void(const SDL_Event&)>;

class EventHandlers {
public:
  void subscribe(EventHandler handler) { handlers_.push_back(std::move(handler)); }
  void dispatch(const SDL_Event& event) const {
    for (auto& handler : handlers_) handler(event);
  }
  // Drains SDL's queue into the handlers.
  void pollAll() const {
    SDL_Event event;
    while (SDL_PollEvent(&event)) dispatch(event);
  }

private:
  std::vector<EventHandler> handlers_;
};

}  // namespace bh::app
