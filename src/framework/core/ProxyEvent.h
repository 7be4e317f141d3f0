#pragma once

#include <string>

class DataProxy;

// An event of the bus: only its name, and the dispatcher that sent it.
class ProxyEvent {
 public:
  ProxyEvent(std::string type, DataProxy* proxy) : type(std::move(type)), proxy(proxy) {}
  std::string type;
  DataProxy* proxy;
};
