#include "framework/loader/ImageLoader.h"

#include "framework/loader/AssetLibraryManage.h"
#include "framework/manager/ObjectPoolingManage.h"

ImageLoader::ImageLoader(const std::string& path, std::function<void()> callback, bool rawPath)
    : url(rawPath ? path : AssetLibraryManage::getAssetsHead(path)) {
  myLoader = std::static_pointer_cast<LibraryLoader>(ObjectPoolingManage::getObj(url));
  if (myLoader) {
    myLoader->takePicture();
    if (callback) callback();
  } else {
    myLoader = std::make_shared<LibraryLoader>(url, callback ? guard(std::move(callback)) : nullptr);
  }
  myClip->addChild(myLoader);
}

void ImageLoader::cleanup() {
  if (cleanedUp()) return;
  if (myLoader) {
    // The loader outlives this view in the pool; nothing of this view may be called later.
    myLoader->loadComplete = nullptr;
    if (myLoader->parent()) myLoader->parent()->removeChild(myLoader.get());
    // Pooled loaders hold no pictures: a screen's pictures go with the screen.
    myLoader->dropPicture();
    ObjectPoolingManage::addObj(url, myLoader);
    myLoader.reset();
  }
  ViewContainer::cleanup();
}
