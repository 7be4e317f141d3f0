#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

// The properties a tween animates, one bit each, so that a newer tween can take them over.
enum Prop : unsigned {
  kX = 1u << 0,
  kY = 1u << 1,
  kRotation = 1u << 2,
  kScaleX = 1u << 3,
  kScaleY = 1u << 4,
  kAlpha = 1u << 5,
  kGlow = 1u << 6,
  kColorMatrix = 1u << 7,
};

unsigned propsOf(const TweenSpec& s) {
  unsigned p = 0;
  if (s.x || !s.through.empty()) p |= kX;
  if (s.y || !s.through.empty()) p |= kY;
  if (s.rotation) p |= kRotation;
  if (s.scaleX) p |= kScaleX;
  if (s.scaleY) p |= kScaleY;
  if (s.alpha) p |= kAlpha;
  if (s.glow) p |= kGlow;
  if (s.colorMatrix) p |= kColorMatrix;
  return p;
}

// Lands exactly on `b` at the end, whatever the rounding on the way.
double lerp(double a, double b, double e) { return e == 1 ? b : a + (b - a) * e; }

std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, double e) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    long c = std::lround(std::clamp(lerp(ca, cb, e), 0.0, 255.0));
    out |= static_cast<std::uint32_t>(c) << shift;
  }
  return out;
}

// The vector from the origin to a local point once rotated and scaled into the parent.
Point turned(Point local, double rotation, double sx, double sy) {
  Matrix m = Matrix::fromTransform(0, 0, rotation, sx, sy);
  return m.apply(local);
}

