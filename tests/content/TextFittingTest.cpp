// Every screen and every registered popup, built in every shipped language and the pseudo
// language at a small and a large phone size: each visible text must fit its rectangle at its
// minimum size and be drawable with the fonts the game carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "content/GameContent.h"
#include "content/MetaScenes.h"
#include "content/PlayScene.h"
#include "content/PopupTemplates.h"
#include "content/SceneNames.h"
#include "economy/CoinsSystem.h"
#include "engine/localization/Localization.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/scene/Templates.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "logic/GameConfiguration.h"
#include "play/GameScreen.h"
#include "ui/BaseScreen.h"
#include "ui/HomeScreen.h"
#include "ui/LevelScreen.h"
#include "ui/Popup.h"

namespace KorrinMirthbay::content {
namespace {

struct ScreenSize {
  int width;
  int height;
  float dpi;  // the same physical phone width at both sizes
};

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::GameObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

class TextFittingTest : public ::testing::TestWithParam<ScreenSize> {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void TearDown() override {
    engine.reset();
    engine::Templates::Clear();
  }

  void StartEngine() {
    engine.reset();
    engine::Templates::Clear();
    const ScreenSize size = GetParam();
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{size.width, size.height, size.dpi});
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::None;
    systems.Audio = false;
    engine::InstallStandardSystems(*engine, systems);
    PopupTemplates::RegisterAll();
    MetaScenes::Register(*engine, MetaSceneOptions{&config, &coins});
    PlaySceneOptions play;
    play.Configuration = &config;
    play.Coins = &coins;
    play.GoalsPopup = false;
    PlayScene::Register(*engine, play);
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
  }

  // Every visible text of every canvas, as laid out by the last frame.
  void CheckTexts(const std::string& language, const std::string& where) {
    engine->GetSystem<engine::UISystem>()->FitTexts();
    for (engine::Canvas* canvas : engine->GetSystem<engine::UISystem>()->Canvases()) {
      if (!canvas->IsActiveAndEnabled()) continue;
      canvas->Owner().ForEachInTree([&](engine::GameObject& object) {
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
        auto* text = object.GetComponent<engine::Text>();
        if (!text || !text->Enabled() || text->GetText().empty()) return;
        std::ostringstream fault;
        if (text->Overflows()) fault << "overflows its rect at " << text->FittedFontSize();
        if (!text->MissingLetters().empty()) fault << " no font has \"" << text->MissingLetters() << "\"";
        const std::string message = fault.str();
        if (message.empty()) return;
        const std::string key = language + " | " + where + " | " + PathOf(object) + " | \"" + text->GetText() + "\"";
        if (std::find(reported.begin(), reported.end(), key) != reported.end()) return;
        reported.push_back(key);
        ADD_FAILURE() << key << ": " << message;
      });
    }
  }

  // Opens the popup on the screen, checks it, then closes everything it opened.
  void CheckPopup(BaseScreen& screen, const std::string& language, const std::string& path) {
    screen.OpenPopup<Popup>(path);
    Step(20);
    CheckTexts(language, path);
    for (int guard = 0; guard < 5 && screen.OpenPopupCount() > 0; ++guard) {
      screen.CloseCurrentPopup();
      Step(20);
    }
  }

  // The home screen, the level map and the play screen in one language, with every popup on
  // the screen that opens it in the game: the shops and the start popup on the map, the rest
  // on the play screen.
  void CheckLanguage(const std::string& language) {
    engine::Localization localization;
    localization.SetCatalogDirectory(testpaths::DataDirectory() + "/locale");
    ASSERT_TRUE(localization.SetLanguage(language)) << language;
    auto installed = engine::Localization::Install(localization);
    StartEngine();
    std::vector<std::string> popups;
    for (const std::string& path : engine::Templates::Paths())
      if (path.rfind("Popups/", 0) == 0) popups.push_back(path);
    ASSERT_GE(popups.size(), 10u);

    engine->LoadScene(kHomeSceneName);
    Step(30);
    CheckTexts(language, "Home");

    engine->LoadScene(kLevelMapSceneName);
    Step(30);
    CheckTexts(language, "Level map");
    auto* map = engine::GameObject::FindObjectOfType<LevelScreen>();
    ASSERT_NE(map, nullptr);
    for (const std::string& path : popups) CheckPopup(*map, language, path);

    engine->LoadScene(kPlaySceneName);
    Step(30);
    CheckTexts(language, "Play");
    auto* play = engine::GameObject::FindObjectOfType<GameScreen>();
    ASSERT_NE(play, nullptr);
    for (const std::string& path : popups) CheckPopup(*play, language, path);
  }

  engine::MemoryStore store;
  engine::Prefs::Installation storeInstall{store};
  engine::Random::SeedScope seed{1};
  engine::Resources::DataDirectoryScope dataDirectory{testpaths::DataDirectory()};
  GameConfiguration config = GameConfiguration::LoadFromFile(testpaths::DataDirectory() + "/GameConfiguration.json");
  CoinsSystem coins{&config};
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::string> reported;
};

TEST_P(TextFittingTest, EveryTextFitsInEveryLanguage) {
  std::vector<std::string> languages{engine::Localization::English, engine::Localization::Pseudo};
  for (const auto& info : engine::Localization::Languages())
    if (info.Code != engine::Localization::English) languages.push_back(info.Code);
  for (const std::string& language : languages) CheckLanguage(language);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TextFittingTest,
                         ::testing::Values(ScreenSize{432, 768, 176.0f}, ScreenSize{1080, 1920, 440.0f}),
                         [](const auto& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace KorrinMirthbay::content
