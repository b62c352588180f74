/*
 * Registers the store subcommands and runs them against the save database. Each callback limits
 * terminal logging to errors, calls Dump, Set or Delete, and turns a non-zero result into a
 * CLI::RuntimeError that carries the exit code. All three open the save through OpenSave, and Set
 * also settles the value's kind with KindFor before it parses and writes. One StoreOptions is
 * shared by the parser, which fills it, and the callbacks, which read it.
 */
#include "app/StoreCommand.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/NumberText.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"

namespace KorrinMirthbay {

namespace {

// An empty DataDir selects the default folder, and an empty Type leaves the choice to KindFor.
struct StoreOptions {
  std::string DataDir;
  std::string Key;
  std::string Value;
  std::string Type;
};

// Returns null, with the reason already on stderr, when the store is not persistent; the callers
// turn that into exit code 1.
std::unique_ptr<engine::SqliteStore> OpenSave(const StoreOptions& options) {
  std::string dir = options.DataDir.empty() ? engine::DefaultDataDirectory() : options.DataDir;
  std::error_code ec;
  // The error_code overload reports a failure without throwing a filesystem error; whether the
  // save is usable is decided by IsPersistent below.
  std::filesystem::create_directories(dir, ec);
  auto store = std::make_unique<engine::SqliteStore>((std::filesystem::path(dir) / "mirthbay.db").string());
  if (!store->IsPersistent()) {
    std::cerr << "mirthbay store: the save in " << dir << " cannot be opened\n";
    return nullptr;
  }
  return store;
}

// Accepts text only when stoll consumes all of it and the result fits 32 bits: "12" gives 12,
// while "12a" and "2147483648" give nothing. stoll throws on text without a number, such as an
// empty string, and on values beyond long long, hence the catch.
std::optional<std::int32_t> ParseInt(const std::string& text) {
  try {
    std::size_t used = 0;
    long long value = std::stoll(text, &used);
    if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Without --type a key keeps the kind it has; a new key is an integer, a float or a string
// by the look of the value.
std::string KindFor(const engine::KeyValueStore& store, const StoreOptions& options) {
  if (!options.Type.empty()) return options.Type;
  auto all = store.AllValues();
  auto it = all.find(options.Key);
  if (it != all.end()) {
    if (std::holds_alternative<std::int32_t>(it->second)) return "int";
    if (std::holds_alternative<float>(it->second)) return "float";
    return "string";
  }
  // The integer test comes first, so "7" becomes an int; a whole number beyond 32 bits falls
  // through to the float test.
  if (ParseInt(options.Value)) return "int";
  if (ParseFiniteFloat(options.Value)) return "float";
  return "string";
}

int Dump(const StoreOptions& options) {
  auto store = OpenSave(options);
  if (!store) return 1;
  std::cout << StoreToJson(*store).dump() << "\n";
  return 0;
}

// Returns 0 when stored, 1 when the save cannot be opened or written, and 2 when the value does
// not parse as the chosen kind. The kind is settled first, so setting an existing int key to "abc"
// without a type fails with 2 instead of turning the key into a string.
int Set(const StoreOptions& options) {
  auto store = OpenSave(options);
  if (!store) return 1;
  const std::string kind = KindFor(*store, options);
  if (kind == "int") {
    auto v = ParseInt(options.Value);
    if (!v) {
      std::cerr << "mirthbay store: \"" << options.Value << "\" is not a 32-bit integer\n";
      return 2;
    }
    store->SetInt(options.Key, *v);
  } else if (kind == "float") {
    auto v = ParseFiniteFloat(options.Value);
    if (!v) {
      std::cerr << "mirthbay store: \"" << options.Value << "\" is not a number\n";
      return 2;
    }
    store->SetFloat(options.Key, *v);
  } else {
    store->SetString(options.Key, options.Value);
  }
  // The outcome of the write is read from the store's failure counter, so this check must come
  // after the setters.
  if (store->FailedWrites() > 0) {
    std::cerr << "mirthbay store: \"" << options.Key << "\" could not be saved\n";
    return 1;
  }
  return 0;
}

int Delete(const StoreOptions& options) {
  auto store = OpenSave(options);
  if (!store) return 1;
  // The key is not looked up first; past a successful open, only a failed write makes the command
  // return 1.
  store->DeleteKey(options.Key);
  if (store->FailedWrites() > 0) {
    std::cerr << "mirthbay store: \"" << options.Key << "\" could not be deleted\n";
    return 1;
  }
  return 0;
}

void AddDataDir(CLI::App& command, StoreOptions& options) {
  command.add_option("--data-dir", options.DataDir, "Folder of the save database (default: the XDG data directory)");
}

}  // namespace

nlohmann::json StoreToJson(const engine::KeyValueStore& store) {
  // Starting from an explicit object makes an empty store print as {} rather than null.
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : store.AllValues()) {
    if (auto* i = std::get_if<std::int32_t>(&value)) {
      out[key] = *i;
    } else if (auto* f = std::get_if<float>(&value)) {
      // JSON has no NaN or infinity, so those become null. Widening to double keeps the float's
      // exact value, so a stored 0.1f prints as 0.10000000149011612.
      out[key] = std::isfinite(*f) ? nlohmann::json(static_cast<double>(*f)) : nlohmann::json(nullptr);
    } else {
      out[key] = std::get<std::string>(value);
    }
  }
  return out;
}

void AddStoreCommand(CLI::App& app) {
  // Shared ownership, because parsing happens after this function has returned: the copies held by
  // the callbacks keep alive the strings that the options are bound to.
  auto options = std::make_shared<StoreOptions>();
  CLI::App* store = app.add_subcommand("store", "Read and change the save");
  store->require_subcommand(1);
  CLI::App* dump = store->add_subcommand("dump", "Print every stored key and value as one JSON object");
  AddDataDir(*dump, *options);
  dump->callback([options] {
    engine::Log::SetMinimumTerminalLevel(engine::LogLevel::Error);
    // Throwing is how a callback hands its exit status to CLI11's parse handling; a normal return
    // would let the program end with 0.
    if (int code = Dump(*options); code != 0) throw CLI::RuntimeError(code);
  });
  CLI::App* set = store->add_subcommand("set", "Store VALUE under KEY");
  set->add_option("KEY", options->Key, "The key")->required();
  set->add_option("VALUE", options->Value, "The value")->required();
  set->add_option("--type", options->Type, "int, float or string (default: the key's kind, else by the value's look)")
      ->check(CLI::IsMember({"int", "float", "string"}));
  AddDataDir(*set, *options);
  set->callback([options] {
    engine::Log::SetMinimumTerminalLevel(engine::LogLevel::Error);
    if (int code = Set(*options); code != 0) throw CLI::RuntimeError(code);
  });
  CLI::App* del = store->add_subcommand("delete", "Remove KEY from the save");
  del->add_option("KEY", options->Key, "The key")->required();
  AddDataDir(*del, *options);
  del->callback([options] {
    engine::Log::SetMinimumTerminalLevel(engine::LogLevel::Error);
    if (int code = Delete(*options); code != 0) throw CLI::RuntimeError(code);
  });
}

}  // namespace KorrinMirthbay