// A uniform Catmull-Rom segment: from p1 at t = 0 to p2 at t = 1.
Point catmullRom(Point p0, Point p1, Point p2, Point p3, double t) {
  double t2 = t * t, t3 = t2 * t;
  auto f = [&](double a, double b, double c, double d) {
    return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

void assign(GlowFilter& g, const GlowValues& v) {
  g.color = v.color;
  g.alpha = v.alpha;
  g.blurX = v.blurX;
  g.blurY = v.blurY;
  g.strength = v.strength;
}

}  // namespace

struct TweenService::Tween {
  TweenId id = 0;
  std::weak_ptr<DisplayObject> target;
  const DisplayObject* raw = nullptr;  // identity only; never dereferenced
  bool owned = false;                  // spec.owner was given
  double durationMs = 0;
  double delayMs = 0;
  double elapsedMs = 0;
  TweenSpec spec;
  unsigned props = 0;
  bool started = false;
  bool finished = false;
  bool dead = false;

  // Read when the tween starts.
  double x0 = 0, y0 = 0, rotation0 = 0, scaleX0 = 1, scaleY0 = 1, alpha0 = 1;
  GlowValues glow0;
  std::array<double, 20> matrix0{};
  std::shared_ptr<GlowFilter> glowFilter;
  std::shared_ptr<ColorMatrixFilter> matrixFilter;
  std::vector<Point> curve;      // start, the given points, end
  std::vector<double> curveAt;   // where each curve point lies along the path, 0..1
  Point centre;                  // scaleAroundCenter: the centre of the bounds, local space
  Point centreStart;             // its offset from the origin in the parent at the start
  Point centreLast;              // the same after the previous step

  bool targets(const DisplayObject* t) const { return !dead && raw == t && !target.expired(); }
  // Whether the target, and the owner if it has one, are still there.
  bool alive() const { return !target.expired() && !(owned && spec.owner.expired()); }
  bool ownedBy(const std::shared_ptr<const void>& o) const {
    return owned && !spec.owner.owner_before(o) && !o.owner_before(spec.owner);
  }

  void start(DisplayObject& obj) {
    started = true;
    x0 = obj.x;
    y0 = obj.y;
    rotation0 = obj.rotation;
    scaleX0 = obj.scaleX;
    scaleY0 = obj.scaleY;
    alpha0 = obj.alpha;
    if (spec.glow) {
      glowFilter = glowOf(obj);
      glow0 = {glowFilter->color, glowFilter->alpha, glowFilter->blurX, glowFilter->blurY, glowFilter->strength};
    }
    if (spec.colorMatrix) {
      for (auto& f : obj.filters)
        if (auto m = std::dynamic_pointer_cast<ColorMatrixFilter>(f)) { matrixFilter = m; break; }
      if (!matrixFilter) {
        matrixFilter = std::make_shared<ColorMatrixFilter>();
        obj.filters.push_back(matrixFilter);
        obj.touch();
      }
      matrix0 = matrixFilter->m;
    }
    if (!spec.through.empty()) {
      curve.push_back({x0, y0});
      curve.insert(curve.end(), spec.through.begin(), spec.through.end());
      curve.push_back({spec.x.value_or(x0), spec.y.value_or(y0)});
      // Progress along the curve follows the distance travelled, so the speed stays even
      // across segments of different lengths.
      curveAt.assign(curve.size(), 0);
      double total = 0;
      for (std::size_t i = 1; i < curve.size(); ++i) {
        total += std::hypot(curve[i].x - curve[i - 1].x, curve[i].y - curve[i - 1].y);
        curveAt[i] = total;
      }
      for (std::size_t i = 1; i < curve.size(); ++i)
        curveAt[i] = total > 0 ? curveAt[i] / total : static_cast<double>(i) / static_cast<double>(curve.size() - 1);
    }
    if (spec.scaleAroundCenter) {
      Rect b = obj.localBounds();
      centre = {b.x + b.w / 2, b.y + b.h / 2};
      centreStart = turned(centre, obj.rotation, obj.scaleX, obj.scaleY);
      centreLast = centreStart;
    }
  }

  Point curvePoint(double e) const {
    std::size_t last = curve.size() - 1;
    // Find the segment; eases that overshoot carry on along the first or last one.
    std::size_t seg = 0;
    while (seg + 1 < last && e > curveAt[seg + 1]) ++seg;
    double a = curveAt[seg], b = curveAt[seg + 1];
    double t = b > a ? (e - a) / (b - a) : 1;
    auto at = [&](std::ptrdiff_t i) {
      // Beyond the ends the curve continues straight, mirrored around the end point.
      if (i < 0) return Point{2 * curve[0].x - curve[1].x, 2 * curve[0].y - curve[1].y};
      if (i > static_cast<std::ptrdiff_t>(last))
        return Point{2 * curve[last].x - curve[last - 1].x, 2 * curve[last].y - curve[last - 1].y};
      return curve[static_cast<std::size_t>(i)];
    };
    auto s = static_cast<std::ptrdiff_t>(seg);
    return catmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), t);
  }

  // Sets every owned property for eased progress e (1 is the end).
  void apply(DisplayObject& obj, double e) {
    if (!curve.empty() && (props & (kX | kY))) {
      Point p = e == 1 ? curve.back() : curvePoint(e);
      if (props & kX) obj.x = p.x;
      if (props & kY) obj.y = p.y;
    } else {
      if ((props & kX) && spec.x) obj.x = lerp(x0, *spec.x, e);
      if ((props & kY) && spec.y) obj.y = lerp(y0, *spec.y, e);
    }
    if ((props & kRotation) && spec.rotation) obj.rotation = lerp(rotation0, *spec.rotation, e);
    if ((props & kScaleX) && spec.scaleX) obj.scaleX = lerp(scaleX0, *spec.scaleX, e);
    if ((props & kScaleY) && spec.scaleY) obj.scaleY = lerp(scaleY0, *spec.scaleY, e);
    if ((props & kAlpha) && spec.alpha) obj.alpha = lerp(alpha0, *spec.alpha, e);
    if (spec.scaleAroundCenter && (props & (kScaleX | kScaleY))) {
      // Move the origin so that the centre of the bounds stays where it was. When this tween
      // does not own x or y, other tweens may be moving them: shift by the change only.
      Point now = turned(centre, obj.rotation, obj.scaleX, obj.scaleY);
      if (props & kX) obj.x += centreStart.x - now.x; else obj.x -= now.x - centreLast.x;
      if (props & kY) obj.y += centreStart.y - now.y; else obj.y -= now.y - centreLast.y;
      centreLast = now;
    }
    bool filtersChanged = false;
    if ((props & kGlow) && glowFilter) {
      const GlowValues& to = *spec.glow;
      assign(*glowFilter, {lerpColor(glow0.color, to.color, e), lerp(glow0.alpha, to.alpha, e),
                            lerp(glow0.blurX, to.blurX, e), lerp(glow0.blurY, to.blurY, e),
                            lerp(glow0.strength, to.strength, e)});
      filtersChanged = true;
    }
    if ((props & kColorMatrix) && matrixFilter) {
      for (std::size_t i = 0; i < 20; ++i) matrixFilter->m[i] = lerp(matrix0[i], (*spec.colorMatrix)[i], e);
      filtersChanged = true;
    }
    if (filtersChanged) obj.touch();
  }

  // Advances by `ms`; returns false when the target has gone.
  bool advance(double ms) {
    auto obj = target.lock();
    if (!obj || !alive()) return false;
    elapsedMs += ms;
    if (elapsedMs < delayMs) return true;
    if (!started) start(*obj);
    double progress = durationMs > 0 ? std::min(1.0, (elapsedMs - delayMs) / durationMs) : 1.0;
    apply(*obj, progress >= 1 ? 1.0 : applyEase(spec.ease, progress));
    if (progress >= 1) finished = true;
    return true;
  }

  // Jumps to the end; returns false when the target has gone.
  bool jumpToEnd() {
    auto obj = target.lock();
    if (!obj || !alive()) return false;
    if (!started) start(*obj);
    apply(*obj, 1.0);
    finished = true;
    return true;
  }
};

