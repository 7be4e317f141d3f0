/*
 * Builds the display roots on first use, stacks them in one world container and tears them down
 * again on a framework reset. The plain state and the layer views sit in two separate slots, and
 * the first access to either registers reset(). Calling a layer getter creates its view but puts
 * nothing on screen; that takes init(), again after each reset.
 */
#include "framework/display/WorldManage.h"

#include "framework/FrameworkReset.h"
#include "framework/display/ViewContainer.h"

struct WorldManage::Layers {
  std::shared_ptr<ViewContainer> game, windows, effect, ui, system;
  Layers()
      : game(View::create<ViewContainer>()),
        windows(View::create<ViewContainer>()),
        effect(View::create<ViewContainer>()),
        ui(View::create<ViewContainer>()),
        system(View::create<ViewContainer>()) {}
};

// Neither is destroyed at exit: cleaning views up then would reach services already gone.
WorldManage::State& WorldManage::state() {
  static State* s = [] {
    // This initialiser runs once per process, so reset is registered a single time however often
    // the state is put back.
    FrameworkReset::list().add(reset);
    return new State();
  }();
  return *s;
}

std::unique_ptr<WorldManage::Layers>& WorldManage::layersSlot() {
  static auto* slot = new std::unique_ptr<Layers>();
  return *slot;
}

WorldManage::Layers& WorldManage::layers() {
  state();  // the reset is added with the first use of either
  auto& slot = layersSlot();
  if (!slot) slot = std::make_unique<Layers>();
  return *slot;
}

const std::shared_ptr<ViewContainer>& WorldManage::game() { return layers().game; }
const std::shared_ptr<ViewContainer>& WorldManage::windows() { return layers().windows; }
const std::shared_ptr<ViewContainer>& WorldManage::effect() { return layers().effect; }
const std::shared_ptr<ViewContainer>& WorldManage::ui() { return layers().ui; }
const std::shared_ptr<ViewContainer>& WorldManage::system() { return layers().system; }

void WorldManage::init() {
  State& s = state();
  if (!s.myWorld) s.myWorld = std::make_shared<pf::DisplayObjectContainer>();
  Layers& l = layers();
  for (const auto* layer : {&l.game, &l.windows, &l.effect, &l.ui, &l.system}) s.myWorld->addChild((*layer)->body());
}

void WorldManage::reset() {
  if (auto& slot = layersSlot()) {
    Layers& l = *slot;
    for (const auto* layer : {&l.game, &l.windows, &l.effect, &l.ui, &l.system}) (*layer)->removeAllChild(true);
    // References returned by game(), windows() and the others point into this slot and dangle from
    // here on.
    slot.reset();
  }
  State& s = state();
  if (s.myWorld && s.myWorld->parent()) s.myWorld->parent()->removeChild(s.myWorld.get());
  // Assigned in place, so a State reference taken earlier stays valid and now reads the defaults,
  // 700 by 500 with no world.
  s = {};
}
