#pragma once

namespace pf {

// How the simulated desktop extension behaves; tests shorten the waits.
struct DesktopExtensionSettings {
  double videoSeconds = 15;   // length of the rewarded advert
  double loginSeconds = 1.5;  // time the login takes
};

}  // namespace pf
