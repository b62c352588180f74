/*
 * Checks how an orthographic camera maps between screen and world points, and which camera counts
 * as the main one. The fixture builds an engine and one camera, and each test works on that pair.
 * Expected values follow from the fixture's screen size, half-height and position, so changing
 * those means recalculating them.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// 540 x 960 screen, camera of half-height 5 at (1, 2, -10): 96 pixels per world unit.
class CameraTest : public ::testing::Test {
protected:
  CameraTest() : engine(EngineSettings{540, 960, 160.0f}) {
    GameObject* eye = GameObject::Create("eye");
    eye->GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
    camera = &eye->AddComponent<Camera>(5.0f);
  }
  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, MapsScreenCornersAndCentreOrthographically) {
  struct Case {
    Vector3 screen;
    Vector3 world;
  };
  // 5 * 540 / 960 = 2.8125 units, so the view spans x from -1.8125 to 3.8125.
  const float halfWidth = 5.0f * 540.0f / 960.0f;
  // Screen z is the distance in front of the camera: 10 from z -10 lands on world z 0, and 0 stays
  // at -10.
  const Case cases[] = {
      {{0, 0, 10}, {1 - halfWidth, -3, 0}},   {{270, 480, 10}, {1, 2, 0}}, {{540, 960, 10}, {1 + halfWidth, 7, 0}},
      {{0, 960, 0}, {1 - halfWidth, 7, -10}}, {{366, 576, 10}, {2, 3, 0}},  // 96 pixels right and up is one unit
  };
  for (const Case& c : cases) {
    const Vector3 w = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    EXPECT_NEAR(w.z, c.world.z, 1e-4f);
    const Vector3 back = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
  }
}

TEST_F(CameraTest, ReportsScreenSizeAspectAndView) {
  EXPECT_EQ(camera->PixelWidth(), 540);
  EXPECT_EQ(camera->PixelHeight(), 960);
  EXPECT_FLOAT_EQ(camera->Aspect(), 0.5625f);
  const Rect view = camera->ViewRect();
  EXPECT_FLOAT_EQ(view.height, 10.0f);
  EXPECT_FLOAT_EQ(view.Center().x, 1.0f);
  EXPECT_FLOAT_EQ(view.Center().y, 2.0f);
  // A new screen size changes the mapping at once.
  engine.SetScreenSize(1080, 1920);
  // Now 1920 / 10 = 192 pixels per unit, and x = 2 lies one unit right of the centre column 540.
  EXPECT_NEAR(camera->WorldToScreenPoint({2, 3, 0}).x, 540 + 192, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheFirstActiveTaggedCamera) {
  GameObject* other = GameObject::Create("ui eye");
  Camera& untagged = other->AddComponent<Camera>(5.0f, false);
  EXPECT_EQ(Camera::Main(), camera);
  GameObject* second = GameObject::Create("second eye");
  Camera& tagged = second->AddComponent<Camera>(5.0f, true);
  EXPECT_EQ(Camera::Main(), camera);
  // Once the first camera's object is inactive the tagged one follows; the untagged one, though
  // created earlier, has to wait until that is disabled too.
  camera->Owner().SetActive(false);
  EXPECT_EQ(Camera::Main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &untagged);
  other->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
