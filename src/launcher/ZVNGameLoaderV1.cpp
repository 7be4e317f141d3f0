/*
 * Takes a run from its parsed options to a started game. start() applies the options, takes the
 * lock on the data folder, puts a launcher on the stage and then drives frames itself until Main
 * reports that it is initialized, a quit is requested or the frame limit is reached. During those
 * frames the base class loads the package and calls createGameRoot() for the root to show. The
 * lock comes before the launcher is built, so no launcher or game object exists while another copy
 * holds the folder.
 */
#include "launcher/ZVNGameLoaderV1.h"

#include <iostream>
#include <sstream>

#include "framework/mobile/MobileInterface.h"
#include "framework/mobile/PlatformAttribute.h"
#include "framework/mobile/ZVNCallJava.h"
#include "game/layer/Main.h"
#include "game/root/DocumentClass.h"
#include "platform/assets/MessageCatalogue.h"
#include "platform/runtime/MessageScene.h"
#include "platform/runtime/Runtime.h"

ZVNGameLoaderV1::ZVNGameLoaderV1() {
  ZVNCallJava::make()->init();
  // The desktop has no list of other games to show (the bridge makes no call for it).
  MobileInterface::state().isShowScoreWall = false;
}

std::shared_ptr<pf::DisplayObject> ZVNGameLoaderV1::createGameRoot() { return DocumentClass::create(); }

namespace {

// Gives "CN, EN" for the two names CN and EN, and an empty string for an empty list.
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// A paragraph of --help: its words in lines of at most 80 characters, the later ones indented.
std::string paragraph(const std::string& text) {
  std::istringstream words(text);
  std::string out, line;
  for (std::string word; words >> word;) {
    // The 1 is the joining blank: after 75 characters a word of 4 still fits (80), one of 5 starts
    // a new line (81). Words are not split.
    if (!line.empty() && line.size() + 1 + word.size() > 80) {
      out += line + "\n";
      line = "  ";
    }
    line += (line.empty() || line == "  " ? "" : " ") + word;
  }
  return out + line + "\n";
}

}  // namespace

// An empty profile option leaves the current profile alone. A profile already applied stays
// applied when the language is then refused, and `error` is written only on failure.
bool ZVNGameLoaderV1::applyOptions(const pf::AppOptions& options, std::string& error) {
  if (!options.storeProfile.empty() && !PlatformAttribute::applyProfile(options.storeProfile)) {
    error = "unknown store profile '" + options.storeProfile + "' (" + listed(PlatformAttribute::profileNames()) + ")";
    return false;
  }
  // --lang wins over the locale.
  if (options.lang.empty()) {
    PlatformAttribute::setLanguage(PlatformAttribute::languageOfLocale(pf::MessageCatalogue::localeName()));
  } else if (!PlatformAttribute::setLanguage(options.lang)) {
    error = "unknown language '" + options.lang + "' (" + listed(PlatformAttribute::languages()) + ")";
    return false;
  }
  return true;
}

std::string ZVNGameLoaderV1::usageNotes() {
  return paragraph("Languages (--lang): " + listed(PlatformAttribute::languages()) +
                   ". Without --lang the locale chooses: a Chinese one (zh_*) gives CN, any other (C and POSIX "
                   "included) and none give EN.") +
         paragraph("Store profiles (--store-profile): " + listed(PlatformAttribute::profileNames()) +
                   " (app_store1 adds the real-name age check, tap_tap1 the platform login).");
}

// Null means that an option or the folder lock stopped the start. A launcher that ran out of
// frames or met a quit request is still returned, so a non-null result does not prove that the
// game is ready.
std::shared_ptr<ZVNGameLoaderV1> ZVNGameLoaderV1::start(pf::Runtime& runtime, const pf::AppOptions& options) {
  std::string error;
  if (!applyOptions(options, error)) {
    std::cerr << "pairfall: " << error << std::endl;
    runtime.quit(1);
    return nullptr;
  }
  auto lock = std::make_unique<pf::DataFolderLock>(runtime.paths().dataDir);
  if (lock->inUse()) {
    std::cerr << "pairfall: the game is already running on the data folder '" << runtime.paths().dataDir.string()
              << "'" << std::endl;
    if (runtime.headless()) runtime.quit(1);
    else pf::MessageScene::show(runtime, pf::tr(alreadyRunningText), pf::tr("确定"), [&runtime] { runtime.quit(1); });
    return nullptr;
  }
  auto launcher = std::make_shared<ZVNGameLoaderV1>();
  // From here the lock lives as long as the launcher.
  launcher->folderLock_ = std::move(lock);
  runtime.stage().addChild(launcher);
  // Needs the shared pointer made above, because it takes a weak reference to the launcher. The
  // launcher may already be on the stage by now; waitForStage() checks for that too.
  launcher->waitForStage();
  // The package and the libraries load on the first frames; the game is ready when Main has run.
  for (int i = 0; i < maxStartFrames && !Main::instance().initialized() && !runtime.quitRequested(); ++i)
    runtime.runFrame();
  // A requested quit also ends the loop, and it keeps its own status; only running out of frames
  // is reported here.
  if (!Main::instance().initialized() && !runtime.quitRequested()) {
    std::cerr << "pairfall: start-up did not finish" << std::endl;
    runtime.quit(1);
  }
  return launcher;
}
