#pragma once

#include <cstdint>

namespace pf {

// The one clock of the game. Real in the window, manual in headless runs and tests, where
// time moves only when the frame loop advances it. Nothing else reads the wall clock.
class Clock {
 public:
  enum class Mode { Real, Manual };
  static constexpr double kFrameMs = 1000.0 / 60.0;

  explicit Clock(Mode mode = Mode::Manual);
  Mode mode() const { return mode_; }
  // Milliseconds since the clock started. A manual clock returns the time last set.
  double now() const;
  // Manual clocks only: the time of frame `frame` is frame × 1000 / 60 exactly, so whole
  // seconds land on whole frames without drift.
  void setFrame(std::uint64_t frame);
  std::uint64_t frame() const { return frame_; }

 private:
  Mode mode_;
  std::uint64_t frame_ = 0;
  double startMs_ = 0;
};

}  // namespace pf
