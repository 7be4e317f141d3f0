/*
 * Takes the framework back to its starting state in one pass: services are reset first, then
 * class-level fields get their defaults back, and the event bus is cleaned up at the end.
 */
#include "framework/manager/FrameworkReset.h"

#include "framework/display/BlackBackground.h"
#include "framework/display/TextView.h"
#include "framework/display/View.h"
#include "framework/effect/MouseEffectUtils.h"
#include "framework/effect/ScreenTransition.h"
#include "framework/loader/AssetLibraryManage.h"
#include "framework/loader/GameAssetsManage.h"
#include "framework/manager/EnterFrameManage.h"
#include "framework/manager/ObjectPoolingManage.h"
#include "framework/manager/SystemManage.h"
#include "framework/manager/TimeManage.h"
#include "framework/manager/WorldManage.h"
#include "framework/media/MusicMenu.h"
#include "framework/media/MusicPlay.h"
#include "framework/mobile/MobileInterface.h"
#include "framework/mobile/PlatformAttribute.h"
#include "framework/openPlatform/OpenPlatformInterface.h"

void FrameworkReset::resetAll() {
  WorldManage::reset();
  AssetLibraryManage::reset();
  GameAssetsManage::reset();
  TimeManage::reset();
  // Connections that owners still hold do nothing once this list is gone.
  EnterFrameManage::reset();
  // Pool keys go too: addObj stores nothing under a key until getObj asks for it again.
  ObjectPoolingManage::reset();
  View::viewList().clear();
  MouseEffectUtils::resetShared();
  // Nulling the function also releases whatever it captured.
  MouseEffectUtils::playSound = nullptr;
  MusicMenu::reset();
  MusicPlay::reset();
  ScreenTransition::root.reset();
  BlackBackground::type = 0;
  TextView::isEmbedFonts = true;
  TextView::sharedFormat() = {};
  // True means running: EnterFrameManage::onFrame calls its list only while the pause flag is set.
  SystemManage::pause = true;
  PlatformAttribute::reset();
  MobileInterface::reset();
  OpenPlatformInterface::reset();
  EventCore::myDataProxy().cleanup();
}
