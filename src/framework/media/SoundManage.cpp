/*
 * Mutes and restores through MusicPlay's volume fields: leaving saves them and zeroes both, and
 * returning puts the background value back before changeVolume() hands it to the engine.
 */
#include "framework/media/SoundManage.h"

#include "framework/media/MusicMenu.h"
#include "framework/media/MusicPlay.h"

void SoundManage::changeMusic(bool on) {
  MusicPlay& play = MusicPlay::instance();
  if (!on) {
    if (play.backGroundMusicVolumeNum > 0) play.old_backGroundMusicVolumeNum = play.backGroundMusicVolumeNum;
    if (play.effectMusicVolumeNum > 0) play.old_effectMusicVolumeNum = play.effectMusicVolumeNum;
    play.setVolume(0, 0);
    play.changeVolume();
    return;
  }
  if (MusicMenu::instance().sod == 1) play.backGroundMusicVolumeNum = play.old_backGroundMusicVolumeNum;
  play.changeVolume();
}
