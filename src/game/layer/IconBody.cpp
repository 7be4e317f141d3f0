/*
 * Stacks three layers in the order they are created and fills the lower two with image loaders. A
 * new icon replaces the old one, while backgrounds add up.
 */
#include "game/layer/IconBody.h"

IconBody::IconBody() {
  layer1 = addLayer();
  layer2 = addLayer();
  layer3 = addLayer();
}

void IconBody::addIcon(const std::string& path, std::function<void()> callback, bool rawPath) {
  if (cleanedUp()) return;
  if (myIcon) layer2->removeView(myIcon.get());
  myIcon = View::create<ImageLoader>(path, std::move(callback), rawPath);
  layer2->addChild(myIcon);
}

void IconBody::addBG(const std::string& path, std::function<void()> callback) {
  if (cleanedUp()) return;
  layer1->addChild(View::create<ImageLoader>(path, std::move(callback)));
}
