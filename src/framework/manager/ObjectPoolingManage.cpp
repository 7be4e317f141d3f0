/*
 * Lends objects first in, first out: getObj takes from the front of a key's list and addObj
 * appends to its back.
 */
#include "framework/manager/ObjectPoolingManage.h"

#include "framework/FrameworkReset.h"
#include "framework/ResetValue.h"

std::map<std::string, std::deque<std::shared_ptr<void>>>& ObjectPoolingManage::pools() {
  static ResetValue<std::map<std::string, std::deque<std::shared_ptr<void>>>> p(FrameworkReset::list());
  return p.get();
}

std::shared_ptr<void> ObjectPoolingManage::getObj(const std::string& key) {
  // operator[] makes the empty list on a first request, which is what lets addObj store under this
  // key later.
  auto& list = pools()[key];
  if (list.empty()) return nullptr;
  std::shared_ptr<void> obj = std::move(list.front());
  list.pop_front();
  return obj;
}

void ObjectPoolingManage::addObj(const std::string& key, std::shared_ptr<void> obj) {
  auto it = pools().find(key);
  if (it == pools().end() || !obj) return;
  it->second.push_back(std::move(obj));
}

std::size_t ObjectPoolingManage::freeCount(const std::string& key) {
  // Looked up with find, so counting does not open a pool for the key.
  auto it = pools().find(key);
  return it == pools().end() ? 0 : it->second.size();
}

