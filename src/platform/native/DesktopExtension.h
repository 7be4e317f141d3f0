#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/DesktopExtensionCodes.h"
#include "platform/native/ExtensionContext.h"
#include "platform/time/Timers.h"

namespace pf {

class AdvertLook;

// The desktop stand-in for the device's advert, login and consent services, answering the
// calls of a native extension in that extension's words (DesktopExtensionCodes):
//  - the init call: the arguments are remembered;
//  - the service call (number, ...):
//      rewarded advert: the desktop has no advert network, so it runs a break of its own length
//         in its place, shown by the host's advert look (nothing shows without one). Run to its
//         end it reports advertWatched; left early (the look's leave, or answer(false))
//         advertClosed. A second request while one runs is ignored;
//      consent: the privacy consent is noted; nothing is shown;
//      login: a login that reports loginFinished after a moment;
//      any other number (an interstitial advert among them: there is none to show) is ignored.
// Durations come from the host's settings.
class DesktopExtension : public ExtensionContext {
 public:
  DesktopExtension(ExtensionHost& host, DesktopExtensionCodes codes);
  ~DesktopExtension() override;

  void call(const std::string& function, const std::vector<NativeArg>& args) override;

  bool showing() const { return showing_; }
  // Ends the rewarded advert that runs: watched to its end, or left early. False when none runs.
  bool answer(bool completed);

  const std::vector<NativeArg>& initArgs() const { return initArgs_; }
  bool consentGiven() const { return consentGiven_; }
  int loginsStarted() const { return logins_; }

 private:
  void serve(int service);
  void showAdvert();
  // Ends the advert, closes its look and reports `code` unless it is empty.
  void finishAdvert(const std::string& code);
  void tick();

  DesktopExtensionCodes codes_;
  bool showing_ = false;
  std::uint64_t advert_ = 0;  // counts the adverts run, so a late leave of an earlier one is ignored
  std::shared_ptr<AdvertLook> look_;  // the look of the advert that runs
  double endsAt_ = 0;
  int secondsShown_ = -1;
  TimerId endTimer_ = 0;
  TimerId tickTimer_ = 0;
  std::vector<TimerId> loginTimers_;
  std::vector<NativeArg> initArgs_;
  bool consentGiven_ = false;
  int logins_ = 0;
};

}  // namespace pf
