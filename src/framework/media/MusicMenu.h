#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/manager/RuntimeSingleton.h"
#include "platform/app/AppEvents.h"
#include "platform/display/Clip.h"

// The one sound switch: music and effects together, on or off, from a two-frame button
// (frame 1 on, frame 2 off). The switch is not saved: every run starts with sound on.
//
// The button that toggles the switch is the last one handed to init(): the status bar's at
// start-up, then the settings window's each time it opens. Every button handed over that is
// still alive keeps showing the state, so the status bar's indicator never shows sound on while
// the settings window has turned it off. Buttons are held weakly; once a window is gone its
// button is simply forgotten.
//
// On creation the instance listens for the application going to the background and coming
// back, and silences or restores the sound through SoundManage. Like MusicPlay it belongs to
// the runtime it was made with.
class MouseEffectUtils;

class MusicMenu : public RuntimeSingleton<MusicMenu> {
 public:
  static inline const std::string CHANGE_MUSIC = "change_music";

  int sod = 1;    // 1 on, 2 off; also the frame the button shows
  int music = 1;  // the effects state; follows sod (the game has no separate effects button)
  std::weak_ptr<pf::Clip> sodBtn;
  std::weak_ptr<pf::Clip> musicBtn;  // a separate effects button; the game never gives one

  // Makes `button` the switch button (a press toggles the switch) and applies the switch.
  void init(const std::shared_ptr<pf::Clip>& button);
  // Applies the switch: volumes, the button's frame, then "change_music" on the bus.
  void changeSound();
  // A press on the switch button.
  void onSod();

  MusicMenu(const MusicMenu&) = delete;
  MusicMenu& operator=(const MusicMenu&) = delete;

 private:
  friend class RuntimeSingleton<MusicMenu>;
  MusicMenu();
  friend struct std::default_delete<MusicMenu>;
  ~MusicMenu();

  pf::ListenerId deactivate_ = 0;
  pf::ListenerId activate_ = 0;
  std::weak_ptr<MouseEffectUtils> hook_;
  std::vector<std::weak_ptr<pf::Clip>> shown_;  // every button handed over, for the frame
};
