/*
 * Builds a picture view from a file path under the assets folder. The public getters differ only
 * in how they form the path; each then goes through make(), which creates the view, gives it the
 * picture and its callback, and places it.
 */
#include "game/layer/BoxIcon.h"

// The number is written without padding, and the extension must bring its own dot.
std::string BoxIcon::imagePath(const std::string& kind, int n, const std::string& extension) {
  return "./assets/image/" + kind + "/" + std::to_string(n) + extension;
}

std::string BoxIcon::cardPath(const std::string& name) { return "./assets/image/card/" + name + ".png"; }

// The position is set on the whole view, so the picture inside keeps its own origin.
std::shared_ptr<BoxIcon> BoxIcon::make(const std::string& path, double x, double y, std::function<void()> callback) {
  auto icon = View::create<BoxIcon>();
  icon->addIcon(path, std::move(callback));
  icon->setX(x);
  icon->setY(y);
  return icon;
}

std::shared_ptr<BoxIcon> BoxIcon::getImageIcon(const std::string& kind, int n, double x, double y,
                                               std::function<void()> callback) {
  return make(imagePath(kind, n, ".png"), x, y, std::move(callback));
}

std::shared_ptr<BoxIcon> BoxIcon::getImageIconJPG(const std::string& kind, int n, double x, double y,
                                                  std::function<void()> callback) {
  return make(imagePath(kind, n, ".jpg"), x, y, std::move(callback));
}

std::shared_ptr<BoxIcon> BoxIcon::getImageCardNameIcon(const std::string& name, double x, double y,
                                                       std::function<void()> callback) {
  return make(cardPath(name), x, y, std::move(callback));
}
