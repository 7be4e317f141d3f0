#pragma once

#include <functional>
#include <string>

// The calls that the game's records and rules make outward, to parts of the game that sit
// above them (the sound table, the window layer, the playback engine). The records never
// include those parts; start-up connects each outlet once it has built the part that serves it.
// An outlet that is not connected does nothing, so the rules run and are tested without sound
// or windows. GameReset::resetAll() disconnects every outlet.
class GameOutlets {
 public:
  // A game sound by the name of its operation in the sound table: "getGold" (gold rising by
  // more than 1), "selectFinish" (a pair removed), "addNextLevelCard1" (a left-over draw paid).
  static inline std::function<void(const std::string& sound)> playSound;
  // The short error message of the window layer (addErrorInfo): "金币不足！需：100".
  static inline std::function<void(const std::string& text)> showError;
  // The floating notice of the window layer (addInfo): "金币+50".
  static inline std::function<void(const std::string& text)> showInfo;
  // Sets the playback engine's volumes, background and effects, each 0..1.
  static inline std::function<void(double background, double effects)> setVolume;
  // Tells the player that progress could not be written to the device (a short message).
  static inline std::function<void(const std::string& text)> storeWriteFailed;
  // A question with yes and no (addYesNoWin) in the screen's window layer, or in the top-level
  // windows root while there is none; `onYes` runs when the player confirms.
  static inline std::function<void(const std::string& text, std::function<void()> onYes)> askYesNo;
  // A notice in the top-level windows root that stays until the player taps it (ClickInfo): what
  // became of the saved progress, the advert's notices.
  static inline std::function<void(const std::string& text)> showNotice;

  static void sound(const std::string& name);
  static void error(const std::string& text);
  static void info(const std::string& text);
  static void volume(double background, double effects);
  static void writeFailed(const std::string& text);
  static void ask(const std::string& text, std::function<void()> onYes);
  static void notice(const std::string& text);

  static void disconnectAll();
};
