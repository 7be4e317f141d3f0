#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

// Free objects kept by key for reuse (the picture view keeps its loaders here by path).
// A key gets its list at its first getObj; addObj for a key never asked for stores nothing.
// Lists have no limit and are emptied only by a framework reset. Objects are held type-erased: the caller that
// puts an object under a key is the one that takes it back and knows its type.
class ObjectPoolingManage {
 public:
  static std::shared_ptr<void> getObj(const std::string& key);
  static void addObj(const std::string& key, std::shared_ptr<void> obj);
  static std::size_t freeCount(const std::string& key);

 private:
  static std::map<std::string, std::deque<std::shared_ptr<void>>>& pools();
};
