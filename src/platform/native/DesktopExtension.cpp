/*
 * Answers an extension's calls on the desktop with timers in place of real services. A call either
 * stores the start-up arguments or names a service by number, which starts an advert, notes
 * consent or begins a timed login. An advert ends by its timer, by the look's leave callback or
 * through answer(), and all three go through finishAdvert(), so one result is reported per advert.
 */
#include "platform/native/DesktopExtension.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/native/AdvertLook.h"
#include "platform/native/ExtensionHost.h"

namespace pf {

namespace {

constexpr double kTickMs = 250;  // how often the seconds left are looked at

std::optional<int> asInt(const NativeArg& arg) {
  if (const int* i = std::get_if<int>(&arg)) return *i;
  if (const std::string* s = std::get_if<std::string>(&arg)) {
    try {
      // stoi stops at the first non-digit, so "12x" would read as 12; comparing the used length
      // rejects it.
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
  // The timer callbacks capture this, so none may outlive the object; the empty code closes a
  // running advert without a report.
  for (TimerId id : loginTimers_) host().timers().cancel(id);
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
    showAdvert();
  } else if (service == codes_.consent) {
    consentGiven_ = true;
  } else if (service == codes_.login) {
    ++logins_;
    // The id is known only once after() returns, so the callback shares a holder to find its own
    // entry.
    auto timer = std::make_shared<TimerId>(0);
    *timer = host().timers().after(host().settings().loginSeconds * 1000, [this, timer] {
      loginTimers_.erase(std::remove(loginTimers_.begin(), loginTimers_.end(), *timer), loginTimers_.end());
      report(codes_.loginFinished);
    });
    loginTimers_.push_back(*timer);
  }
}

bool DesktopExtension::answer(bool completed) {
  if (!showing_) return false;
  finishAdvert(completed ? codes_.advertWatched : codes_.advertClosed);
  return true;
}

void DesktopExtension::showAdvert() {
  if (showing_) return;
  showing_ = true;
  // A leave callback kept from an earlier advert carries an old number and cannot end this one.
  const std::uint64_t advert = ++advert_;
  const double ms = host().settings().videoSeconds * 1000;
  endsAt_ = host().timers().now() + ms;
  // No real count is negative, so the first tick always reaches the look.
  secondsShown_ = -1;
  endTimer_ = host().timers().after(ms, [this] { finishAdvert(codes_.advertWatched); });
  tickTimer_ = host().timers().every(kTickMs, [this] { tick(); });
  look_ = host().advertLook();
  if (look_) {
    look_->open(static_cast<int>(std::ceil(ms / 1000 - 1e-9)), [this, advert] {
      if (showing_ && advert == advert_) finishAdvert(codes_.advertClosed);
    });
  }
  tick();
}

void DesktopExtension::tick() {
  // Rounds up, so 14.2 seconds left shows 15; the tiny subtraction keeps floating-point noise from
  // turning 15 into 16.
  const int left = static_cast<int>(std::max(0.0, std::ceil((endsAt_ - host().timers().now()) / 1000 - 1e-9)));
  if (left == secondsShown_) return;
  secondsShown_ = left;
  if (look_) look_->secondsLeft(left);
}

void DesktopExtension::finishAdvert(const std::string& code) {
  if (!showing_) return;
  host().timers().cancel(endTimer_);
  host().timers().cancel(tickTimer_);
  endTimer_ = tickTimer_ = 0;
  // Cleared before close() and report(), so a call back into this object finds no advert running.
  showing_ = false;
  if (auto look = std::move(look_)) look->close();
  if (!code.empty()) report(code);
}

}  // namespace pf
