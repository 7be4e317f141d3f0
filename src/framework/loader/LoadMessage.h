#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/loader/NextFrameCall.h"

// One text request. The file is read on a later frame; then data holds the text and
// onCompleteFunction runs (or, without one, "load_message_complete" is sent on the bus). A failed read counts in error_num and is reported once through
// onErrorFunction (or "load_message_error"); a failed request never reads again.
class LoadMessage {
 public:
  static inline const std::string LOAD_MESSAGE_COMPLETE = "load_message_complete";
  static inline const std::string LOAD_MESSAGE_ERROR = "load_message_error";

  LoadMessage() = default;
  ~LoadMessage() = default;
  LoadMessage(const LoadMessage&) = delete;
  LoadMessage& operator=(const LoadMessage&) = delete;

  std::optional<std::string> data;
  std::function<void()> onCompleteFunction;
  std::function<void()> onErrorFunction;
  int error_num = 0;

  void setURL(const std::string& path) { url_ = path; }
  const std::string& url() const { return url_; }
  void sendTextString();
  // Drops the callbacks and the request.
  void cleanup();

 private:
  void answer();
  std::string url_;
  NextFrameCall read_;
};
