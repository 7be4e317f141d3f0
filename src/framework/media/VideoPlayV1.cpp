#include "framework/media/VideoPlayV1.h"

#include <filesystem>

#include "platform/runtime/Runtime.h"

VideoPlayV1::VideoPlayV1() : player_(std::make_unique<pf::VideoPlayer>()) { addEventListener(TIME_EVENT); }

void VideoPlayV1::addVideo(double width, double height) {
  if (cleanedUp()) return;
  auto& runtime = pf::Runtime::get();
  player_->attach(runtime.stage(), {0, 0, width, height});
  if (!frames_.connected())
    frames_ = runtime.frames().connect([this] { player_->update(pf::Runtime::get().clock().now()); });
}

bool VideoPlayV1::addURL(const std::string& path) {
  if (cleanedUp()) return false;
  std::filesystem::path file(path);
  if (file.is_relative()) file = pf::Runtime::get().paths().appDir / file;
  if (!player_->open(file.string())) return false;
  player_->play();
  time = 0;
  return true;
}

void VideoPlayV1::onRePlay() {
  player_->seekToStart();
  player_->play();
}

void VideoPlayV1::onEvnet(const std::string& type) {
  if (type != TIME_EVENT) return;
  if (++time >= kReplayTicks) {
    time = 0;
    onRePlay();
  }
}

void VideoPlayV1::cleanup() {
  if (!cleanedUp()) {
    frames_.disconnect();
    player_->stop();
    player_->detach();
  }
  ViewContainer::cleanup();
}
