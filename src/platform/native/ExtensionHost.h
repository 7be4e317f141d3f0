#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/native/DesktopExtensionCodes.h"
#include "platform/native/DesktopExtensionSettings.h"
#include "platform/native/ExtensionContext.h"

namespace pf {

class AdvertLook;
class Timers;
class DesktopExtension;

// Opens native extensions by identifier and delivers their status events on the game thread,
// between frames (deliver() is a step of the frame), in the order they were reported. On the
// desktop there are no native extensions: one that the game names with standIn() is simulated by
// DesktopExtension, whose rewarded advert the game's advert look shows.
class ExtensionHost {
 public:
  explicit ExtensionHost(Timers& timers);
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

  // The rewarded advert that runs, answered at once: `completed` true watches it to its end,
  // false leaves it. False when none runs.
  bool advertShowing() const;
  bool answerAdvert(bool completed);
  // How the stand-in's rewarded advert shows (none: it runs unseen).
  void setAdvertLook(std::shared_ptr<AdvertLook> look) { advertLook_ = std::move(look); }
  std::shared_ptr<AdvertLook> advertLook() const { return advertLook_; }

  DesktopExtensionSettings& settings() { return settings_; }
  Timers& timers() { return timers_; }

 private:
  friend class ExtensionContext;
  struct Queued {
    ExtensionContext* context;
    NativeStatus status;
  };
  void enqueue(ExtensionContext* context, NativeStatus status);

  Timers& timers_;
  DesktopExtensionSettings settings_;
  std::map<std::string, DesktopExtensionCodes> standIns_;
  std::map<std::string, std::unique_ptr<ExtensionContext>> contexts_;
  DesktopExtension* desktop_ = nullptr;
  std::shared_ptr<AdvertLook> advertLook_;
  std::deque<Queued> queue_;
};

}  // namespace pf
