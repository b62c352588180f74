/*
 * Builds one level's play scene without a window and leaves it one frame in, ready to be driven.
 * The order of the steps matters: the private store and both seeds take hold before the coin
 * balance is set up, and the level's colours and number are stored before the scene loads. The
 * screen pointer is looked up only after the first step.
 */
#include "app/HeadlessSession.h"

#include <stdexcept>

#include "content/HeadlessPlayer.h"
#include "content/PlayScene.h"
#include "content/PopupTemplates.h"
#include "core/ProgressKeys.h"
#include "engine/scene/GameObject.h"
#include "play/GameScreen.h"

namespace KorrinMirthbay {

namespace {

// The colour hand-over the level-start popup would make, in the level's own order.
void StoreLevelColours(const LevelInfo& info) {
  ProgressKeys::NumAvailableColors().Set(static_cast<std::int32_t>(info.AvailableColors.size()));
  for (std::size_t i = 0; i < info.AvailableColors.size(); ++i) {
    ProgressKeys::AvailableColors(static_cast<std::int32_t>(i)).Set(ToInt(info.AvailableColors[i]));
  }
}

}  // namespace

// The shuffle seed is the session seed XORed with a fixed mask, so one seed repeats both sequences
// without starting them from the same value.
HeadlessSession::HeadlessSession(const LevelInfo& level, const GameConfiguration& config, const Options& options)
    : storeInstallation(store), seed(options.Seed), shuffleSeed(options.Seed ^ 0x9e3779b97f4a7c15ULL), coins(&config) {
  coins.EnsureBalance();
  engine = std::make_unique<engine::Engine>(engine::EngineSettings{options.Width, options.Height, 440.0f});
  engine::StandardSystemsOptions systems;
  systems.Target = options.Target;
  systems.Audio = false;
  engine::InstallStandardSystems(*engine, systems);
  StoreLevelColours(level);
  // A level without a positive number is stored as level 1.
  ProgressKeys::LastSelectedLevel().Set(level.Number > 0 ? level.Number : 1);
  // The end of a level opens its popups, as in the game.
  content::PopupTemplates::RegisterAll();
  content::PlaySceneOptions play;
  play.Configuration = &config;
  play.Coins = &coins;
  play.Level = level;
  play.GoalsPopup = false;
  content::PlayScene::Register(*engine, play);
  engine->LoadScene(content::kPlaySceneName);
  engine->Step(content::HeadlessPlayer::FrameSeconds);
  screen = engine::GameObject::FindObjectOfType<GameScreen>();
  if (!screen || !screen->GetLevel() || screen->LevelLoadFailed())
    throw std::runtime_error("the level could not be built");
}

}  // namespace KorrinMirthbay
