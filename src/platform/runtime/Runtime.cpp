#include "platform/runtime/Runtime.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/app/AppEvents.h"
#include "platform/audio/AudioEngine.h"
#include "platform/native/ExtensionHost.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/AppFolder.h"
#include "platform/runtime/DesktopWindow.h"
#include "platform/runtime/SdlInput.h"

namespace pf {

namespace {

std::unique_ptr<Runtime>& current() {
  static std::unique_ptr<Runtime> runtime;
  return runtime;
}

// The data folder of runtimes made by get() (tests): one fresh folder per process, shared by
// every runtime of that process so that a save survives reset() as it survives a restart,
// and removed when the process ends.
class ScratchDataDir {
 public:
  ~ScratchDataDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // Made on first use, so a real run (which has its own data folder) never makes one.
  const std::filesystem::path& path() {
    if (path_.empty()) {
      std::error_code ec;
      std::string pattern = (std::filesystem::temp_directory_path(ec) / "pairfall-data-XXXXXX").string();
      if (ec) pattern = "/tmp/pairfall-data-XXXXXX";
      if (mkdtemp(pattern.data())) path_ = pattern;
    }
    return path_;
  }

 private:
  std::filesystem::path path_;
};

constexpr double kMaxRealStepMs = 100;

std::uint64_t nextGeneration = 1;

}  // namespace

Runtime& Runtime::get() {
  // Made before the runtime below, so it outlives it: nothing is written after it is gone.
  static ScratchDataDir scratch;
  auto& rt = current();
  if (!rt) {
    rt = std::make_unique<Runtime>(Clock::Mode::Manual, true, 1, Paths{AppFolder::appDir(), scratch.path()});
  }
  return *rt;
}

void Runtime::reset() { current().reset(); }

bool Runtime::isCurrent(std::uint64_t generation) {
  return current() && current()->generation_ == generation;
}

Runtime& Runtime::start(Clock::Mode clockMode, bool headless, std::uint64_t seed, Paths paths) {
  // The old runtime goes first: its window and devices are released before new ones open.
  reset();
  current() = std::make_unique<Runtime>(clockMode, headless, seed, std::move(paths));
  return *current();
}

Runtime::Runtime(Clock::Mode clockMode, bool headless, std::uint64_t seed, Paths paths)
    : generation_(nextGeneration++),
      clock_(clockMode),
      random_(seed),
      stage_(std::make_shared<Stage>()),
      paths_(std::move(paths)),
      headless_(headless) {
  lastFrameAt_ = clock_.now();
}

// Services that hold callbacks into the display tree go before the tree itself.
Runtime::~Runtime() {
  tweens_.killAll();
  timers_.clear();
  extensions_.reset();
  app_.reset();
  audio_.reset();
  window_.reset();
  renderer_.reset();
}

AudioEngine& Runtime::audio() {
  if (!audio_) {
    // A headless run is silent unless the environment picks a driver.
    if (headless_) setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_ = std::make_unique<AudioEngine>();
    audio_->open();
  }
  return *audio_;
}

ExtensionHost& Runtime::extensions() {
  if (!extensions_) extensions_ = std::make_unique<ExtensionHost>(timers_);
  return *extensions_;
}

AppEvents& Runtime::app() {
  if (!app_) app_ = std::make_unique<AppEvents>();
  return *app_;
}

Renderer* Runtime::renderer() {
  if (!renderer_ && headless_) renderer_ = Renderer::createHeadless();
  return renderer_.get();
}

bool Runtime::openWindow(const std::string& title, bool accelerated) {
  if (headless_) return false;
  if (!renderer_) renderer_ = Renderer::createWindow(title, accelerated);
  if (!renderer_) return false;
  if (!window_) {
    window_ = std::make_unique<DesktopWindow>(renderer_->window());
    window_->setIcon(paths_.appDir / "icon.png");
  }
  return true;
}

Renderer& Runtime::renderNow() {
  Renderer* r = renderer();
  if (!r) throw std::runtime_error("no renderer: the window is not open");
  r->render(*stage_);
  return *r;
}

void Runtime::runFrame() {
  clock_.setFrame(clock_.frame() + 1);
  double now = clock_.now();
  // On the real clock a stall (loading, a window being dragged) would make tweens jump to
  // their end; they step at most a few frames' worth at once instead.
  double frameMs = now - lastFrameAt_;
  if (clock_.mode() == Clock::Mode::Real) {
    frameMs = std::clamp(frameMs, 0.0, kMaxRealStepMs);
    // After a rest the loop slept for a while; a tween starting now begins with one frame's step.
    if (tweensRested_) frameMs = std::min(frameMs, Clock::kFrameMs);
  }
  lastFrameAt_ = now;

  // 1. input and app notifications
  if (hasWindow()) SdlInput(*this).pumpAll();
  if (app_) app_->pump();
  // 2. timers
  timers_.fire(now);
  // 3. native status events
  if (extensions_) extensions_->deliver();
  // 4. per-frame callbacks
  frames_.run();
  // 5. tweens, completions included
  tweens_.step(frameMs);
  tweensRested_ = tweens_.size() == 0;
  // 6. what was queued for the end of the frame
  frameEnd_.run();
  // 7. the picture, in a window when it changed; headless runs draw only through renderNow()
  if (hasWindow() && renderer_->renderChanges(*stage_)) renderer_->present();
}

double Runtime::nextWorkAt() const {
  if (tweens_.size() > 0 || frames_.size() > 0 || frameEnd_.size() > 0 || (app_ && app_->queued() > 0) ||
      (extensions_ && extensions_->queued() > 0) || (hasWindow() && renderer_->redrawAll()))
    return -std::numeric_limits<double>::infinity();
  return timers_.nextDue();
}

void Runtime::advance(double ms) {
  if (!(ms > 0)) return;
  pendingMs_ += ms;
  // Counting frames as ms × 60 / 1000 keeps whole seconds exact; the tolerance absorbs the
  // rounding of remainders carried from earlier calls.
  auto frames = static_cast<std::uint64_t>(std::floor(pendingMs_ * 60.0 / 1000.0 + 1e-9));
  pendingMs_ = std::max(0.0, pendingMs_ - static_cast<double>(frames) * 1000.0 / 60.0);
  for (std::uint64_t i = 0; i < frames && !quit_; ++i) runFrame();
}

}  // namespace pf

// Under the leak checker: fontconfig and the desktop bus keep process-wide caches that they
// never free. Linked into every program that has a runtime; inert without the sanitizer.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
