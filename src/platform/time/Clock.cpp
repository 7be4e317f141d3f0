#include "platform/time/Clock.h"

#include <chrono>

namespace pf {

namespace {

// The only place in the program that reads real time.
double steadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock::Clock(Mode mode) : mode_(mode) {
  if (mode_ == Mode::Real) startMs_ = steadyMs();
}

double Clock::now() const {
  if (mode_ == Mode::Real) return steadyMs() - startMs_;
  // Multiplying before dividing keeps every whole second exact (frame 60 is 1000 ms).
  return static_cast<double>(frame_) * 1000.0 / 60.0;
}

void Clock::setFrame(std::uint64_t frame) { frame_ = frame; }

}  // namespace pf
