#pragma once

// Silences the game while the application is away and brings the sound back on its return,
// without touching the sound switch.
//
// Leaving remembers the volumes only when they are above 0, so two leaving calls in a row (the
// back key, then the loss of focus) still restore the volume from before the first. Returning
// restores the background volume only while the switch is on; effects then follow it, as they
// do whenever a background track has started.
class SoundManage {
 public:
  static void changeMusic(bool on);
};
