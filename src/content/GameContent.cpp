/*
 * Sets up the game's content at start and opens the first scene. InstallGameContent readies art,
 * sound effects and popup templates, then registers the scenes with the shared configuration and
 * coins, and finally adds music and adverts where the options allow them. LoadStartScene chooses
 * between the home and play scenes by StartLevel.
 */
#include "content/GameContent.h"

#include <algorithm>

#include "content/AdvertContent.h"
#include "content/GameArt.h"
#include "content/MetaScenes.h"
#include "content/PlayScene.h"
#include "content/PopupTemplates.h"
#include "content/SceneNames.h"
#include "content/SoundContent.h"
#include "core/ProgressKeys.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "level/FileUtils.h"

namespace KorrinMirthbay {

void InstallGameContent(engine::Engine& engine, const GameContentOptions& options) {
  const content::GameArt& art = content::GameArt::Get();
  // The cast cuts off the fraction, so 0.1239 s is logged as 123 ms.
  engine::Log::Info(std::string(art.LoadedFromCache() ? "Game art loaded from the cache in " : "Game art painted in ") +
                    std::to_string(static_cast<int>(art.PaintSeconds() * 1000.0)) + " ms");
  content::SoundContent::LoadEffects(options.CacheDirectory);
  content::PopupTemplates::RegisterAll();
  content::PlaySceneOptions play;
  play.Configuration = options.Configuration;
  play.Coins = options.Coins;
  content::PlayScene::Register(engine, play);
  content::MetaSceneOptions meta;
  meta.Configuration = options.Configuration;
  meta.Coins = options.Coins;
  content::MetaScenes::Register(engine, meta);
  // Effects are loaded with or without a cache folder, but music is skipped when the folder is
  // empty.
  if (!options.CacheDirectory.empty()) content::SoundContent::LoadMusic(options.CacheDirectory);
  if (options.Configuration) {
    content::AdvertContent::InstallManager(*options.Configuration, options.Coins,
                                           content::AdvertContent::CreateSdk(*options.Configuration));
  }
}

// A StartLevel of zero or below opens the home screen. Otherwise the level is stored as the
// selected one before the play scene is loaded, so the choice is in place by then.
void LoadStartScene(engine::Engine& engine, const GameContentOptions& options) {
  // Without a chosen level the game opens on the home screen.
  if (options.StartLevel <= 0) {
    engine.LoadScene(content::kHomeSceneName);
    return;
  }
  // Starting a level directly is what choosing it on the map does: it becomes the selected one.
  ProgressKeys::LastSelectedLevel().Set(options.StartLevel);
  engine.LoadScene(content::kPlaySceneName);
}

}  // namespace KorrinMirthbay
