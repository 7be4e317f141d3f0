#pragma once

#include <memory>
#include <string>

#include "framework/loader/LoadMessage.h"
#include "game/layer/ViewBody.h"

// The help window on "HelpWinUI2": shows help text n (data/help<n>.txt under the assets
// folder, translated line by line through the message catalogue) as plain text in infoTxt. It
// opens at once, without a dark background, in the windows root, so it survives screen
// switches; a text that cannot be read leaves infoTxt as the clip has it.
class TxtHelpWin : public ViewBody {
 public:
  static constexpr const char* symbolName = "HelpWinUI2";

  explicit TxtHelpWin(int n = 1);

  // The file of help text n.
  static std::string helpPath(int n);
  // Opens help text n in the windows root, unless a help window is open already (that one).
  static std::shared_ptr<TxtHelpWin> open(int n = 1);

  // Removes the window at once; a read still running is dropped.
  void onExit();
  void onBackKey() override { onExit(); }
  void cleanup() override;

  int helpNumber() const { return n_; }

 private:
  int n_;
  std::unique_ptr<LoadMessage> myLoadMessage;
};
