#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/manager/RuntimeSingleton.h"
#include "platform/app/AppEvents.h"
#include "platform/display/Clip.h"

// The one sound switch: music and effects together, on or off, from two-frame buttons (frame 1
// on, frame 2 off). The game keeps the switch from run to run (it sets `sod` before the first
// button is handed over); "change_music" tells of every change.
//
// Every button handed to init() that is still alive shows the state and toggles it: the status
// bar's speaker from start-up on, and the settings window's switch each time it opens. Buttons
// are held weakly; once a window is gone its button is simply forgotten.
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
  std::weak_ptr<pf::Clip> sodBtn;    // the button handed over last
  std::weak_ptr<pf::Clip> musicBtn;  // a separate effects button; the game never gives one

  // Makes `button` a switch button (a press toggles the switch) and applies the switch.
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

  pf::Connection deactivate_;
  pf::Connection activate_;
  struct Button {
    std::weak_ptr<pf::Clip> clip;
    std::weak_ptr<MouseEffectUtils> hook;
  };
  std::vector<Button> buttons_;  // every button handed over
};
