#pragma once

#include <memory>

#include "launcher/AndroidDocumentCoreNoStaisics.h"
#include "platform/runtime/AppOptions.h"

namespace pf {
class Runtime;
}

// The application's entry: applies the store profile and language of the command line, opens
// the native bridge before any game code runs, and loads the game package "GameV1", whose root
// (DocumentClass) then starts the game.
class ZVNGameLoaderV1 : public AndroidDocumentCoreNoStaisics {
 public:
  // Frames start-up may take before it counts as stuck (ten seconds of the game clock).
  static constexpr int maxStartFrames = 600;

  ZVNGameLoaderV1();

  // Builds the launcher on the runtime's stage and runs frames until the home state is reached
  // (or start-up stops). A wrong option or a start-up that cannot go on prints its reason and
  // ends the run with status 1.
  static std::shared_ptr<ZVNGameLoaderV1> start(pf::Runtime& runtime, const pf::AppOptions& options);
  // Applies --store-profile and the language: --lang, or without it the one the locale asks
  // for. False (with the reason in `error`) for an unknown profile or language.
  static bool applyOptions(const pf::AppOptions& options, std::string& error);

 protected:
  std::shared_ptr<pf::DisplayObject> createGameRoot() override;
};
