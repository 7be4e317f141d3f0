#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gameData/Purchase.h"
#include "game/layer/ViewBody.h"

class YesNoWin;
class YesNoInfo;
class InfoWin;

// The windows of one screen: an empty container above the screen view. Every operation builds
// its window and puts it on top, so the window opened last is drawn (and hit) first. A screen
// switch removes the layer with every window still in it, without their closing hooks.
//
// Windows that must outlive a screen (consent, help, the floating messages, advert notices)
// go into the top-level windows root instead: windowsRoot().
class WindowsLayer : public ViewBody {
 public:
  WindowsLayer();
  void init() override;

  // A yes/no question; `onOK` runs after OK.
  std::shared_ptr<YesNoWin> addYesNoWin(const std::string& text, std::function<void()> onOK = {});
  // The price prompt: `info` is the title, `cash` a price in the second currency (0 in the
  // game); it offers `purchase` at its gold price and makes it once confirmed. `onNo` runs on
  // refusal.
  std::shared_ptr<YesNoInfo> addYesNoUseProp(const std::string& info, int cash, Purchase purchase,
                                             std::function<void()> onNo = {});
  // A floating notice in this layer.
  std::shared_ptr<InfoWin> addInfo(const std::string& text);
  // A floating message in the windows root, centred on the stage.
  void addErrorInfo(const std::string& text);

  // Puts a window on top of this layer.
  void addWin(const std::shared_ptr<View>& win);

  // The level-complete window, the settings window of a level, the achievements window and the
  // statistics window, each on top of this layer.
  void addNextLevel();
  void addSetWin();
  void addCJWin();
  void addTJWin();

  // The top-level windows root: above the whole game root, below the status bar.
  static const std::shared_ptr<ViewContainer>& windowsRoot();
  // The window layer of the current screen (the one made last that is still in use), or null.
  static std::shared_ptr<WindowsLayer> current();

  // Connects the data layer's outward messages (gold shortage, failed save) to the floating
  // message, and the store's notices to a notice in the windows root; start-up calls it once.
  static void connectOutlets();

  // For the script driver: the clip names of the open windows, bottom to top (this screen's
  // layer first, then the windows root), without the floating messages; the texts of each of
  // those windows; the texts of every floating message on screen (this screen's notices, the
  // windows root's messages, then those of the system root), oldest first in each.
  static nlohmann::json windowNames();
  static nlohmann::json windowTexts();
  static nlohmann::json messageTexts();

 private:
  static std::weak_ptr<WindowsLayer>& latest();
};
