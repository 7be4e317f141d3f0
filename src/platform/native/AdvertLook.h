#pragma once

#include <functional>

namespace pf {

// What the desktop stand-in shows while its rewarded advert runs, where there is no advert
// network: the game's own look, given to the host (ExtensionHost::setAdvertLook). The stand-in
// keeps the time and reports how the advert ended, as a network's advert would; the look only
// shows it and passes on the player's wish to leave early.
class AdvertLook {
 public:
  virtual ~AdvertLook() = default;
  // The advert begins, `seconds` long. `leave` ends it early (reported as closed); the look
  // calls it once the player has chosen to leave, and never after close().
  virtual void open(int seconds, std::function<void()> leave) = 0;
  // The whole seconds still to go, each time that number changes.
  virtual void secondsLeft(int seconds) = 0;
  // The advert is over, watched to its end or left: the look goes away.
  virtual void close() = 0;
};

}  // namespace pf
