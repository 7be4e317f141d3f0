#include "platform/native/ExtensionHost.h"

#include "platform/native/DesktopExtension.h"

namespace pf {

ExtensionHost::ExtensionHost(Timers& timers) : timers_(timers) {}

// Extensions go first: their cleanup cancels timers and closes their advert's look.
ExtensionHost::~ExtensionHost() {
  queue_.clear();
  desktop_ = nullptr;
  contexts_.clear();
}

void ExtensionHost::standIn(const std::string& id, DesktopExtensionCodes codes) { standIns_[id] = std::move(codes); }

// The context type selects a variant of an extension on some devices; the desktop extension
// has only one, so it is not looked at.
ExtensionContext* ExtensionHost::open(const std::string& id, const std::string& /*contextType*/) {
  if (auto it = contexts_.find(id); it != contexts_.end()) return it->second.get();
  auto codes = standIns_.find(id);
  if (codes == standIns_.end()) return nullptr;
  auto desktop = std::make_unique<DesktopExtension>(*this, codes->second);
  desktop_ = desktop.get();
  return contexts_.emplace(id, std::move(desktop)).first->second.get();
}

void ExtensionHost::deliver() {
  for (std::size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
    Queued next = std::move(queue_.front());
    queue_.pop_front();
    if (next.context->listener_) {
      // A copy: the listener may replace itself while it runs.
      auto listener = next.context->listener_;
      listener(next.status);
    }
  }
}

bool ExtensionHost::advertShowing() const { return desktop_ && desktop_->showing(); }

bool ExtensionHost::answerAdvert(bool completed) { return desktop_ && desktop_->answer(completed); }

void ExtensionHost::enqueue(ExtensionContext* context, NativeStatus status) {
  queue_.push_back({context, std::move(status)});
}

}  // namespace pf
