#include "launcher/MobileDocumentLoaderCore.h"

#include <iostream>

#include "framework/loader/AssetLibraryManage.h"
#include "framework/loader/LibraryLoader.h"
#include "framework/mobile/MobileStage.h"
#include "platform/runtime/Runtime.h"

namespace {
// The launcher's own library: the picture it shows while the game package loads. It is part
// of the launcher, so it is there before any file is read; the package's own copy of the
// symbol then yields to it (the first definition of a name wins).
constexpr const char* launcherLibrary =
    "symbol MobileSellLoadingUI clip\n"
    "  bitmap _ file=assets/image/ui/loading.png x=0 y=0\n"
    "  bitmap _ file=assets/image/ui/logo.png x=40 y=300\n"
    "  text _ x=0 y=770 w=480 h=36 text=\"正在启动…\" size=22 color=#FFFFFF align=center mouse=false\n"
    "end\n";
}  // namespace

MobileDocumentLoaderCore::MobileDocumentLoaderCore() {
  pf::Runtime& rt = pf::Runtime::get();
  if (!rt.symbols().hasClip(loadingSymbol))
    rt.symbols().loadText(launcherLibrary, "launcher", rt.paths().appDir.string());
  myLoading = rt.symbols().createClip(loadingSymbol);
  if (myLoading) addChild(myLoading);
  loadMode = 1;
}

MobileDocumentLoaderCore::~MobileDocumentLoaderCore() {
  if (myLoader) myLoader->cleanup();
}

std::string MobileDocumentLoaderCore::packagePath() { return "./" + packageName + AssetLibraryManage::libraryExtension; }

void MobileDocumentLoaderCore::waitForStage() {
  std::weak_ptr<pf::DisplayObject> alive = weak_from_this();
  addListener(pf::DisplayEventType::AddedToStage, [this, alive](pf::DisplayEvent&) {
    if (!alive.expired()) onAddedToStage();
  });
  if (onStage()) onAddedToStage();
}

void MobileDocumentLoaderCore::onAddedToStage() {
  if (reachedStage_) return;
  reachedStage_ = true;
  if (loadMode != 1) {
    onInitializeSDK();
    return;
  }
  std::weak_ptr<pf::DisplayObject> alive = weak_from_this();
  myLoader = std::make_shared<LibraryLoader>(
      packagePath(),
      [this, alive] {
        if (!alive.expired()) onPackageLoaded();
      },
      [this, alive](const std::string& message) {
        if (!alive.expired()) onPackageError(message);
      });
}

void MobileDocumentLoaderCore::onPackageLoaded() {
  // The root's construction runs as part of the load; it reaches the stage below.
  std::shared_ptr<pf::DisplayObject> root = createGameRoot();
  if (myLoading) removeChild(myLoading.get());
  myLoading.reset();
  MobileStage::state().myStage = pf::Runtime::get().stagePtr();
  MobileStage::state().myDisplayObject = root;
  if (root) addChild(root);
  onInitializeSDK();
}

void MobileDocumentLoaderCore::onPackageError(const std::string& message) {
  failure_ = "cannot load the game package " + message;
  std::cerr << "pairfall: start-up stopped: " << failure_ << std::endl;
  pf::Runtime::get().quit(1);
}
