#pragma once

#include <memory>
#include <string>

#include "framework/display/ViewContainer.h"
#include "platform/time/Connection.h"
#include "platform/video/VideoPlayer.h"

// A background video behind the whole display, as a view without a clip of its own.
//
// The video restarts every 10 ticks of "time_event", whatever its length (a shorter one ends
// and waits for the next restart). The decoder is stepped every frame on the game clock by a
// frame callback that goes with the view; cleanup releases the stream and empties the plane.
// A missing file leaves the plane empty.
class VideoPlayV1 : public ViewContainer {
 public:
  static constexpr int kReplayTicks = 10;

  VideoPlayV1();

  // Takes the stage's video plane with the viewport (0, 0, width, height).
  void addVideo(double width, double height);
  // Opens the file (a relative path is taken from the application folder), starts it and
  // shows it on the plane. False when it cannot be opened.
  bool addURL(const std::string& path);
  // Back to the start, playing.
  void onRePlay();

  void onEvnet(const std::string& type) override;
  void cleanup() override;

  int time = 0;  // ticks since the last restart
  const pf::VideoPlayer& player() const { return *player_; }

 private:
  std::unique_ptr<pf::VideoPlayer> player_;
  pf::Connection frames_;  // steps the decoder
};
