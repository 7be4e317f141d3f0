#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

class ViewContainer;

// The display roots, all class-level. The five layer roots are empty views made at first use;
// init() adds them to the world container bottom to top: game, windows, effect, ui, system.
class WorldManage {
 public:
  // The game root; every layer root lives inside it.
  static inline std::shared_ptr<pf::DisplayObjectContainer> myWorld;
  // The platform stage, set when the game root reaches it.
  static inline std::weak_ptr<pf::Stage> myStage;
  static inline int stageWidth = 700;
  static inline int stageHeight = 500;

  static const std::shared_ptr<ViewContainer>& game();
  static const std::shared_ptr<ViewContainer>& windows();
  static const std::shared_ptr<ViewContainer>& effect();
  static const std::shared_ptr<ViewContainer>& ui();
  static const std::shared_ptr<ViewContainer>& system();

  // Adds the layer roots to myWorld (made as an empty container when unset).
  static void init();
  // Forgets the world, the stage and the layer roots (cleaning them up) for a fresh run.
  static void reset();

 private:
  struct Layers;
  static Layers& layers();
  static std::unique_ptr<Layers>* slot_;
};
