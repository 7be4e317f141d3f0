#include <memory>

#include "framework/FrameworkReset.h"
#include "game/gameData/GameReset.h"
#include "launcher/ZVNGameLoaderV1.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"

// The launcher starts the game; --demo shows the platform's demo scene instead.
int main(int argc, char** argv) {
  std::shared_ptr<ZVNGameLoaderV1> launcher;
  int status = pf::Application::run(
      argc, argv,
      [&launcher](pf::Runtime& runtime, const pf::AppOptions& options) {
        launcher = ZVNGameLoaderV1::start(runtime, options);
      },
      ZVNGameLoaderV1::usageNotes());
  // The game's objects go before the program ends, while the services they leave still exist.
  launcher.reset();
  GameReset::resetAll();
  FrameworkReset::resetAll();
  pf::Runtime::reset();
  return status;
}
