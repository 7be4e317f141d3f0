#pragma once

#include <string>

class DataProxy;

// An event of the bus: only its name, and the dispatcher that sent it (none for "error").
class ProxyEvent {
 public:
  static inline const std::string ERROR = "error";
  static inline const std::string DATA_UPDATE = "data_update";

  ProxyEvent(std::string type, DataProxy* proxy) : type(std::move(type)), proxy(proxy) {}
  std::string type;
  DataProxy* proxy;
};
