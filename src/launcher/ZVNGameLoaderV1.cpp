/*
 * Takes the application from its command-line options to a running game. start() settles the
 * options, then the lock on the data folder, and only then builds the launcher, so a refused start
 * creates none. It runs the first frames itself until Main is initialized, a quit is requested or
 * the frame limit is reached.
 */
#include "launcher/ZVNGameLoaderV1.h"

#include <iostream>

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

// Static, so that start() can call it before a launcher exists. The profile is applied before the
// language is looked at.
bool ZVNGameLoaderV1::applyOptions(const pf::AppOptions& options, std::string& error) {
  if (!options.storeProfile.empty() && !PlatformAttribute::applyProfile(options.storeProfile)) {
    error = "unknown store profile '" + options.storeProfile + "'";
    return false;
  }
  // --lang wins over the locale.
  if (options.lang.empty()) {
    PlatformAttribute::setLanguage(PlatformAttribute::languageOfLocale(pf::MessageCatalogue::localeName()));
  } else if (!PlatformAttribute::setLanguage(options.lang)) {
    std::string known;
    // The separator is left out while the list is empty, so codes a and b give "a, b".
    for (const auto& code : PlatformAttribute::languages()) known += (known.empty() ? "" : ", ") + code;
    error = "unknown language '" + options.lang + "' (" + known + ")";
    return false;
  }
  return true;
}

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
    // A headless run has nobody to tap the message away, so it quits at once.
    if (runtime.headless()) runtime.quit(1);
    else pf::MessageScene::show(runtime, pf::tr(alreadyRunningText), pf::tr("确定"), [&runtime] { runtime.quit(1); });
    return nullptr;
  }
  auto launcher = std::make_shared<ZVNGameLoaderV1>();
  // The launcher takes over the lock, which would otherwise be released when this function
  // returns.
  launcher->folderLock_ = std::move(lock);
  runtime.stage().addChild(launcher);
  launcher->waitForStage();
  // The package and the libraries load on the first frames; the game is ready when Main has run.
  for (int i = 0; i < maxStartFrames && !Main::instance().initialized() && !runtime.quitRequested(); ++i)
    runtime.runFrame();
  // Reached with no quit requested only when the frames ran out; a start-up that stopped itself
  // has already printed its reason.
  if (!Main::instance().initialized() && !runtime.quitRequested()) {
    std::cerr << "pairfall: start-up did not finish" << std::endl;
    runtime.quit(1);
  }
  return launcher;
}
