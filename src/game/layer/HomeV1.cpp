#include "game/layer/HomeV1.h"

HomeV1::HomeV1(const std::string& className) : ViewBody(className) {}

void HomeV1::addVideoPlay(const std::string& path) {
  if (myVideoPlayV1) removeView(myVideoPlayV1.get());
  myVideoPlayV1 = View::create<VideoPlayV1>();
  addChild(myVideoPlayV1);
  myVideoPlayV1->addVideo(kVideoWidth, kVideoHeight);
  myVideoPlayV1->addURL(path);
}
