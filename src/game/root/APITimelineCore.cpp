#include "game/root/APITimelineCore.h"

APITimelineCore::~APITimelineCore() = default;

void APITimelineCore::listenForStage() {
  if (stageListener_ != 0 || addedToStage_) return;
  // Every object under a container that reaches the stage hears it; the root reacts once.
  stageListener_ = addListener(pf::DisplayEventType::AddedToStage, [this](pf::DisplayEvent&) { reachStage(); });
  if (onStage()) reachStage();
}

void APITimelineCore::reachStage() {
  if (addedToStage_) return;
  addedToStage_ = true;
  onAddedToStage();
}
