#pragma once

#include <functional>
#include <memory>

#include "platform/native/AdvertLook.h"

class GoldBreakWin;

// The look of the desktop stand-in's rewarded advert: the game's gold break (GoldBreakWin) in
// the windows root, paying what the advert reward manager says it pays. Start-up gives it to
// the extension host.
class GoldBreakLook : public pf::AdvertLook {
 public:
  void open(int seconds, std::function<void()> leave) override;
  void secondsLeft(int seconds) override;
  void close() override;

  std::shared_ptr<GoldBreakWin> window() const { return win_.lock(); }

 private:
  std::weak_ptr<GoldBreakWin> win_;
};