std::shared_ptr<GlowFilter> TweenService::glowOf(DisplayObject& target) {
  for (auto& f : target.filters)
    if (auto g = std::dynamic_pointer_cast<GlowFilter>(f)) return g;
  // Invisible at first, so that nothing changes until it is set or tweened.
  auto g = std::make_shared<GlowFilter>();
  assign(*g, GlowValues{});
  target.filters.push_back(g);
  target.touch();
  return g;
}

void TweenService::setGlow(DisplayObject& target, const GlowValues& v) {
  assign(*glowOf(target), v);
  target.touch();
}

TweenId TweenService::to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenSpec spec) {
  if (!target) return 0;
  auto t = std::make_shared<Tween>();
  t->id = next_++;
  t->target = target;
  t->raw = target.get();
  t->durationMs = std::max(0.0, seconds) * 1000.0;
  t->delayMs = std::max(0.0, spec.delay) * 1000.0;
  t->props = propsOf(spec);
  t->owned = !spec.owner.expired();
  t->spec = std::move(spec);

  // The new tween takes its properties from the running tweens of the target. One that loses
  // all it had stops silently; one that never animated anything (a pure delay) is left alone.
  for (auto& other : tweens_) {
    // A tween that reached its end in this step keeps its completion.
    if (other->finished || !other->targets(target.get()) || !(other->props & t->props)) continue;
    other->props &= ~t->props;
    if (other->props == 0) other->dead = true;
  }
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& o) { return o->dead; });
  tweens_.push_back(t);
  return t->id;
}

void TweenService::kill(TweenId id) {
  for (auto& t : tweens_)
    if (t->id == id) t->dead = true;
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->dead; });
}

void TweenService::killTweensOf(const DisplayObject* target, bool complete) {
  std::vector<std::shared_ptr<Tween>> killed;
  for (auto& t : tweens_)
    if (t->targets(target)) killed.push_back(t);
  finish(killed, complete);
}

void TweenService::killTweensOwnedBy(const std::shared_ptr<const void>& owner, bool complete) {
  std::vector<std::shared_ptr<Tween>> killed;
  if (owner)
    for (auto& t : tweens_)
      if (!t->dead && t->ownedBy(owner)) killed.push_back(t);
  finish(killed, complete);
}

void TweenService::killAll(bool complete) {
  std::vector<std::shared_ptr<Tween>> killed;
  for (auto& t : tweens_)
    if (!t->dead) killed.push_back(t);
  finish(killed, complete);
}

void TweenService::finish(const std::vector<std::shared_ptr<Tween>>& killed, bool complete) {
  // Out of the list first: tweens that completions start are new ones and stay.
  for (auto& t : killed) t->dead = true;
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->dead; });
  if (!complete) return;
  // Everything reaches its end before any completion runs, so each completion sees the
  // finished picture.
  std::vector<std::shared_ptr<Tween>> ended;
  for (auto& t : killed)
    if (t->jumpToEnd()) ended.push_back(t);
  for (auto& t : ended) {
    if (!t->alive()) continue;
    if (t->spec.onUpdate) t->spec.onUpdate();
    if (!t->alive()) continue;
    if (t->spec.onComplete) t->spec.onComplete();
  }
}

bool TweenService::isTweening(const DisplayObject* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& t) {
    return t->targets(target) && !t->finished && t->alive();
  });
}

std::size_t TweenService::size() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return !t->dead && !t->finished && t->alive();
  }));
}

void TweenService::step(double ms) {
  // Tweens started by callbacks during this step wait for the next one.
  std::vector<std::shared_ptr<Tween>> stepping = tweens_;
  for (auto& t : stepping) {
    if (t->dead || t->finished) continue;
    if (!t->advance(ms)) {
      t->dead = true;  // the target or the owner has gone: no callbacks
      continue;
    }
    if (t->spec.onUpdate && t->alive()) t->spec.onUpdate();
  }
  // Finished tweens stay listed until their completion has run: a completion that stops them
  // earlier in this loop (killTweensOf, killAll) must find them, and then theirs never runs.
  std::vector<std::shared_ptr<Tween>> done;
  for (auto& t : tweens_)
    if (t->finished && !t->dead) done.push_back(t);
  for (auto& t : done) {
    // Stopped, or its target or owner removed, by a completion that ran earlier in this loop.
    if (t->dead || !t->alive()) continue;
    t->dead = true;
    if (t->spec.onComplete) t->spec.onComplete();
  }
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->dead; });
}

}  // namespace pf
