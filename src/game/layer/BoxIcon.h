#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/layer/IconBody.h"

// A picture file of the assets folder as a view, its top-left corner at the view's origin.
//   getImageIcon("icon", 1)        ./assets/image/icon/1.png   (the card back; 2 the life marker)
//   getImageIconJPG("bg", 7)       ./assets/image/bg/7.jpg     (play backgrounds, map pictures)
//   getImageCardNameIcon("7")      ./assets/image/card/7.png   (card faces; "14" the joker)
class BoxIcon : public IconBody {
 public:
  static std::string imagePath(const std::string& kind, int n, const std::string& extension);
  static std::string cardPath(const std::string& name);

  static std::shared_ptr<BoxIcon> getImageIcon(const std::string& kind, int n, double x = 0, double y = 0,
                                               std::function<void()> callback = {});
  static std::shared_ptr<BoxIcon> getImageIconJPG(const std::string& kind, int n, double x = 0, double y = 0,
                                                  std::function<void()> callback = {});
  static std::shared_ptr<BoxIcon> getImageCardNameIcon(const std::string& name, double x = 0, double y = 0,
                                                       std::function<void()> callback = {});

 private:
  static std::shared_ptr<BoxIcon> make(const std::string& path, double x, double y, std::function<void()> callback);
};
