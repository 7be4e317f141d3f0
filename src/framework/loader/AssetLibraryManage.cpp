/*
 * Runs a chain of library loads. loadLibraries stores the names and the callback, then
 * libraryLoadComplete takes one name per call: it is both the first step and the completion
 * callback of each loader it makes. With no name left it calls the stored callback; an error
 * empties the queue, so the chain ends there.
 */
#include "framework/loader/AssetLibraryManage.h"

#include <iostream>

#include "framework/FrameworkReset.h"
#include "framework/ResetSlot.h"
#include "framework/math/StringTool.h"
#include "platform/runtime/Runtime.h"

namespace {
ResetSlot<AssetLibraryManage>& slot() {
  // Never destroyed at exit: the loaders' cleanup then would reach services already gone.
  static auto* s = new ResetSlot<AssetLibraryManage>(FrameworkReset::list());
  return *s;
}
}  // namespace

AssetLibraryManage& AssetLibraryManage::instance() { return slot().get(); }

void AssetLibraryManage::cleanup() {
  for (auto& loader : myLibraryLoaderList) loader->cleanup();
}

std::string AssetLibraryManage::getAssetsHead(const std::string& path) {
  // "./assets/swf/a.png" shrinks to "swf/a.png" and comes back as "./assets/swf/a.png", so a path
  // that is already resolved is unchanged.
  std::string p = StringTool::deleteAll("./", path);
  p = StringTool::deleteAll("assets/", p);
  return assetsHead + p;
}

std::string AssetLibraryManage::libraryPath(const std::string& name) { return assetsHead + "swf/" + name + libraryExtension; }

void AssetLibraryManage::loadLibraries(std::vector<std::string>& names, std::function<void()> callback) {
  libraryList = std::move(names);
  // A moved-from vector has no guaranteed content; clearing makes the caller's list surely empty.
  names.clear();
  allLoadComplete = std::move(callback);
  errorMessage.clear();
  libraryLoadComplete();
}

void AssetLibraryManage::loadLibraries(std::vector<std::string>&& names, std::function<void()> callback) {
  loadLibraries(names, std::move(callback));
}

void AssetLibraryManage::libraryLoadComplete() {
  if (!libraryList.empty()) {
    std::string name = libraryList.front();
    libraryList.erase(libraryList.begin());
    std::string path = libraryPath(name);
    myLibraryLoader = std::make_shared<LibraryLoader>(
        path, [this] { libraryLoadComplete(); },
        [this](const std::string& message) { libraryLoadError("cannot load asset library " + message); });
    // myLibraryLoader is overwritten by the next step, so this list is how cleanup() still reaches
    // the earlier loaders.
    myLibraryLoaderList.push_back(myLibraryLoader);
    return;
  }
  // Taken out before the call, so the callback may start another loadLibraries without its new
  // callback being wiped afterwards.
  auto done = std::move(allLoadComplete);
  allLoadComplete = nullptr;
  if (done) done();
}

void AssetLibraryManage::libraryLoadError(const std::string& message) {
  libraryList.clear();
  allLoadComplete = nullptr;
  errorMessage = message;
  if (onLoadError) {
    auto fn = onLoadError;
    fn(message);
    return;
  }
  std::cerr << "pairfall: " << message << "\n";
  pf::Runtime::get().quit();
}
