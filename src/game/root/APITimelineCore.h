#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"

// The base of a game root: a display container that is told once when it reaches the stage.
// A root is built in two steps, make_shared and then construct(), because its start-up needs
// a shared pointer to itself.
class APITimelineCore : public pf::DisplayObjectContainer {
 public:
  APITimelineCore() = default;
  ~APITimelineCore() override;

  bool addedToStage() const { return addedToStage_; }

 protected:
  // Registers for the moment the root is added to the stage (at once when it is on it).
  void listenForStage();
  virtual void onAddedToStage() {}

 private:
  void reachStage();
  pf::ListenerId stageListener_ = 0;
  bool addedToStage_ = false;
};
