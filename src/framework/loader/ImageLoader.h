#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/display/ViewContainer.h"
#include "framework/loader/LibraryLoader.h"

// A view that shows one picture. Loaders are pooled per resolved path: a view takes a free
// loader of its path when the pool has one (and then calls back at once, before its
// construction returns), otherwise it starts a new one whose completion is the callback. On
// cleanup the loader goes back to the pool without its picture, which it takes again when it is
// reused. A picture that cannot be read leaves the view empty and the callback uncalled.
class ImageLoader : public ViewContainer {
 public:
  // Without `rawPath` the path is resolved under the assets folder (getAssetsHead).
  explicit ImageLoader(const std::string& path, std::function<void()> callback = {}, bool rawPath = false);

  std::string url;
  std::shared_ptr<LibraryLoader> myLoader;

  void cleanup() override;
};
