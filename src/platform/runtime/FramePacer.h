#pragma once

namespace pf {

class Runtime;

// The window's frame schedule: runs one frame and says what the loop around it does next.
// Frames run at most 60 times a second; when the coming frame has nothing to do (no tween, no
// per-frame work, no timer due), the loop rests until the next timer or the next input event,
// so a screen at rest costs nothing. After a long stall or a rest the schedule starts again
// from now instead of rushing to catch up. The desktop's loop and the browser's main loop both
// drive their frames through it, each waiting in its own way.
class FramePacer {
 public:
  explicit FramePacer(Runtime& runtime);

  struct After {
    double paceUntil;  // clock time before which the next frame should not start
    bool rest;         // nothing is due before restUntil: wait for input or for that time
    double restUntil;  // clock time of the next timer; infinity when none is set
  };
  // Runs one frame.
  After frame();
  // The loop has rested (or been away): the schedule starts again from now.
  void restart();

 private:
  Runtime& runtime_;
  double next_;  // the clock time at which the next frame is due
};

}  // namespace pf
