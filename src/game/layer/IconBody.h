#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/loader/ImageLoader.h"
#include "game/layer/ViewBody.h"

// A picture view with three stacked layers, bottom to top: layer1 (background), layer2 (the
// icon) and layer3 (effects). The pictures are image views, so a picture shown before reuses
// its pooled loader.
class IconBody : public ViewBody {
 public:
  IconBody();

  std::shared_ptr<ViewBody> layer1;
  std::shared_ptr<ViewBody> layer2;
  std::shared_ptr<ViewBody> layer3;
  std::shared_ptr<ImageLoader> myIcon;

  // The picture at `path` as the icon, in layer2. `callback` runs once the picture is ready
  // (at once when a pooled loader of that path was free). With `rawPath` the path is read as
  // given instead of under the assets folder.
  void addIcon(const std::string& path, std::function<void()> callback = {}, bool rawPath = false);
  // The same into layer1.
  void addBG(const std::string& path, std::function<void()> callback = {});
};
