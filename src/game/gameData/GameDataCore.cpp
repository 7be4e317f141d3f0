#include "game/gameData/GameDataCore.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using nlohmann::json;

std::optional<int> toInt(const json& v) {
  if (!v.is_number()) return std::nullopt;
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(u);
    }
    auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
  }
  double d = std::trunc(v.get<double>());
  if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(d);
}

class Loader final : public GameDataCore::FieldBinder {
 public:
  explicit Loader(const json& saved) : saved_(saved) {}
  void field(const char* name, int& value) override {
    if (const json* v = find(name)) {
      if (auto i = toInt(*v)) value = *i;
    }
  }
  void field(const char* name, double& value) override {
    if (const json* v = find(name); v && v->is_number()) value = v->get<double>();
  }
  void field(const char* name, bool& value) override {
    if (const json* v = find(name); v && v->is_boolean()) value = v->get<bool>();
  }
  void field(const char* name, std::string& value) override {
    if (const json* v = find(name); v && v->is_string()) value = v->get<std::string>();
  }
  void field(const char* name, SparseIntList& value) override {
    const json* v = find(name);
    if (!v || !v->is_array()) return;
    SparseIntList list;
    list.reserve(v->size());
    for (const auto& entry : *v) list.push_back(toInt(entry));
    value = std::move(list);
  }

 private:
  const json* find(const char* name) const {
    auto it = saved_.find(name);
    return it == saved_.end() ? nullptr : &*it;
  }
  const json& saved_;
};

class Saver final : public GameDataCore::FieldBinder {
 public:
  explicit Saver(json& out) : out_(out) {}
  void field(const char* name, int& value) override { out_[name] = value; }
  void field(const char* name, double& value) override { out_[name] = value; }
  void field(const char* name, bool& value) override { out_[name] = value; }
  void field(const char* name, std::string& value) override { out_[name] = value; }
  void field(const char* name, SparseIntList& value) override {
    json list = json::array();
    for (const auto& entry : value) list.push_back(entry ? json(*entry) : json());
    out_[name] = std::move(list);
  }

 private:
  json& out_;
};

}  // namespace

void GameDataCore::bindFields(FieldBinder& b) { b.field("id", id); }

void GameDataCore::loadData(const nlohmann::json& saved) {
  if (!saved.is_object()) return;
  Loader loader(saved);
  bindFields(loader);
}

nlohmann::json GameDataCore::toJson() const {
  nlohmann::json out = nlohmann::json::object();
  Saver saver(out);
  bindForSave(saver);
  return out;
}
