/*
 * Passes the cancel function on when a connection moves, and runs it from disconnect(), which move
 * assignment also uses to drop the call held before.
 */
#include "platform/time/Connection.h"

#include <utility>

namespace pf {

Connection::Connection(std::weak_ptr<void> service, std::uint64_t id, std::function<void()> cancel)
    : service_(std::move(service)), id_(id), cancel_(std::move(cancel)) {}

Connection::Connection(Connection&& other) noexcept
    : service_(std::move(other.service_)), id_(std::exchange(other.id_, 0)), cancel_(std::move(other.cancel_)) {
  // A moved-from std::function may still hold its target, which would leave `other` looking
  // connected.
  other.cancel_ = nullptr;
}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    disconnect();
    service_ = std::move(other.service_);
    id_ = std::exchange(other.id_, 0);
    cancel_ = std::move(other.cancel_);
    other.cancel_ = nullptr;
  }
  return *this;
}

void Connection::disconnect() {
  // Emptied first: the cancel may destroy whatever owns this connection.
  std::function<void()> cancel = std::move(cancel_);
  cancel_ = nullptr;
  id_ = 0;
  // Read before the reset, after which the pointer would count as expired and nothing would be
  // cancelled.
  bool live = !service_.expired();
  service_.reset();
  if (cancel && live) cancel();
}

}  // namespace pf
