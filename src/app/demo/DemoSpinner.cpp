/*
 * Turns the object every frame, while a delayed call that Start begins and report renews does the
 * logging.
 */
#include "app/demo/DemoSpinner.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bh::demo {

void DemoSpinner::Start() { invoke(this, "report", 1); }

// At 90 degrees per second, a 0.02 s frame turns it by 1.8.
void DemoSpinner::Update() { transform().rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }

void DemoSpinner::report() {
  log::info("Demo spinner at " + std::to_string(static_cast<int>(transform().eulerAngles().y)) + " degrees");
  // Renews the call for the next second; the name must match the one in describe.
  invoke(this, "report", 1);
}

BH_COMPONENT(DemoSpinner)

}  // namespace bh::demo
