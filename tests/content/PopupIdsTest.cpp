// Every popup the game opens is named in PopupIds, and every name has its template: each one
// opens on the play screen, and nothing it opens on the way goes by a path not named there.
#include <string>
#include <string_view>

#include "content/MetaPopupTemplates.h"
#include "content/PlaySceneFixture.h"
#include "content/PopupTemplates.h"
#include "economy/CoinsSystem.h"
#include "engine/scene/Templates.h"
#include "ui/PopupIds.h"

namespace KorrinMirthbay::content {
namespace {

class PopupIdsTest : public PlaySceneTest {
protected:
  void TearDown() override {
    PlaySceneTest::TearDown();
    engine::Templates::Clear();
  }
  void ExpectOnlyNamedPopupsOpen() {
    for (const std::string& open : screen->OpenPopupPaths())
      EXPECT_TRUE(PopupIds::IsNamed(open)) << open << " was opened but is not named in PopupIds";
  }

  CoinsSystem coins{&config};
};

TEST_F(PopupIdsTest, EveryNamedPopupHasItsTemplateAndOpens) {
  Start(TenColumnLevel(4, 20));
  PopupTemplates::RegisterAll();
  MetaPopupTemplates::Register(&config, &coins);
  for (const std::string& path : engine::Templates::Paths()) {
    if (path.rfind("Popups/", 0) == 0) {
      EXPECT_TRUE(PopupIds::IsNamed(path)) << path << " has a template but no name";
    }
  }
  for (std::string_view name : PopupIds::All) {
    const std::string id(name);
    SCOPED_TRACE(id);
    ASSERT_NE(engine::Templates::Find(id), nullptr);
    screen->OpenPopup<engine::Component>(id);
    StepFor(0.5);
    EXPECT_TRUE(screen->IsPopupOpen(id));
    ExpectOnlyNamedPopupsOpen();
    for (int i = 0; i < 4 && screen->OpenPopupCount() > 0; ++i) {
      screen->CloseCurrentPopup();
      StepFor(0.5);
    }
    ExpectOnlyNamedPopupsOpen();
  }
}

}  // namespace
}  // namespace KorrinMirthbay::content
