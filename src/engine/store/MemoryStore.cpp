/*
 * Keeps values in a map of variants, one kind per key. Reads never convert: a key holding another
 * kind gives the default, just as an absent key does. Transactions keep the base class's empty
 * hooks, so each write takes effect at once.
 */
#include "engine/store/KeyValueStore.h"

namespace engine {

bool MemoryStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

std::int32_t MemoryStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  // After SetFloat("coins", 3), GetInt("coins", 7) returns 7, although HasKey is true.
  if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return defaultValue;
}

// The new value's kind replaces whatever kind the key held.
void MemoryStore::SetInt(const std::string& key, std::int32_t value) { values[key] = value; }

float MemoryStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

void MemoryStore::SetFloat(const std::string& key, float value) { values[key] = value; }

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) { values[key] = value; }

// Erasing an absent key does nothing.
void MemoryStore::DeleteKey(const std::string& key) { values.erase(key); }

}  // namespace engine
