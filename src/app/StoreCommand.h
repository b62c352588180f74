#pragma once
// `store dump`, `store set KEY VALUE` and `store delete KEY`: read and change the save from
// outside the game, for tests and support.
#include <nlohmann/json.hpp>

namespace CLI {
class App;
}
namespace engine {
class KeyValueStore;
}

namespace KorrinMirthbay {

void AddStoreCommand(CLI::App& app);
// Every stored key and value as one JSON object: integers and floats as numbers, strings as
// strings (a float that is not a number reads as null).
nlohmann::json StoreToJson(const engine::KeyValueStore& store);

}  // namespace KorrinMirthbay
