#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/native/DesktopExtensionCodes.h"
#include "platform/native/DesktopExtensionSettings.h"
#include "platform/native/ExtensionContext.h"

namespace pf {

class Timers;
class Stage;
class DesktopExtension;

// Opens native extensions by identifier and delivers their status events on the game thread,
// between frames (deliver() is a step of the frame), in the order they were reported. On the
// desktop there are no native extensions: one that the game names with standIn() is simulated by
// DesktopExtension, which draws its adverts in the stage's overlay.
class ExtensionHost {
 public:
  ExtensionHost(Timers& timers, Stage& stage);
  ~ExtensionHost();
  ExtensionHost(const ExtensionHost&) = delete;
  ExtensionHost& operator=(const ExtensionHost&) = delete;

  // From now on DesktopExtension answers for the extension `id`, in its words. An extension
  // that is open already stays as it is.
  void standIn(const std::string& id, DesktopExtensionCodes codes);
  // The extension under `id`, opened once and kept for the life of the host; null for an
  // identifier nobody provides.
  ExtensionContext* open(const std::string& id, const std::string& contextType = "");
  // Delivers every status event queued before this call, in order. Events reported while
  // delivering wait for the next delivery.
  void deliver();
  std::size_t queued() const { return queue_.size(); }

  // The rewarded advert or interstitial that is showing, answered at once: `completed` true
  // watches the rewarded advert to its end, false closes it. False when no advert shows.
  bool advertShowing() const;
  bool answerAdvert(bool completed);

  DesktopExtensionSettings& settings() { return settings_; }
  Timers& timers() { return timers_; }
  Stage& stage() { return stage_; }

 private:
  friend class ExtensionContext;
  struct Queued {
    ExtensionContext* context;
    NativeStatus status;
  };
  void enqueue(ExtensionContext* context, NativeStatus status);

  Timers& timers_;
  Stage& stage_;
  DesktopExtensionSettings settings_;
  std::map<std::string, DesktopExtensionCodes> standIns_;
  std::map<std::string, std::unique_ptr<ExtensionContext>> contexts_;
  DesktopExtension* desktop_ = nullptr;
  std::deque<Queued> queue_;
};

}  // namespace pf
