#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/loader/LoadMessage.h"
#include "game/layer/DragWinCore.h"
#include "game/layer/HelpText.h"
#include "game/layer/ViewBody.h"
#include "platform/assets/MessageCatalogue.h"

// The help window on "HelpWinUI2": help text n (data/help<n>.txt under the assets folder) in
// sections (HelpText), one tab each (btn.onSection1 …, captioned with the section's heading),
// the open section's lines in a list that scrolls inside maskMc (drag, fling, mouse wheel). It
// opens at once, without a dark background, in the windows root, so it survives screen
// switches; a text that cannot be read leaves the list empty and the tabs hidden.
class TxtHelpWin : public ViewBody {
 public:
  static constexpr const char* symbolName = "HelpWinUI2";
  static constexpr int maxSections = 5;  // the tabs of the clip
  // The headings the game opens the help at.
  static inline const std::string rulesHeading = pf::N_("【玩法】");
  static inline const std::string privacyHeading = pf::N_("【隐私】");

  // Opens on the section under `heading`, or on the first when the text has none.
  explicit TxtHelpWin(int n = 1, const std::string& heading = rulesHeading);

  // The file of help text n.
  static std::string helpPath(int n);
  // Opens help text n in the windows root on the section under `heading`; a help window open
  // already turns to that section instead.
  static std::shared_ptr<TxtHelpWin> open(int n = 1, const std::string& heading = rulesHeading);

  // Shows section `index` (from 1): its tab marked, its lines listed from the top.
  void onSection(int index);
  void showHeading(const std::string& heading);
  // Removes the window at once; a read still running is dropped.
  void onExit();
  void onBackKey() override { onExit(); }
  void cleanup() override;

  int helpNumber() const { return n_; }
  const std::vector<HelpSection>& sections() const { return sections_; }
  // The section shown, from 1; 0 before the text is read.
  int section() const { return section_; }
  std::shared_ptr<DragWinCore> list() const { return list_; }

 private:
  void showSections();
  int n_;
  std::string wanted_;
  int section_ = 0;
  std::vector<HelpSection> sections_;
  std::shared_ptr<ViewBody> listLayer_;
  std::shared_ptr<DragWinCore> list_;
  std::unique_ptr<LoadMessage> myLoadMessage;
};
