/*
 * Checks that gameplay components report the references they were not given. Each row adds one
 * component to a bare object, wires at most one collaborator and returns the names the component
 * says it lacks. The shared test compares that list with the expected one and, where the row has a
 * warning, steps the engine so the component starts and logs it. Compile-time checks beside it
 * keep the screen's input lock readable but not writable from outside.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "play/GameScreen.h"
#include "play/GameScroll.h"
#include "play/InputDetector.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"

namespace KorrinMirthbay {
namespace {

// Only the screen locks and unlocks its input; the others read the lock.
static_assert(!std::is_assignable_v<decltype((std::declval<GameScreen&>().IsInputLocked)), bool>);
// Pairs with the check above: the lock must refuse assignment yet still read as a plain bool, so
// code that tests it keeps compiling.
static_assert(std::is_convertible_v<decltype((std::declval<GameScreen&>().IsInputLocked)), bool>);

// Each component wired with a single collaborator: it names the others, in field order, and says
// so in the log when it starts.
struct WiringCase {
  // Also becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  // Adds the component to object, wired with only the collaborator given, and returns what it misses.
  std::function<std::vector<std::string>(engine::GameObject& object, engine::RectTransform& pivot)> wireOne;
  // Compared as a whole vector, so the order counts as well as the names. Adding or moving a
  // reference in a component means updating its row.
  std::vector<std::string> missing;
  // May name fewer references than the list above: Shooter misses five, but its warning text has
  // three.
  const char* warning;  // nullptr: the component is not started here
};

class WiringTest : public ::testing::TestWithParam<WiringCase> {};

// The engine exists before any object is created, and the log sink is in place before the step
// that starts the component, so the warning is captured.
TEST_P(WiringTest, AComponentNamesTheCollaboratorsTheSceneForgot) {
  const WiringCase& c = GetParam();
  engine::Engine engine;
  engine::CaptureSink log;
  engine::GameObject* object = engine::GameObject::Create("Wired");
  auto& pivot = engine::GameObject::Create("Pivot")->AddComponent<engine::RectTransform>();
  EXPECT_EQ(c.wireOne(*object, pivot), c.missing);
  // Leaving before the step keeps a component without a warning from ever starting.
  if (!c.warning) return;
  engine.Step(0.02f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
}

INSTANTIATE_TEST_SUITE_P(
    Components, WiringTest,
    ::testing::Values(WiringCase{"Shooter",
                                 [](engine::GameObject& object, engine::RectTransform& pivot) {
                                   auto& shooter = object.AddComponent<Shooter>();
                                   // Fields left out of the designated initializer keep their
                                   // defaults, so everything but the pivot counts as missing. The
                                   // pivot's absence from the expected list shows that a wired
                                   // reference is not reported.
                                   shooter.Wire({.PrimaryBubblePivot = &pivot});
                                   return shooter.MissingReferences();
                                 },
                                 {"GameScreen", "PlayerBubbles", "PartilceEffects", "ShootParticles1",
                                  "ShootParticles2"},
                                 "Shooter started without GameScreen, PlayerBubbles, PartilceEffects"},
                      WiringCase{"PlayerBubbles",
                                 [](engine::GameObject& object, engine::RectTransform& pivot) {
                                   auto& hand = object.AddComponent<PlayerBubbles>();
                                   // Only the secondary pivot is given, so PrimaryBubblePivot
                                   // still appears among the fifteen missing names.
                                   hand.Wire({.SecondaryBubblePivot = &pivot});
                                   return hand.MissingReferences();
                                 },
                                 {"GameConfig", "GameScreen", "GameLogic", "BubblePool", "BubbleFactory", "Shooter",
                                  "EnergyOrb", "EnergyOrbFill", "EnergyOrbParticles", "SwapBubblesIcon", "Fox",
                                  "PrimaryBubblePivot", "NumBubblesText", "NumBubblesTextBorder", "EnergyOrbPartical"},
                                 "PlayerBubbles started without GameConfig, GameScreen"},
                      WiringCase{"GameScroll",
                                 [](engine::GameObject& object, engine::RectTransform&) {
                                   auto& scroll = object.AddComponent<GameScroll>();
                                   // The one field named here is null, so nothing is really wired:
                                   // a null reference counts as missing, and both names are
                                   // expected.
                                   scroll.Wire({.GameScreen = nullptr});
                                   return scroll.MissingReferences();
                                 },
                                 {"GameScreen", "MainCamera"},
                                 "GameScroll started without GameScreen, MainCamera"},
                      WiringCase{"InputDetector",
                                 [](engine::GameObject& object, engine::RectTransform&) {
                                   auto& input = object.AddComponent<InputDetector>();
                                   // The component's own object stands in as the orb, since the
                                   // check needs only a non-null reference. The four others are
                                   // all named in the warning too.
                                   input.Wire({.EnergyOrb = &object});
                                   return input.MissingReferences();
                                 },
                                 {"GameScreen", "PlayerBubbles", "Shooter", "SwapBubblesIcon"},
                                 "InputDetector started without GameScreen, PlayerBubbles, Shooter, SwapBubblesIcon"},
                      // The screen builds a level when it starts, so only its check is asked here; the coin
                      // balance is optional and never named.
                      WiringCase{"GameScreen",
                                 [](engine::GameObject& object, engine::RectTransform&) {
                                   auto& screen = object.AddComponent<GameScreen>();
                                   // TopCanvas is the one reference supplied, so it is absent from
                                   // the fourteen names expected below.
                                   screen.Wire({.TopCanvas = &object});
                                   return screen.MissingReferences();
                                 },
                                 {"GameConfig", "GameLogic", "GameScroll", "Shooter", "BubbleFactory", "BubblePool",
                                  "FxPool", "ScoreTextPool", "PlayerBubbles", "Fox", "MainCamera", "FreeLivesChecker",
                                  "ScoreWidget", "LevelGoalsWidget"},
                                 nullptr}),
    [](const ::testing::TestParamInfo<WiringCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace KorrinMirthbay
