#pragma once
// The script commands the game adds to the automation host's own (the host is engine code and
// cannot see the game): `bot on|off` lets the autoplayer play or stops it.
namespace bh {
class ScriptRunner;
}
namespace bh::autoplay {
class Autoplayer;
}

namespace bh::app {

void addGameCommands(ScriptRunner& runner, autoplay::Autoplayer& bot);

}  // namespace bh::app
