#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace pf {

// An owner's hold on one deferred call (a timer, a frame callback, a listener): destroying or
// disconnecting the connection cancels the call, so the call dies with its owner. The service
// that holds the call is known only weakly: once it has gone (a runtime thrown away), the
// connection does nothing, so an owner may outlive its service. Move-only; a connection that
// is not kept cancels its call at once, so one returned must be kept.
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  // `cancel` is run at most once, and only while `service` still exists.
  Connection(std::weak_ptr<void> service, std::uint64_t id, std::function<void()> cancel);
  ~Connection() { disconnect(); }
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Cancels the call while its service exists; the connection is empty afterwards.
  void disconnect();
  // Whether the connection holds a call and its service still exists (a one-shot call that
  // has already run still counts until it is disconnected).
  bool connected() const { return cancel_ && !service_.expired(); }
  // The service's id of the call; 0 for an empty connection. Ids are unique in the process.
  std::uint64_t id() const { return id_; }

 private:
  std::weak_ptr<void> service_;
  std::uint64_t id_ = 0;
  std::function<void()> cancel_;
};

}  // namespace pf
