#include "content/GameContent.h"

#include "content/GameArt.h"
#include "content/PlayScene.h"
#include "content/SoundContent.h"
#include "core/ProgressKeys.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace KorrinMirthbay {

void InstallGameContent(engine::Engine& engine, const GameContentOptions& options) {
  const content::GameArt& art = content::GameArt::Get();
  engine::Log::Info("Game art painted in " + std::to_string(static_cast<int>(art.PaintSeconds() * 1000.0)) + " ms");
  content::SoundContent::LoadEffects(options.CacheDirectory);
  content::PlaySceneOptions play;
  play.Configuration = options.Configuration;
  content::PlayScene::Register(engine, play);
}

void LoadStartScene(engine::Engine& engine, const GameContentOptions& options) {
  // Starting a level directly is what choosing it on the map does: it becomes the selected one.
  if (options.StartLevel > 0) ProgressKeys::LastSelectedLevel().Set(options.StartLevel);
  engine.LoadScene(content::kPlaySceneName);
}

}  // namespace KorrinMirthbay
