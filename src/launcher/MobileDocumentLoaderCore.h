#pragma once

#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/DisplayObjectContainer.h"

class LibraryLoader;

// The launcher root: shows the loading picture, waits for the stage, loads the game package
// from the application folder into the shared symbol space and puts the game root it makes on
// the stage. A package that cannot be read stops the run with a message naming the file.
class MobileDocumentLoaderCore : public pf::DisplayObjectContainer {
 public:
  static constexpr const char* loadingSymbol = "MobileSellLoadingUI";
  static inline const std::string packageName = "GameV1";

  MobileDocumentLoaderCore();
  ~MobileDocumentLoaderCore() override;

  // 1: load the game package on the stage; any other mode skips the load.
  int loadMode = 0;
  std::shared_ptr<pf::Clip> myLoading;
  std::shared_ptr<LibraryLoader> myLoader;

  // Must be called once the root is owned by a shared pointer: listens for the stage.
  void waitForStage();
  // The package file: "./" + packageName + the library extension.
  static std::string packagePath();

  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 protected:
  // The game root of the loaded package.
  virtual std::shared_ptr<pf::DisplayObject> createGameRoot() = 0;
  // Called when the game root is on the stage (or at once, without a package load); empty.
  virtual void onInitializeSDK() {}

 private:
  void onAddedToStage();
  void onPackageLoaded();
  void onPackageError(const std::string& message);
  bool reachedStage_ = false;
  std::string failure_;
};
