#pragma once

#include <memory>
#include <string>

#include "launcher/AndroidDocumentCoreNoStaisics.h"
#include "platform/assets/MessageCatalogue.h"
#include "platform/runtime/AppOptions.h"
#include "platform/runtime/DataFolderLock.h"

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

  // What a player who starts the game twice on one data folder reads in the second copy.
  static inline const std::string alreadyRunningText = pf::N_("游戏已经在运行了，请回到已打开的游戏窗口");

  // Builds the launcher on the runtime's stage and runs frames until the home state is reached
  // (or start-up stops). A wrong option or a start-up that cannot go on prints its reason and
  // ends the run with status 1. So does a data folder that another copy of the game is using,
  // before anything is read from it; in a window the player reads it first and taps it away.
  static std::shared_ptr<ZVNGameLoaderV1> start(pf::Runtime& runtime, const pf::AppOptions& options);
  // Applies --store-profile and the language: --lang, or without it the one the locale asks
  // for. False (with the reason in `error`) for an unknown profile or language.
  static bool applyOptions(const pf::AppOptions& options, std::string& error);
  // What --help says of the values of --lang and --store-profile.
  static std::string usageNotes();

 protected:
  std::shared_ptr<pf::DisplayObject> createGameRoot() override;

 private:
  // Held while the launcher lives: the last of two copies writing one folder would wipe the
  // other's progress.
  std::unique_ptr<pf::DataFolderLock> folderLock_;
};
