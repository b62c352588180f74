/*
 * Feeds pointer presses, moves and releases to a running engine and checks what the interface
 * makes of them: which elements are hit, which button clicks, and how sliders and scroll views
 * follow a drag. Each pointer helper queues one event and steps one frame, so its effect can be
 * checked as soon as the helper returns. Buttons append their names to a shared list of clicks,
 * which grows over a whole test. The scroll tests extend the same fixture with a viewport, tall
 * content and one button inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 1080 x 1920 screen, so canvas units are screen pixels.
class UIEventTest : public ::testing::Test {
protected:
  // Anchor and pivot are both the bottom-left corner, so the rect is an offset from the parent's
  // corner. It equals screen pixels only for direct children of the canvas: the badge at {0, 0} in
  // a card at {100, 100} covers 100 to 200 on screen.
  Image& MakeImage(const std::string& name, GameObject* parent, Rect screen) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform& rt = go->AddComponent<RectTransform>();
    rt.Place({0, 0}, {screen.x, screen.y}, {screen.width, screen.height}, {0, 0});
    return go->AddComponent<Image>();
  }
  Button& MakeButton(const std::string& name, Rect screen) {
    Image& image = MakeImage(name, canvasObject, screen);
    Button& button = image.Owner().AddComponent<Button>();
    // The name is captured by value because the listener runs long after this call has returned.
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  std::vector<std::string> TopmostNames(Vector2 point) {
    std::vector<std::string> names;
    for (const RaycastResult& r : ui.RaycastAll(point)) names.push_back(r.gameObject->Name());
    return names;
  }
  void Press(Vector2 p) {
    // Fed before the step, so that the same frame handles it and callers can check the result at
    // once.
    Input::FeedPress(p.x, p.y);
    engine.Step(kFrame);
  }
  void Move(Vector2 p) {
    Input::FeedMove(p.x, p.y);
    engine.Step(kFrame);
  }
  void Release(Vector2 p) {
    Input::FeedRelease(p.x, p.y);
    engine.Step(kFrame);
  }

  // Members are built in this order, so the engine exists before the systems are added to it and
  // before the canvas object is created.
  Engine engine{EngineSettings{1080, 1920, 160.0f}};
  InputSystem& input = engine.AddSystem<InputSystem>();
  UISystem& ui = engine.AddSystem<UISystem>();
  GameObject* canvasObject = GameObject::Create("Canvas");
  Canvas& canvas = canvasObject->AddComponent<Canvas>();
  std::vector<std::string> clicks;
};

TEST_F(UIEventTest, RaycastListsActiveTargetsTopmostFirst) {
  MakeImage("back", canvasObject, {0, 0, 1080, 1920});
  Image& card = MakeImage("card", canvasObject, {100, 100, 400, 400});
  MakeImage("badge", &card.Owner(), {0, 0, 100, 100});
  MakeImage("hidden", canvasObject, {100, 100, 50, 50}).Owner().SetActive(false);
  MakeImage("decor", canvasObject, {100, 100, 50, 50}).RaycastTarget = false;
  // A later canvas with a lower sorting order draws (and is hit) below.
  GameObject* under = GameObject::Create("UnderCanvas");
  under->AddComponent<Canvas>().SetSortingOrder(-1);
  MakeImage("under", under, {0, 0, 1080, 1920});

  // The point lies in the badge (100 to 200) and the card (100 to 500). The badge is the card's
  // child, so it comes first.
  EXPECT_EQ(TopmostNames({150, 150}), (std::vector<std::string>{"badge", "card", "back", "under"}));
  EXPECT_EQ(TopmostNames({450, 450}), (std::vector<std::string>{"card", "back", "under"}));
  // A popup scaling in from nothing catches no presses until it has a size.
  card.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
  // The badge goes too, since it inherits the card's zero scale.
  EXPECT_EQ(TopmostNames({150, 150}), (std::vector<std::string>{"back", "under"}));
  // The card now covers 100 to 300 instead of 100 to 500, so 250 hits it and 350 misses. The badge
  // has shrunk to 100 to 150.
  card.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});  // about its pivot, the bottom-left
  EXPECT_EQ(TopmostNames({250, 250}), (std::vector<std::string>{"card", "back", "under"}));
  EXPECT_EQ(TopmostNames({350, 350}), (std::vector<std::string>{"back", "under"}));
  card.Owner().SetActive(false);
  EXPECT_EQ(TopmostNames({150, 150}), (std::vector<std::string>{"back", "under"}));
}

TEST_F(UIEventTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  Button& play = MakeButton("play", {100, 100, 200, 100});
  MakeButton("quit", {500, 100, 200, 100});

  Press({150, 150});
  EXPECT_TRUE(play.IsPressed());
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  // The pointer has moved a little but is still on the button, which is enough for a click.
  Release({160, 140});
  EXPECT_FALSE(play.IsPressed());
  EXPECT_EQ(clicks, std::vector<std::string>{"play"});

  // Released over the other button, or over nothing: no click anywhere.
  Press({150, 150});
  Release({550, 150});
  Press({150, 150});
  Release({900, 900});
  // The list still holds the click from the first press, so a single entry means that neither
  // later release added one.
  EXPECT_EQ(clicks, std::vector<std::string>{"play"});
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(UIEventTest, DisabledButtonBlocksButDoesNotClick) {
  // Covers the whole screen under the disabled button, so a press that fell through would land
  // here.
  Button& below = MakeButton("below", {0, 0, 1080, 1920});
  Button& top = MakeButton("top", {100, 100, 200, 100});
  top.Interactable = false;
  Press({150, 150});
  EXPECT_FALSE(top.IsPressed());
  EXPECT_FALSE(below.IsPressed());
  Release({150, 150});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UIEventTest, PressOverUIStaysOverUIUntilReleased) {
  MakeButton("pause", {0, 1800, 200, 120});
  Press({100, 1850});
  Move({540, 900});  // dragged off the button onto the board
  // The two questions differ during a drag: what is under the pointer now, which is nothing, and
  // whether the press began on the interface, which it did.
  EXPECT_FALSE(ui.Events().PointerOverElement());
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  Release({540, 900});
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  // A press on empty space is the game's.
  Press({540, 900});
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  Release({540, 900});
}

TEST_F(UIEventTest, SliderFollowsThePressAndTheDrag) {
  Image& track = MakeImage("track", canvasObject, {100, 500, 800, 60});
  Slider& slider = track.Owner().AddComponent<Slider>();
  RectTransform& fill = MakeImage("fill", &track.Owner(), {0, 0, 0, 0}).GetRectTransform();
  fill.Stretch();
  slider.FillRect = &fill;
  std::vector<float> heard;
  slider.AddListener([&heard](float v) { heard.push_back(v); });

  Press({300, 530});
  // The track runs from 100 to 900, so (300 - 100) / 800 = 0.25, and the move to 700 gives 600 /
  // 800 = 0.75. The fill then ends at 100 + 0.75 * 800 = 700.
  EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
  Move({700, 520});
  EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
  EXPECT_NEAR(fill.WorldBounds().XMax(), 700.0f, 1e-3f);
  Move({2000, 520});  // beyond the end
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  Release({2000, 520});
  // One call for the press and one for each move. The release at the same place changes nothing
  // and isn't heard.
  EXPECT_EQ(heard.size(), 3u);

  // Whole numbers: an on/off setting slider.
  slider.SetWholeNumbers(true);
  Press({400, 530});
  // (400 - 100) / 800 = 0.375, which rounds down to 0.
  EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
  Release({400, 530});
}

// A viewport of 1080 x 1000 at y 400, with content 3000 tall anchored to its top.
class UIScrollTest : public UIEventTest {
protected:
  void SetUp() override {
    Image& view = MakeImage("viewport", canvasObject, {0, 400, 1080, 1000});
    scroll = &view.Owner().AddComponent<ScrollRect>();
    GameObject* contentObject = GameObject::Create("content", &view.Owner());
    content = &contentObject->AddComponent<RectTransform>();
    // Content hangs from the viewport's top edge, so its anchored y is the distance scrolled: 0 at
    // the top and 3000 - 1000 = 2000 at the bottom.
    content->Place({0.5f, 1}, {0, 0}, {1080, 3000}, {0.5f, 1});
    scroll->Content = content;
    item = &MakeButton("item", {0, 0, 0, 0});
    // The button is made under the canvas with an empty rect, then moved into the content and laid
    // out there. Its top is 100 below the viewport's top at 1400, so it covers y 1200 to 1300
    // before any scrolling.
    item->Owner().SetParent(contentObject, false);
    item->Owner().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -100}, {300, 100}, {0.5f, 1});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* item = nullptr;
};

TEST_F(UIScrollTest, NormalizedPositionMapsTopToOneAndClamps) {
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->AnchoredPosition().y, 2000.0f, 1e-3f);  // bottom of the content shown
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->AnchoredPosition().y, 1000.0f, 1e-3f);
  scroll->SetVerticalNormalizedPosition(7.0f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(UIScrollTest, DragScrollsInsteadOfClickingAndGlidesOn) {
  Vector2 onItem{540, 1250};
  EXPECT_EQ(TopmostNames(onItem).front(), "item");
  Press(onItem);
  Move({540, 1350});
  Move({540, 1500});
  Move({540, 1650});
  EXPECT_FALSE(item->IsPressed());
  // The pointer rose from 1250 to 1650, and the content follows it one to one from the press
  // point: 400.
  EXPECT_NEAR(content->AnchoredPosition().y, 400.0f, 1e-3f);
  Release({540, 1650});
  EXPECT_TRUE(clicks.empty());
  float afterRelease = content->AnchoredPosition().y;
  Frames(10);
  EXPECT_GT(content->AnchoredPosition().y, afterRelease);  // inertia
  // Ten seconds of frames. The speed has to reach exactly zero, not just become small.
  Frames(600);
  EXPECT_EQ(scroll->Velocity(), 0.0f);

  // Scrolled just above the viewport, the item is clipped away from the ray cast.
  content->SetAnchoredPosition({0, 300});
  RectTransform& itemRect = *item->Owner().GetComponent<RectTransform>();
  // With 300 scrolled the item covers y 1500 to 1600, above the viewport's top at 1400. Its own
  // rect still contains the point, so only the viewport's clipping can keep it out of the hits.
  Vector2 above = itemRect.WorldBounds().Center();
  EXPECT_GT(above.y, 1400.0f);
  EXPECT_TRUE(itemRect.Contains(above));
  EXPECT_TRUE(TopmostNames(above).empty());
}

TEST_F(UIScrollTest, PulledPastTheTopItSpringsBack) {
  Press({540, 900});
  Move({540, 700});
  Move({540, 500});
  // Dragged down at the top: it gives way less than the pointer moved.
  EXPECT_LT(content->AnchoredPosition().y, 0.0f);
  // The pointer went down by 400 in all, from 900 to 500, so following it one to one would give
  // -400.
  EXPECT_GT(content->AnchoredPosition().y, -400.0f);
  Release({540, 500});
  Frames(120);
  EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.01f);

  // Clamped views never leave their limits.
  scroll->Movement = ScrollRect::MovementType::Clamped;
  Press({540, 900});
  Move({540, 700});
  Move({540, 500});
  EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
  Release({540, 500});
}

}  // namespace
