/*
 * Simulates a native extension: call() turns a service number into an advert, a noted consent or a
 * delayed login, and results go back through report(). Whatever ends an advert, be it its timer,
 * its close button, answer() or a replacement, goes through finishAdvert(), which clears what
 * showAdvert() set up. The overlay, picture, countdown and both timer ids belong to the advert
 * named by showing_ and are reset together. Timer callbacks hold a plain this, so the destructor
 * cancels them.
 */
#include "platform/native/DesktopExtension.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/assets/MessageCatalogue.h"
#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/native/ExtensionHost.h"

namespace pf {

namespace {

constexpr double kTickMs = 250;  // how often the advert's picture changes and the countdown is redrawn
constexpr std::uint32_t kPalette[] = {0xE4572E, 0xF3A712, 0x29335C, 0x669BBC, 0x4DAA57};

std::shared_ptr<TextField> makeText(const std::string& text, double size, double w, double h, TextAlign align) {
  auto field = std::make_shared<TextField>();
  TextFormat format;
  format.size = size;
  format.color = 0xFFFFFF;
  format.bold = true;
  format.align = align;
  field->setFormat(format);
  field->setBox(w, h);
  field->setText(text);
  field->mouseEnabled = false;
  return field;
}

// A text counts only when the whole of it is a number: "12" gives 12, while "12a" stops after two
// characters and gives nothing. Text that stoi throws on, such as a number too large for int,
// gives nothing too, as does a flag.
std::optional<int> asInt(const NativeArg& arg) {
  if (const int* i = std::get_if<int>(&arg)) return *i;
  if (const std::string* s = std::get_if<std::string>(&arg)) {
    try {
      std::size_t used = 0;
      const int value = std::stoi(*s, &used);
      if (used == s->size()) return value;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

}  // namespace

DesktopExtension::DesktopExtension(ExtensionHost& host, DesktopExtensionCodes codes)
    : ExtensionContext(host), codes_(std::move(codes)) {}

DesktopExtension::~DesktopExtension() {
  // The callbacks hold this, so a login still waiting must not fire once the object is gone.
  for (TimerId id : loginTimers_) host().timers().cancel(id);
  // The empty code keeps a status from being queued with a pointer to this dying object.
  finishAdvert({});
}

void DesktopExtension::call(const std::string& function, const std::vector<NativeArg>& args) {
  if (function == codes_.initCall) {
    initArgs_ = args;
  } else if (function == codes_.serviceCall && !args.empty()) {
    if (const auto service = asInt(args[0])) serve(*service);
  }
}

void DesktopExtension::serve(int service) {
  if (service == codes_.rewardedAdvert) {
    showAdvert(Advert::Rewarded);
  } else if (service == codes_.interstitialAdvert) {
    showAdvert(Advert::Interstitial);
  } else if (service == codes_.consent) {
    consentGiven_ = true;
  } else if (service == codes_.login) {
    ++logins_;
    // The callback must know its own id to leave loginTimers_, but after() returns that id only
    // once the callback is built; the shared cell is filled afterwards.
    auto timer = std::make_shared<TimerId>(0);
    *timer = host().timers().after(host().settings().loginSeconds * 1000, [this, timer] {
      loginTimers_.erase(std::remove(loginTimers_.begin(), loginTimers_.end(), *timer), loginTimers_.end());
      report(codes_.loginFinished);
    });
    loginTimers_.push_back(*timer);
  }
}

bool DesktopExtension::answer(bool completed) {
  switch (showing_) {
    case Advert::Rewarded: finishAdvert(completed ? codes_.advertWatched : codes_.advertClosed); return true;
    case Advert::Interstitial: finishAdvert({}); return true;
    case Advert::None: return false;
  }
  return false;
}

// A shade over the whole stage, and a panel with the advert's moving picture, its title, a
// close button and (for the rewarded advert) the seconds left.
void DesktopExtension::showAdvert(Advert kind) {
  if (showing_ == Advert::Rewarded || (showing_ == Advert::Interstitial && kind == Advert::Interstitial)) return;
  // Only an interstitial can still show here, and the empty code removes it without a report.
  finishAdvert({});

  overlay_ = std::make_shared<DisplayObjectContainer>();
  overlay_->name = kind == Advert::Rewarded ? "rewardedAdvert" : "interstitialAdvert";
  auto shade = std::make_shared<FilledRect>(Stage::kWidth, Stage::kHeight, 0x000000, 0.75);
  shade->name = "shade";
  overlay_->addChild(shade);

  auto panel = std::make_shared<DisplayObjectContainer>();
  panel->name = "panel";
  panel->x = 40;
  panel->y = 180;
  panel->addChild(std::make_shared<FilledRect>(400, 600, 0x1F2937, 1, 18));
  auto title = makeText(tr("广告"), 24, 200, 36, TextAlign::Left);
  title->x = 20;
  title->y = 16;
  panel->addChild(title);

  picture_ = std::make_shared<FilledRect>(360, 420, kPalette[0], 1, 12);
  picture_->name = "picture";
  picture_->x = 20;
  picture_->y = 70;
  panel->addChild(picture_);
  auto slogan = makeText(tr("精彩内容 · 立即体验"), 26, 360, 40, TextAlign::Center);
  slogan->x = 20;
  slogan->y = 260;
  panel->addChild(slogan);

  frame_ = 0;
  const double ms = host().settings().videoSeconds * 1000;
  if (kind == Advert::Rewarded) {
    // Feeds the countdown text only; the advert itself ends through endTimer_.
    endsAt_ = host().timers().now() + ms;
    countdown_ = makeText("", 22, 360, 34, TextAlign::Center);
    countdown_->name = "countdown";
    countdown_->x = 20;
    countdown_->y = 520;
    panel->addChild(countdown_);
    endTimer_ = host().timers().after(ms, [this] { finishAdvert(codes_.advertWatched); });
  }

  auto close = std::make_shared<DisplayObjectContainer>();
  close->name = "closeButton";
  close->x = 340;
  close->y = 12;
  close->mouseChildren = false;
  close->handCursor = true;
  close->addChild(std::make_shared<FilledRect>(48, 48, 0x000000, 0.6, 24));
  auto cross = makeText(tr("关闭"), 16, 48, 24, TextAlign::Center);
  cross->y = 12;
  close->addChild(cross);
  close->addListener(DisplayEventType::Click, [this](DisplayEvent&) {
    finishAdvert(showing_ == Advert::Rewarded ? codes_.advertClosed : std::string());
  });
  panel->addChild(close);
  overlay_->addChild(panel);

  showing_ = kind;
  // Gives the countdown, made with empty text, its first number before the overlay joins the
  // stage.
  tick();
  tickTimer_ = host().timers().every(kTickMs, [this] { tick(); });
  host().stage().overlay().addChild(overlay_);
}

void DesktopExtension::tick() {
  if (picture_) picture_->color = kPalette[static_cast<std::size_t>(frame_++) % std::size(kPalette)];
  if (picture_) picture_->touch();
  if (countdown_) {
    // Rounds up, so 14.2 seconds left reads 15; the tiny subtraction keeps 14.0000000001 from
    // reading 15 as well, and max stops a late tick from going below 0.
    const double left = std::max(0.0, std::ceil((endsAt_ - host().timers().now()) / 1000 - 1e-9));
    countdown_->setText(tr("%d 秒后获得奖励", static_cast<int>(left)));
  }
}

// The stage keeps the objects of a tap that is being dispatched alive, so this is safe inside
// the close button's own listener.
void DesktopExtension::finishAdvert(const std::string& code) {
  // With no advert up this does nothing, so callers need not check first.
  if (showing_ == Advert::None) return;
  host().timers().cancel(endTimer_);
  host().timers().cancel(tickTimer_);
  // An interstitial sets no endTimer_, so a stale id must not remain for its finish to cancel.
  endTimer_ = tickTimer_ = 0;
  host().stage().overlay().removeChild(overlay_.get());
  overlay_.reset();
  countdown_.reset();
  picture_.reset();
  showing_ = Advert::None;
  if (!code.empty()) report(code);
}

}  // namespace pf
