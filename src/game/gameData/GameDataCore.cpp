/*
 * Moves a record's fields to and from JSON by passing two different visitors through the same
 * bindFields() list. The loader looks up each name, checks type and range, and leaves the field
 * alone when the value does not fit, counting it in the record's skipped_. The saver writes each
 * field under its name. A field added to bindFields() is therefore both loaded and saved.
 */
#include "game/gameData/GameDataCore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using nlohmann::json;

std::optional<int> toInt(const json& v) {
  if (!v.is_number()) return std::nullopt;
  if (v.is_number_integer()) {
    // The library counts unsigned numbers as integers too, so they are told apart first; a huge
    // one read as signed 64-bit could turn negative and pass the range test.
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
  // Written as a negated range test so that NaN, which fails every comparison, is refused as well.
  // The check must come before the cast, which is undefined out of range.
  if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(d);
}

}  // namespace

// Copies the saved fields into the record it loads, counting the values it could not use.
class GameDataCoreLoader final : public GameDataCore::FieldBinder {
 public:
  GameDataCoreLoader(const json& saved, GameDataCore& record) : saved_(saved), record_(record) {}
  void field(const char* name, int& value, int min, int max) override {
    if (const json* v = find(name)) {
      auto i = toInt(*v);
      // The range applies after the cut toward zero: with a minimum of 1, a saved 0.5 becomes 0
      // and is skipped, while 1.9 loads as 1.
      if (i && *i >= min && *i <= max) value = *i;
      else skip();
    }
  }
  void field(const char* name, double& value) override {
    if (const json* v = find(name)) {
      if (v->is_number()) value = v->get<double>();
      else skip();
    }
  }
  void field(const char* name, bool& value) override {
    if (const json* v = find(name)) {
      if (v->is_boolean()) value = v->get<bool>();
      else skip();
    }
  }
  void field(const char* name, std::string& value) override {
    if (const json* v = find(name)) {
      if (v->is_string()) value = v->get<std::string>();
      else skip();
    }
  }
  // An entry that is not a whole number in range is an absent entry; null is one already.
  void field(const char* name, SparseIntList& value) override {
    const json* v = find(name);
    if (!v) return;
    if (!v->is_array()) {
      skip();
      return;
    }
    SparseIntList list;
    list.reserve(v->size());
    for (const auto& entry : *v) {
      // A bad entry still takes its place, so later ones keep their index: [4, "x", 7] loads as 4,
      // absent, 7 and counts one skipped value.
      list.push_back(toInt(entry));
      if (!list.back() && !entry.is_null()) skip();
    }
    value = std::move(list);
  }

 private:
  const json* find(const char* name) const {
    auto it = saved_.find(name);
    return it == saved_.end() ? nullptr : &*it;
  }
  void skip() { ++record_.skipped_; }
  const json& saved_;
  GameDataCore& record_;
};

namespace {

class Saver final : public GameDataCore::FieldBinder {
 public:
  explicit Saver(json& out) : out_(out) {}
  void field(const char* name, int& value, int, int) override { out_[name] = value; }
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
  // Each load starts the count afresh. A subclass must call this before loading its lists of
  // records, or their skipped values would be wiped from the count.
  skipped_ = 0;
  if (!saved.is_object()) {
    ++skipped_;
    return;
  }
  GameDataCoreLoader loader(saved, *this);
  bindFields(loader);
}

int GameDataCore::addSaturated(int value, int amount) {
  // Summed in 64 bits, where two ints cannot overflow, then cut to the int range.
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

nlohmann::json GameDataCore::toJson() const {
  nlohmann::json out = nlohmann::json::object();
  Saver saver(out);
  bindForSave(saver);
  return out;
}
