/*
 * Turns linear progress into eased progress: applyEase settles both ends itself, then picks a
 * curve, and the in-out eases are built by inOut from an in curve.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

constexpr double kBack = 1.70158;            // the usual overshoot, about 10 %
constexpr double kBackInOut = kBack * 1.525;  // the same overshoot for each half

double quadIn(double t) { return t * t; }
double quadOut(double t) { return t * (2 - t); }
double backIn(double t) { return t * t * ((kBack + 1) * t - kBack); }
double backOut(double t) {
  double u = t - 1;
  return u * u * ((kBack + 1) * u + kBack) + 1;
}
double circIn(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
double circOut(double t) {
  double u = t - 1;
  return std::sqrt(std::max(0.0, 1 - u * u));
}

// Runs `in` on the first half and its mirror on the second.
template <class F>
double inOut(F in, double t) {
  // With quadIn, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

double applyEase(Ease ease, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return quadIn(t);
    case Ease::Default:
    case Ease::QuadOut: return quadOut(t);
    case Ease::QuadInOut: return inOut(quadIn, t);
    case Ease::BackIn: return backIn(t);
    case Ease::BackOut: return backOut(t);
    case Ease::BackInOut:
      // inOut halves the dip of its curve, so this one dips about 20 % to leave 10 %.
      return inOut([](double u) { return u * u * ((kBackInOut + 1) * u - kBackInOut); }, t);
    case Ease::CircIn: return circIn(t);
    case Ease::CircOut: return circOut(t);
    case Ease::CircInOut: return inOut(circIn, t);
  }
  // A value outside the enumerators ends up here and moves linearly.
  return t;
}

}  // namespace pf
