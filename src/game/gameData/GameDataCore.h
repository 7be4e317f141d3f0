#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A list of whole numbers by index in which an entry may be absent (saved as null); an absent
// entry counts as 0 where a number is read.
using SparseIntList = std::vector<std::optional<int>>;

// The shared base of every saved or table-backed record: the record's number `id` and the
// field-by-field copy from and to a saved record (a JSON object of the fields by name).
//
// A record lists its fields once, in bindFields(); the same list serves loading and saving.
// Loading copies each saved field that the record has, one at a time; a field the record does
// not have is skipped and the copy goes on. A saved value that cannot be used (a text where a
// number belongs, a list where a record belongs, a number outside the field's range) is skipped
// too, the field keeps what it held, and loadedWhole() tells afterwards that something was left
// behind. A number stored into an integer field is cut toward zero.
class GameDataCore {
 public:
  int id = 0;

  GameDataCore() = default;
  virtual ~GameDataCore() = default;
  GameDataCore(const GameDataCore&) = default;
  GameDataCore& operator=(const GameDataCore&) = default;

  virtual void loadData(const nlohmann::json& saved);
  // The record as saved: an object of its fields by name.
  virtual nlohmann::json toJson() const;
  // Whether the last loadData() used every saved value the record has a field for, in nested
  // records too.
  bool loadedWhole() const { return skipped_ == 0; }

  // A counter of a saved record grown by `amount`: the sum stops at the integer range instead of
  // wrapping, so a value saved at the limit stays there.
  static int addSaturated(int value, int amount);

  // Grows `list` with absent entries to at least `size`, then gives every absent entry the
  // fresh record make(index).
  template <class T, class Make>
  static void fillMissing(std::vector<std::shared_ptr<T>>& list, std::size_t size, Make make) {
    if (list.size() < size) list.resize(size);
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!list[i]) list[i] = make(static_cast<int>(i));
  }

  // The saved form of a list of records: each record's toJson(), absent entries as null.
  template <class T>
  static nlohmann::json arrayToJson(const std::vector<std::shared_ptr<T>>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& record : list) out.push_back(record ? record->toJson() : nlohmann::json());
    return out;
  }

  // Visits the record's plain fields by name; loading and saving both go through it. A whole
  // number may name the range of values the record can hold; a saved value outside it is not
  // loaded.
  class FieldBinder {
   public:
    virtual ~FieldBinder() = default;
    virtual void field(const char* name, int& value, int min = std::numeric_limits<int>::min(),
                       int max = std::numeric_limits<int>::max()) = 0;
    virtual void field(const char* name, double& value) = 0;
    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
    virtual void field(const char* name, SparseIntList& value) = 0;
  };

 protected:
  // Lists the record's plain fields; a subclass calls its base's bindFields first.
  virtual void bindFields(FieldBinder& b);

  // Saving reads the fields through the same list; the saver never writes to them.
  void bindForSave(FieldBinder& b) const { const_cast<GameDataCore*>(this)->bindFields(b); }

  // Builds the list `field` anew from the saved list `saved[name]`: one record of type T per
  // saved entry, in order, filled by T's own loadData; a null entry gives an absent entry, so
  // every entry keeps its index. A missing value leaves `field` as it is. What cannot be a list
  // or a record (a list that is not one, an entry that is neither a record nor null, entries
  // beyond `limit`) is skipped like any unusable value.
  template <class T>
  void loadArrayClassData(std::vector<std::shared_ptr<T>>& field, const std::string& name,
                          const nlohmann::json& saved, std::size_t limit = SIZE_MAX) {
    if (!saved.is_object()) return;
    auto it = saved.find(name);
    if (it == saved.end()) return;
    if (!it->is_array()) {
      ++skipped_;
      return;
    }
    std::vector<std::shared_ptr<T>> list;
    list.reserve(it->size());
    for (const auto& entry : *it) {
      if (list.size() == limit) {
        ++skipped_;
        break;
      }
      if (entry.is_object()) {
        auto record = std::make_shared<T>();
        record->loadData(entry);
        if (!record->loadedWhole()) ++skipped_;
        list.push_back(std::move(record));
      } else {
        if (!entry.is_null()) ++skipped_;
        list.push_back(nullptr);
      }
    }
    field = std::move(list);
  }

 private:
  friend class GameDataCoreLoader;
  int skipped_ = 0;  // saved values that the last loadData() could not use
};
