/*
 * Writes collect in an overlay and reach the committed map when the outermost transaction ends, or
 * at once when none is open. Reads look in the overlay first, so a transaction sees its own
 * changes. Every set or delete goes through one method that counts down and throws when the count
 * is used up.
 */
#pragma once
// A save whose process is killed after a given number of writes: the write that would be one
// too many throws Killed instead, and what an open transaction had written dies with it. What
// was committed before is the "disk" a next start finds.
#include <map>
#include <optional>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace KorrinMirthbay::testing {

class DyingStore : public engine::KeyValueStore {
public:
  struct Killed {};

  // With 2, two writes succeed and the third throws; with 0 the first one throws. Deletes count as
  // writes.
  explicit DyingStore(int writesBeforeTheKill) : writesLeft(writesBeforeTheKill) {}

  bool HasKey(const std::string& key) const override { return Find(key) != nullptr; }
  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const override { return Get(key, fallback); }
  float GetFloat(const std::string& key, float fallback = 0.0f) const override { return Get(key, fallback); }
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return Get(key, fallback);
  }
  void SetInt(const std::string& key, std::int32_t value) override { Write(key, Value(value)); }
  void SetFloat(const std::string& key, float value) override { Write(key, Value(value)); }
  void SetString(const std::string& key, const std::string& value) override { Write(key, Value(value)); }
  void DeleteKey(const std::string& key) override { Write(key, std::nullopt); }
  // Committed values only: unlike the getters, this leaves out what an open transaction has
  // written.
  std::map<std::string, Value> AllValues() const override { return disk; }
  void BeginTransaction() override { ++depth; }
  // Only the outermost commit applies the changes. At depth 0 it does nothing, so a commit after
  // the kill can't bring back lost writes.
  void CommitTransaction() override {
    if (depth > 0 && --depth == 0) Apply();
  }

  // What a next start reads: the committed values only.
  engine::MemoryStore Disk() const {
    engine::MemoryStore survivor;
    for (const auto& [key, value] : disk) {
      std::visit(
          [&survivor, &key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>)
              survivor.SetInt(key, v);
            else if constexpr (std::is_same_v<T, float>)
              survivor.SetFloat(key, v);
            else
              survivor.SetString(key, v);
          },
          value);
    }
    return survivor;
  }
  bool WasKilled() const { return killed; }

private:
  const Value* Find(const std::string& key) const {
    // An overlay entry without a value is a pending delete: it hides the committed value, and the
    // key reads as missing.
    if (auto it = open.find(key); it != open.end()) return it->second ? &*it->second : nullptr;
    auto it = disk.find(key);
    return it == disk.end() ? nullptr : &it->second;
  }
  template <class T>
  T Get(const std::string& key, const T& fallback) const {
    const Value* value = Find(key);
    // A value held under another type gives the fallback, with no conversion.
    const T* held = value ? std::get_if<T>(value) : nullptr;
    return held ? *held : fallback;
  }
  void Write(const std::string& key, std::optional<Value> value) {
    // Once killed, the test stops before the countdown, and every later write throws as well.
    if (killed || writesLeft-- <= 0) {
      killed = true;
      open.clear();
      depth = 0;
      throw Killed{};
    }
    open[key] = std::move(value);
    if (depth == 0) Apply();
  }
  void Apply() {
    for (auto& [key, value] : open) {
      if (value)
        disk[key] = *value;
      else
        disk.erase(key);
    }
    open.clear();
  }

  int writesLeft;
  int depth = 0;
  bool killed = false;
  std::map<std::string, Value> disk;
  // Changes not yet committed; nullopt marks a key to erase.
  std::map<std::string, std::optional<Value>> open;
};

}  // namespace KorrinMirthbay::testing
