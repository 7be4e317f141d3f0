#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/native/DesktopExtensionCodes.h"
#include "platform/native/ExtensionContext.h"
#include "platform/time/Timers.h"

namespace pf {

class DisplayObject;
class DisplayObjectContainer;
class FilledRect;
class TextField;

// The desktop stand-in for the device's advert, login and consent services, answering the
// calls of a native extension in that extension's words (DesktopExtensionCodes):
//  - the init call: the arguments are remembered;
//  - the service call (number, ...):
//      rewarded advert: a video advert in the stage's overlay, with a countdown and a close
//         button. Watched to the end it reports advertWatched, closed early advertClosed;
//      interstitial advert: an advert with a close button; closing it reports nothing;
//      consent: the privacy consent is noted; nothing is shown;
//      login: a login that reports loginFinished after a moment;
//      any other number is ignored.
// One advert shows at a time. A rewarded advert asked for while an interstitial shows replaces
// it; any other request while an advert shows is ignored (the one showing still answers).
// Durations come from the host's settings.
class DesktopExtension : public ExtensionContext {
 public:
  DesktopExtension(ExtensionHost& host, DesktopExtensionCodes codes);
  ~DesktopExtension() override;

  void call(const std::string& function, const std::vector<NativeArg>& args) override;

  enum class Advert { None, Rewarded, Interstitial };
  Advert showing() const { return showing_; }
  // Answers the advert that shows: the rewarded one completes or closes, the interstitial
  // closes. False when none shows.
  bool answer(bool completed);

  const std::vector<NativeArg>& initArgs() const { return initArgs_; }
  bool consentGiven() const { return consentGiven_; }
  int loginsStarted() const { return logins_; }

 private:
  void serve(int service);
  void showAdvert(Advert kind);
  // Takes the advert off the stage and reports `code` unless it is empty.
  void finishAdvert(const std::string& code);
  void tick();

  DesktopExtensionCodes codes_;
  Advert showing_ = Advert::None;
  std::shared_ptr<DisplayObjectContainer> overlay_;
  std::shared_ptr<TextField> countdown_;
  std::shared_ptr<FilledRect> picture_;
  double endsAt_ = 0;
  int frame_ = 0;
  TimerId endTimer_ = 0;
  TimerId tickTimer_ = 0;
  std::vector<TimerId> loginTimers_;
  std::vector<NativeArg> initArgs_;
  bool consentGiven_ = false;
  int logins_ = 0;
};

}  // namespace pf
