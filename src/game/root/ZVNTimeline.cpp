/*
 * Takes a game root from construction to loaded libraries. constructTimeline() claims the world
 * container and waits for the stage; onAddedToStage() then prepares timers and platform before it
 * starts loading, which ends in onLibrariesLoaded() or startFailed().
 */
#include "game/root/ZVNTimeline.h"

#include <iostream>
#include <memory>
#include <vector>

#include "framework/display/WorldManage.h"
#include "framework/effect/TweenManage.h"
#include "framework/loader/AssetLibraryManage.h"
#include "framework/manager/TimeManage.h"
#include "framework/openPlatform/APIMobile.h"
#include "framework/openPlatform/OpenPlatformInterface.h"
#include "platform/runtime/Runtime.h"

void ZVNTimeline::constructTimeline() {
  // A root has no timeline that plays, so there is nothing to stop on its first frame.
  if (!WorldManage::state().myWorld) {
    // Only a root that finds no world container takes the role; an existing one is kept and not
    // initialised again.
    WorldManage::state().myWorld = std::static_pointer_cast<pf::DisplayObjectContainer>(shared_from_this());
    WorldManage::init();
  }
  // Comes last because it runs onAddedToStage() at once when the root is already on the stage.
  listenForStage();
}

void ZVNTimeline::onAddedToStage() {
  pf::Runtime& rt = pf::Runtime::get();
  WorldManage::state().myStage = rt.stagePtr();
  TimeManage::instance().init();
  TweenManage::instance().init();

  OpenPlatformInterface::state().platformAuthor = OpenPlatformInterface::Z_V_N;
  OpenPlatformInterface::addAPI<APIMobile>();

  AssetLibraryManage& libraries = AssetLibraryManage::instance();
  // The loader's callbacks hold a plain this, so each checks this token before using it.
  std::weak_ptr<pf::DisplayObject> alive = weak_from_this();
  libraries.onLoadError = [this, alive](const std::string& message) {
    if (!alive.expired()) startFailed(message);
  };
  libraries.loadLibraries(std::vector<std::string>{"ui2", "level", "sod"}, [this, alive] {
    if (!alive.expired()) onLibrariesLoaded();
  });
}

void ZVNTimeline::startFailed(const std::string& message) {
  // Only the first failure is kept and reported. failed() goes by the stored text, so a message
  // must not be empty.
  if (failed()) return;
  failure_ = message;
  if (onStartError) {
    onStartError(message);
    return;
  }
  std::cerr << "pairfall: start-up stopped: " << message << std::endl;
  pf::Runtime::get().quit(1);
}
