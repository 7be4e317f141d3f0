#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/loader/NextFrameCall.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"

// Loads one file and shows what it loaded: an asset library (its symbols enter the symbol
// space; ".lib" files) or a PNG/JPEG picture (drawn smoothed, as a child bitmap), shared through
// the symbol space's pictures with everything else that shows it.
// Reading starts at construction and completes on a later frame, like an asynchronous read;
// then either loadComplete or loadError (with a message naming the file) is called.
// App-relative paths ("./assets/...") are read from the application folder.
class LibraryLoader : public pf::DisplayObjectContainer {
 public:
  using ErrorFn = std::function<void(const std::string& message)>;

  LibraryLoader(std::string path, std::function<void()> loadComplete = {}, ErrorFn loadError = {});
  ~LibraryLoader() override;

  const std::string& path() const { return path_; }
  std::function<void()> loadComplete;
  ErrorFn loadError;

  bool loaded() const { return loaded_; }
  bool failed() const { return failed_; }
  // The loaded picture; null for a library or before the load.
  const std::shared_ptr<pf::Bitmap>& content() const { return content_; }

  // Stops a read that has not completed and drops the picture (libraries stay registered).
  void cleanup();
  // A loaded picture's loader kept for later: it lets its picture go (it is freed once nothing
  // else shows it) and takes it again, read afresh if need be, when it is used again.
  void dropPicture();
  void takePicture();

  // A path as the program reads it: relative paths are taken from the application folder.
  static std::string resolveAppPath(const std::string& path);

 private:
  void complete();
  std::string path_;
  NextFrameCall read_;
  bool loaded_ = false;
  bool failed_ = false;
  std::shared_ptr<pf::Bitmap> content_;
};
