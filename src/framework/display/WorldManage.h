#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

class ViewContainer;

// The display roots, all class-level. The five layer roots are empty views made at first use;
// init() adds them to the world container bottom to top: game, windows, effect, ui, system.
class WorldManage {
 public:
  struct State {
    // The game root; every layer root lives inside it.
    std::shared_ptr<pf::DisplayObjectContainer> myWorld;
    // The platform stage, set when the game root reaches it.
    std::weak_ptr<pf::Stage> myStage;
    int stageWidth = 700;
    int stageHeight = 500;
  };
  // Every framework reset cleans the layer roots up and forgets them, takes the world off the
  // stage and puts this back.
  static State& state();

  static const std::shared_ptr<ViewContainer>& game();
  static const std::shared_ptr<ViewContainer>& windows();
  static const std::shared_ptr<ViewContainer>& effect();
  static const std::shared_ptr<ViewContainer>& ui();
  static const std::shared_ptr<ViewContainer>& system();

  // Adds the layer roots to myWorld (made as an empty container when unset).
  static void init();

 private:
  struct Layers;
  static Layers& layers();
  static std::unique_ptr<Layers>& layersSlot();
  static void reset();
};
