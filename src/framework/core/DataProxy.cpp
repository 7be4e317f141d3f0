/*
 * Holds a data value and tells keyed subscribers, grouped by event type, when something happens.
 * sendEvent() stores the payload first and then dispatches, so handlers receive a pointer to the
 * proxy rather than the payload itself. Handlers may subscribe or unsubscribe while an event is
 * being delivered. The ProxyEventListener methods use the same subscriber lists but also remember
 * each pair, so that one call can remove them together.
 */
#include "framework/core/DataProxy.h"

#include <algorithm>
#include <cstdint>

#include "framework/FrameworkReset.h"

// Types must match exactly: zero, false, null and empty strings count as empty, while an unlisted
// type, such as a short holding 0, counts as a real payload.
bool DataProxy::isEmptyPayload(const std::any& v) {
  if (!v.has_value()) return true;
  const auto& t = v.type();
  if (t == typeid(bool)) return !std::any_cast<bool>(v);
  if (t == typeid(int)) return std::any_cast<int>(v) == 0;
  if (t == typeid(long)) return std::any_cast<long>(v) == 0;
  if (t == typeid(std::int64_t)) return std::any_cast<std::int64_t>(v) == 0;
  if (t == typeid(unsigned)) return std::any_cast<unsigned>(v) == 0;
  if (t == typeid(long long)) return std::any_cast<long long>(v) == 0;
  if (t == typeid(unsigned long)) return std::any_cast<unsigned long>(v) == 0;
  if (t == typeid(double)) return std::any_cast<double>(v) == 0;
  if (t == typeid(float)) return std::any_cast<float>(v) == 0;
  if (t == typeid(std::string)) return std::any_cast<std::string>(v).empty();
  if (t == typeid(const char*)) {
    const char* s = std::any_cast<const char*>(v);
    return s == nullptr || *s == '\0';
  }
  if (t == typeid(std::nullptr_t)) return true;
  return false;
}

void DataProxy::sendEvent(const std::string& type, std::any payload) {
  // An empty payload leaves the earlier data in place: after sending 5, sending 0 still notifies,
  // but handlers find 5.
  if (!isEmptyPayload(payload)) data = std::move(payload);
  dispatch(ProxyEvent(type, this));
}

void DataProxy::dispatch(const ProxyEvent& event) {
  auto it = subscribers_.find(event.type);
  if (it == subscribers_.end()) return;
  // Subscribers added during the dispatch wait for the next one; removed ones are skipped.
  std::vector<Entry> snapshot = it->second;
  for (const Entry& e : snapshot) {
    // Looked up afresh each turn, since a handler may have erased this type's list.
    auto now = subscribers_.find(event.type);
    if (now == subscribers_.end()) break;
    // Compares the handler object, not the key: a key removed and subscribed again mid-dispatch
    // has a new handler, which waits for the next event.
    bool still = std::any_of(now->second.begin(), now->second.end(),
                             [&](const Entry& x) { return x.fn == e.fn; });
    if (still) (*e.fn)(event);
  }
}

DataProxy& DataProxy::lasting() {
  // Not deleted here, so the pointer held by the reset stays valid however often the list runs.
  auto* proxy = new DataProxy();
  FrameworkReset::list().add([proxy] { proxy->cleanup(); });
  return *proxy;
}

// Unlike the other events here, this one carries a null proxy.
void DataProxy::error() { dispatch(ProxyEvent(ProxyEvent::ERROR, nullptr)); }
void DataProxy::update() { dispatch(ProxyEvent(ProxyEvent::DATA_UPDATE, this)); }

void DataProxy::subscribe(const std::string& type, const void* key, Handler fn) {
  auto& list = subscribers_[type];
  // The first handler for a key wins; a repeated subscription is ignored, not replaced.
  for (const Entry& e : list)
    if (e.key == key) return;
  list.push_back({key, std::make_shared<Handler>(std::move(fn))});
}

void DataProxy::unsubscribe(const std::string& type, const void* key) {
  auto it = subscribers_.find(type);
  if (it == subscribers_.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; }), list.end());
  if (list.empty()) subscribers_.erase(it);
}

bool DataProxy::hasSubscriber(const std::string& type, const void* key) const {
  auto it = subscribers_.find(type);
  if (it == subscribers_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const Entry& e) { return e.key == key; });
}

std::size_t DataProxy::subscriberCount(const std::string& type) const {
  auto it = subscribers_.find(type);
  return it == subscribers_.end() ? 0 : it->second.size();
}

void DataProxy::addProxyEventListener(const std::string& type, const void* key, Handler fn) {
  subscribe(type, key, std::move(fn));
  remembered_.emplace_back(type, key);
}

void DataProxy::removeProxyEventListener(const std::string& type, const void* key) { unsubscribe(type, key); }

void DataProxy::removeAllProxyEventListener() {
  // Pairs already unsubscribed are still remembered, which does no harm because unsubscribe()
  // ignores absent ones.
  for (auto& [type, key] : remembered_) unsubscribe(type, key);
  remembered_.clear();
}
