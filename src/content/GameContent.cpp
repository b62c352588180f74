#include "content/GameContent.h"

#include <algorithm>

#include "content/GameArt.h"
#include "content/PlayScene.h"
#include "content/PopupTemplates.h"
#include "content/SoundContent.h"
#include "core/ProgressKeys.h"
#include "level/FileUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace KorrinMirthbay {

void InstallGameContent(engine::Engine& engine, const GameContentOptions& options) {
  const content::GameArt& art = content::GameArt::Get();
  engine::Log::Info("Game art painted in " + std::to_string(static_cast<int>(art.PaintSeconds() * 1000.0)) + " ms");
  content::SoundContent::LoadEffects(options.CacheDirectory);
  content::PopupTemplates::RegisterAll();
  content::PlaySceneOptions play;
  play.Configuration = options.Configuration;
  play.Coins = options.Coins;
  content::PlayScene::Register(engine, play);
}

void LoadStartScene(engine::Engine& engine, const GameContentOptions& options) {
  // Starting a level directly is what choosing it on the map does: it becomes the selected one.
  // Without a chosen level the player goes on with the highest level unlocked (0 counts as 1).
  int level = options.StartLevel > 0 ? options.StartLevel : std::max(1, ProgressKeys::NextLevel().Get());
  // After the last shipped level, replay the last one rather than a level that does not exist
  // (found in one search, as a damaged save may hold any number).
  if (options.StartLevel == 0) level = FileUtils::LastLevelUpTo(level);
  ProgressKeys::LastSelectedLevel().Set(level);
  engine.LoadScene(content::kPlaySceneName);
}

}  // namespace KorrinMirthbay
