/*
 * Registers one script command, bot, whose handler checks its argument and then switches the
 * autoplayer on or off, throwing ScriptError for any other word.
 */
#include "app/GameCommands.h"

#include <string>

#include "autoplay/Autoplayer.h"
#include "platform/assets/Quoted.h"
#include "platform/host/ScriptRunner.h"

namespace bh::app {

void addGameCommands(ScriptRunner& runner, autoplay::Autoplayer& bot) {
  // The handler keeps a reference to bot, so the autoplayer must outlive the runner's use of this
  // command.
  runner.addCommand({"bot", "on|off", "let the autoplayer play (it presses as a player would), or stop it", 1, 1,
                     [&bot](const std::vector<std::string_view>& arguments) {
                       const std::string_view state = arguments.front();
                       if (state != "on" && state != "off")
                         throw ScriptError("the autoplayer is switched on or off, not " + quote(state));
                       bot.setEnabled(state == "on");
                     }});
}

}  // namespace bh::app
