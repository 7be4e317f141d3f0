#pragma once

#include <memory>
#include <string>

#include "framework/display/ViewContainer.h"
#include "game/gameData/GameShortcuts.h"

class GameLayer;

// The base of every game view: a view container with the shortcuts to the game's singletons,
// the screen controller among them.
class ViewBody : public ViewContainer, public GameShortcuts {
 public:
  explicit ViewBody(const std::string& className = "") : ViewContainer(className) {}

  static GameLayer& gameLayer();

  // The back key, while this view is the topmost window: what its own close or cancel button
  // does. Nothing by default, which is right for a window that may not be dismissed.
  virtual void onBackKey() {}

 protected:
  // A new empty view on top of this one's children: a layer to stack other views in.
  std::shared_ptr<ViewBody> addLayer() {
    auto layer = View::create<ViewBody>();
    addChild(layer);
    return layer;
  }
};
