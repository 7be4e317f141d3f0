/*
 * Passes each outward call to whatever function is connected to its outlet and drops the call when
 * none is.
 */
#include "game/gameData/GameOutlets.h"

#include "game/gameData/GameReset.h"

namespace {
// Registers the disconnecting before main() starts. registerReset() returns nothing, so the comma
// expression supplies the value that the constant needs.
[[maybe_unused]] const bool registered = (GameReset::registerReset([] { GameOutlets::disconnectAll(); }), true);
}

void GameOutlets::sound(const std::string& name) {
  if (playSound) playSound(name);
}

void GameOutlets::error(const std::string& text) {
  if (showError) showError(text);
}

void GameOutlets::info(const std::string& text) {
  if (showInfo) showInfo(text);
}

void GameOutlets::volume(double background, double effects) {
  if (setVolume) setVolume(background, effects);
}

void GameOutlets::writeFailed(const std::string& text) {
  if (storeWriteFailed) storeWriteFailed(text);
}

// With no window layer connected the question is dropped and onYes never runs.
void GameOutlets::ask(const std::string& text, std::function<void()> onYes) {
  if (askYesNo) askYesNo(text, std::move(onYes));
}

void GameOutlets::notice(const std::string& text) {
  if (showNotice) showNotice(text);
}

void GameOutlets::disconnectAll() {
  playSound = nullptr;
  showError = nullptr;
  showInfo = nullptr;
  setVolume = nullptr;
  storeWriteFailed = nullptr;
  askYesNo = nullptr;
  showNotice = nullptr;
}
