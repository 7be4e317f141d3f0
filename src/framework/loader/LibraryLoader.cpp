/*
 * Reads one file on a later frame and reports through one of two callbacks. The constructor only
 * schedules complete(), which chooses by extension: ".lib" goes to the symbol space, anything else
 * is read as a picture and becomes a child bitmap. dropPicture() and takePicture() then empty and
 * refill that same bitmap, while cleanup() ends the loader for good.
 */
#include "framework/loader/LibraryLoader.h"

#include <filesystem>

#include "platform/display/Image.h"
#include "platform/runtime/Runtime.h"

std::string LibraryLoader::resolveAppPath(const std::string& path) {
  std::filesystem::path p(path);
  const auto& appDir = pf::Runtime::get().paths().appDir;
  // With an appDir of /app, "./assets/a.png" gives "/app/assets/a.png"; an absolute path or an
  // empty appDir returns the path as it came.
  if (p.is_absolute() || appDir.empty()) return path;
  return (appDir / p).lexically_normal().string();
}

LibraryLoader::LibraryLoader(std::string path, std::function<void()> complete, ErrorFn error)
    : loadComplete(std::move(complete)), loadError(std::move(error)), path_(std::move(path)) {
  read_.start([this] { this->complete(); });
}

LibraryLoader::~LibraryLoader() = default;

void LibraryLoader::complete() {
  std::string file = resolveAppPath(path_);
  std::string error;
  if (std::filesystem::path(path_).extension() == ".lib") {
    if (auto e = pf::Runtime::get().symbols().loadFile(file)) error = e->describe();
  } else if (auto image = pf::Runtime::get().symbols().image(file)) {
    content_ = std::make_shared<pf::Bitmap>(image);
    content_->smoothing = true;
    addChild(content_);
  } else {
    error = "cannot read the picture " + file;
  }
  if (error.empty()) {
    loaded_ = true;
    if (loadComplete) {
      auto fn = loadComplete;  // the callback may drop this loader
      fn();
    }
  } else {
    failed_ = true;
    if (loadError) {
      auto fn = loadError;
      fn(path_ + ": " + error);
    }
  }
}

void LibraryLoader::dropPicture() {
  if (content_) content_->setImage(nullptr);
}

void LibraryLoader::takePicture() {
  // content_ is null until a picture has loaded, so an unfinished or failed loader is left alone
  // here.
  if (content_ && !content_->image()) content_->setImage(pf::Runtime::get().symbols().image(resolveAppPath(path_)));
}

void LibraryLoader::cleanup() {
  read_.end();
  loadComplete = nullptr;
  loadError = nullptr;
  if (content_) removeChild(content_.get());
  content_.reset();
}
