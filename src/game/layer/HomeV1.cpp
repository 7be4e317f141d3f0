/*
 * Replaces an earlier video and opens the new one a frame later; the callback holds the player
 * weakly, so a player gone by then opens nothing.
 */
#include "game/layer/HomeV1.h"

HomeV1::HomeV1(const std::string& className) : ViewBody(className) {}

void HomeV1::addVideoPlay(const std::string& path) {
  if (myVideoPlayV1) removeView(myVideoPlayV1.get());
  myVideoPlayV1 = View::create<VideoPlayV1>();
  addChild(myVideoPlayV1);
  myVideoPlayV1->addVideo(kVideoWidth, kVideoHeight);
  std::weak_ptr<VideoPlayV1> video = myVideoPlayV1;
  videoStart_ = std::make_unique<NextFrameCall>();
  videoStart_->start([video, path] {
    if (auto v = video.lock()) v->addURL(path);
  });
}
