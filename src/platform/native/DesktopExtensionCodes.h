#pragma once

#include <string>

namespace pf {

// The words of the native extension that the desktop stand-in answers for: the game's own, so
// they are handed to the host by the game's side (ExtensionHost::standIn).
struct DesktopExtensionCodes {
  std::string initCall;     // a call whose arguments are remembered
  std::string serviceCall;  // a call whose first argument is the number of a service
  // The services, by number.
  int rewardedAdvert = 0;
  int consent = 0;
  int login = 0;
  // The status codes reported.
  std::string advertWatched;  // the rewarded advert was watched to its end
  std::string advertClosed;   // the rewarded advert was closed early
  std::string loginFinished;
};

}  // namespace pf
