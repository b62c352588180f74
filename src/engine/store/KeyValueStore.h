#pragma once
// The persistent key-value store of 32-bit integers, floats and strings. Absent keys read
// as the given default. Every set is durable by the time it returns, unless it is made inside a
// transaction: writes that belong together are made between BeginTransaction and
// CommitTransaction and reach the save in one commit, so a kill leaves all of them or none.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
public:
  using Value = std::variant<std::int32_t, float, std::string>;

  virtual ~KeyValueStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Every stored key with its value, in key order: for inspecting a save and for support.
  virtual std::map<std::string, Value> AllValues() const = 0;
  // Transactions nest; only the outermost commit writes. Reads in between see the new values.
  virtual void BeginTransaction() {}
  virtual void CommitTransaction() {}
};

// Holds a transaction of one store for a scope: the writes of the scope are committed together.
class StoreTransaction {
public:
  explicit StoreTransaction(KeyValueStore& transactionStore) : store(transactionStore) { store.BeginTransaction(); }
  ~StoreTransaction() { store.CommitTransaction(); }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
  KeyValueStore& store;
};

// Values kept in memory only: for tests and for runs that must not touch the player's save.
class MemoryStore : public KeyValueStore {
public:
  bool HasKey(const std::string& key) const override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  void SetFloat(const std::string& key, float value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  std::map<std::string, Value> AllValues() const override { return values; }

  const std::map<std::string, Value>& Values() const { return values; }

private:
  std::map<std::string, Value> values;
};

}  // namespace engine
