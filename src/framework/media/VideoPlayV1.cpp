/*
 * Plays a video through a chain of one-shot timers: each callback steps the decoder, then books
 * the next frame. Attaching, opening and replaying each book anew, since each can change when a
 * picture is due. Separately, time events are counted, and the tenth sends the stream back to its
 * start.
 */
#include "framework/media/VideoPlayV1.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/runtime/Runtime.h"

VideoPlayV1::VideoPlayV1() : player_(std::make_unique<pf::VideoPlayer>()) { addEventListener(TIME_EVENT); }

void VideoPlayV1::addVideo(double width, double height) {
  if (cleanedUp()) return;
  player_->attach(pf::Runtime::get().stage(), {0, 0, width, height});
  scheduleFrame();
}

void VideoPlayV1::scheduleFrame() {
  // Dropping the pending timer first keeps a single chain when addVideo() and addURL() both
  // schedule.
  frame_.disconnect();
  const double at = player_->nextFrameAt();
  if (cleanedUp() || at == std::numeric_limits<double>::infinity()) return;
  pf::Timers& timers = pf::Runtime::get().timers();
  // A frame already overdue gives a negative difference, raised to 0 so that it runs without
  // delay.
  frame_ = timers.connectAfter(std::max(0.0, at - timers.now()), [this] {
    player_->update(pf::Runtime::get().clock().now());
    scheduleFrame();
  });
}

bool VideoPlayV1::addURL(const std::string& path) {
  if (cleanedUp()) return false;
  std::filesystem::path file(path);
  if (file.is_relative()) file = pf::Runtime::get().paths().appDir / file;
  if (!player_->open(file.string())) return false;
  player_->play();
  time = 0;
  scheduleFrame();
  return true;
}

void VideoPlayV1::onRePlay() {
  player_->seekToStart();
  player_->play();
  // The stream starts again from this frame's time, as if stepped in this very frame.
  player_->update(pf::Runtime::get().clock().now());
  scheduleFrame();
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
    // The timer callback captures this and uses the player, so it goes before the stream is
    // stopped.
    frame_.disconnect();
    player_->stop();
    player_->detach();
  }
  ViewContainer::cleanup();
}
