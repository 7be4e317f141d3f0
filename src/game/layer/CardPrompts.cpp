/*
 * Passes each request to the current screen's window layer and does nothing when there is none.
 */
#include "game/layer/CardPrompts.h"

#include "game/layer/WindowsLayer.h"
#include "game/layer/YesNoInfo.h"

void CardPrompts::askToBuy(const std::string& title, Purchase purchase) {
  auto windows = WindowsLayer::current();
  if (!windows) return;
  // Forgets prompts that no longer exist, so the list does not grow with every purchase tried.
  std::erase_if(prompts_, [](const auto& p) { return p.expired(); });
  prompts_.push_back(windows->addYesNoUseProp(title, 0, std::move(purchase)));
}

// Prompts already destroyed or cleaned up are skipped, so calling this again is harmless.
void CardPrompts::closeAll() {
  for (const auto& weak : prompts_)
    if (auto prompt = weak.lock(); prompt && !prompt->cleanedUp()) prompt->removeAllChild(true);
  prompts_.clear();
}

void CardPrompts::showMessage(const std::string& text) {
  if (auto windows = WindowsLayer::current()) windows->addErrorInfo(text);
}

void CardPrompts::openSettings() {
  if (auto windows = WindowsLayer::current()) windows->addSetWin();
}

void CardPrompts::openResult() {
  if (auto windows = WindowsLayer::current()) windows->addNextLevel();
}
