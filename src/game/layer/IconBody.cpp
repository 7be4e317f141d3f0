#include "game/layer/IconBody.h"

IconBody::IconBody() {
  layer1 = View::create<ViewBody>();
  layer2 = View::create<ViewBody>();
  layer3 = View::create<ViewBody>();
  addChild(layer1);
  addChild(layer2);
  addChild(layer3);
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
