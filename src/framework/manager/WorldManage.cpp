/*
 * Builds the five layer roots together on first access and keeps them until reset(). The accessors
 * return references into the current set, so code that must outlast a reset() has to copy the
 * shared_ptr. A world of the caller's own has to be in myWorld before init(), which otherwise
 * makes one.
 */
#include "framework/manager/WorldManage.h"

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

// A pointer to the owning pointer: reset() empties the inner one, and the outer allocation stays
// for the next set.
std::unique_ptr<WorldManage::Layers>* WorldManage::slot_ = nullptr;

WorldManage::Layers& WorldManage::layers() {
  // Never destroyed at exit: cleaning views up then would reach services already gone.
  if (!slot_) slot_ = new std::unique_ptr<Layers>();
  if (!*slot_) *slot_ = std::make_unique<Layers>();
  return **slot_;
}

const std::shared_ptr<ViewContainer>& WorldManage::game() { return layers().game; }
const std::shared_ptr<ViewContainer>& WorldManage::windows() { return layers().windows; }
const std::shared_ptr<ViewContainer>& WorldManage::effect() { return layers().effect; }
const std::shared_ptr<ViewContainer>& WorldManage::ui() { return layers().ui; }
const std::shared_ptr<ViewContainer>& WorldManage::system() { return layers().system; }

void WorldManage::init() {
  if (!myWorld) myWorld = std::make_shared<pf::DisplayObjectContainer>();
  Layers& l = layers();
  for (const auto* layer : {&l.game, &l.windows, &l.effect, &l.ui, &l.system}) myWorld->addChild((*layer)->body());
}

void WorldManage::reset() {
  // Tested directly, since layers() would build a set here only to tear it down.
  if (slot_ && *slot_) {
    Layers& l = **slot_;
    for (const auto* layer : {&l.game, &l.windows, &l.effect, &l.ui, &l.system}) (*layer)->removeAllChild(true);
    slot_->reset();
  }
  // The parent holds the world too, so clearing myWorld alone would leave it on display.
  if (myWorld && myWorld->parent()) myWorld->parent()->removeChild(myWorld.get());
  myWorld.reset();
  myStage.reset();
  stageWidth = 700;
  stageHeight = 500;
}
