#pragma once

#include <memory>
#include <string>

#include "framework/display/ViewContainer.h"
#include "platform/time/Connection.h"
#include "platform/video/VideoPlayer.h"

// A background video behind the whole display, as a view without a clip of its own.
//
// The video restarts every 10 ticks of "time_event", whatever its length (a shorter one ends
// and waits for the next restart). The decoder is stepped on the game clock by a timer set for
// the time of the next frame, so the video costs a frame of the loop only when it has a new
// picture; the timer goes with the view. Cleanup releases the stream and empties the plane.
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
  // Sets the timer for the next picture (none when nothing will come).
  void scheduleFrame();
  std::unique_ptr<pf::VideoPlayer> player_;
  pf::Connection frame_;  // steps the decoder when its next picture is due
};
