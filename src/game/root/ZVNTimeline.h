#pragma once

#include <functional>
#include <string>

#include "game/root/APITimelineCore.h"

// The game root's start-up on the stage: it becomes the world container holding the five layer
// roots, and once on the stage starts the second timer, registers the mobile platform
// interface and loads the asset libraries "ui2", "level" and "sod" strictly one after another.
// Then onLibrariesLoaded() continues the start-up.
//
// A library that cannot be read stops start-up: startFailed() is called with a message naming
// the file and line, and nothing after it runs.
class ZVNTimeline : public APITimelineCore {
 public:

  // How a start-up that cannot go on is reported; the default prints the message on standard
  // error and ends the run with status 1.
  static inline std::function<void(const std::string& message)> onStartError;

  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 protected:
  // The timeline's own step of construction.
  void constructTimeline();
  void onAddedToStage() override;
  virtual void onLibrariesLoaded() {}
  void startFailed(const std::string& message);

 private:
  std::string failure_;
};
