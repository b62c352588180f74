/*
 * Builds the home screen and the level map entirely in code and registers both as scenes. Register
 * first registers the map and shop popups, then stores one shared copy of the options that both
 * scene builders read whenever their scene is built. Each builder sets up camera, sound and
 * canvas, adds its scenery, controls and top bar, and creates a separate object for the screen
 * component that receives pointers to those parts. Buttons that need the screen are created after
 * it, since their listeners hold its address. The map's layout all follows from ButtonPosition,
 * which places buttons, path dots, scenery bands and the total height.
 */
#include "content/MetaScenes.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/GameArt.h"
#include "content/MetaPopupTemplates.h"
#include "content/MetaTopBar.h"
#include "content/PopupLook.h"
#include "content/SceneElements.h"
#include "content/SceneMotion.h"
#include "content/SceneNames.h"
#include "content/Sdf.h"
#include "content/SoundContent.h"
#include "core/BackgroundMusic.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "level/FileUtils.h"
#include "logic/GameConfiguration.h"
#include "ui/AnimatedButton.h"
#include "ui/HomeScreen.h"
#include "ui/LevelAvatar.h"
#include "ui/LevelButton.h"
#include "ui/LevelScreen.h"
#include "ui/ScreenTransition.h"

namespace KorrinMirthbay::content {

namespace {

using engine::GameObject;
using engine::Vector2;

// The static object is made on first use and then stays until the program ends, so popups and
// scenes may keep its address. Every call returns the same object, so they all read the same
// values.
const GameConfiguration& DefaultConfiguration() {
  static const GameConfiguration config;
  return config;
}

// backdrop: what the bars beside the play area of a wide window show, so that the scene's
// picture goes on into them.
GameObject* BuildCameraAndCanvas(unsigned background, const char* backdrop) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  // The size of 5 is half the height of the view, which makes it ten world units high. The
  // avatar's 192 canvas units per world unit depend on this.
  auto& camera = cameraObject->AddComponent<engine::Camera>(5.0f, true);
  camera.SetBackgroundColor(Sdf::Hex(background));
  camera.SetBarsBackdrop(Art(backdrop));
  SoundContent::BuildSoundSystem();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  return canvas;
}

// Only prepares the change of scene; it starts when PerformTransition is called. The component
// lives on the object passed in, so a listener on that same object can refer to it.
ScreenTransition& TransitionTo(GameObject* object, const char* scene) {
  auto& transition = object->AddComponent<ScreenTransition>();
  transition.Scene = scene;
  transition.Duration = 0.6f;
  return transition;
}

// A small round button with an icon and no label (settings, info, home).
AnimatedButton& IconButton(GameObject* parent, const char* name, const char* icon, Vector2 anchor, Vector2 position) {
  // The position counts from the anchor: anchor (1, 0) with (-100, 100) puts the button's centre
  // 100 units in from the lower right corner, whatever the canvas width.
  GameObject* button = Element(name, parent, anchor, position, {130.0f, 130.0f});
  Picture(button, "popup/button_blue", true).PreserveAspect = false;
  GameObject* picture = Element("Icon", button, {0.5f, 0.5f}, {0.0f, 4.0f}, {84.0f, 84.0f});
  Picture(picture, icon);
  return button->AddComponent<AnimatedButton>();
}

// The home screen receives this as a template and no music object is created while the scene is
// being built.
engine::Template MusicTemplate() {
  return {"BackgroundMusic", [](GameObject& root) {
            root.SetName("BackgroundMusic");
            SoundContent::AddMusic(root);
            root.AddComponent<BackgroundMusic>();
          }};
}

// ---- Home ----

void BuildSky(GameObject* canvas) {
  // The size given here is replaced by Stretch, which makes the sky fill the canvas at any shape.
  // The picture gives up its own proportions for that.
  GameObject* sky = Element("Sky", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  sky->GetComponent<engine::RectTransform>()->Stretch();
  Picture(sky, "bg/sky").PreserveAspect = false;
  const std::array<std::array<float, 4>, 4> clouds = {
      {{-300, 560, 1.0f, 18}, {250, 330, 1.3f, 12}, {-80, 80, 0.8f, 24}, {380, 700, 0.9f, 15}}};
  // A row holds x, y, scale and speed, so the second cloud is 416 by 234 and drifts at 12. The
  // span of 760 exceeds 540 + 208 = 748, half the canvas plus half the widest cloud, so a cloud
  // that far from the centre is out of sight.
  for (const auto& c : clouds) {
    GameObject* cloud = Element("Cloud", canvas, {0.5f, 0.5f}, {c[0], c[1]}, {320.0f * c[2], 180.0f * c[2]});
    Picture(cloud, "bg/cloud");
    auto& drift = cloud->AddComponent<SceneMotion>();
    drift.Speed = c[3];
    drift.Span = 760.0f;
  }
  // Anchored to the bottom edge with its centre at half its height, so it covers y from 0 to 520.
  GameObject* ground = Element("Ground", canvas, {0.5f, 0.0f}, {0.0f, 260.0f}, {1080.0f, 520.0f});
  Picture(ground, "bg/ground").PreserveAspect = false;
}

}  // namespace

HomeScreen& MetaScenes::BuildHome(const MetaSceneOptions& options) {
  // Without a configuration the scene falls back to the shared default, the same object that
  // Register gives the popups.
  const GameConfiguration* config = options.Configuration ? options.Configuration : &DefaultConfiguration();
  GameObject* canvas = BuildCameraAndCanvas(0x2a4fb8, "bg/sky");
  BuildSky(canvas);

  GameObject* title = Element("Title", canvas, {0.5f, 1.0f}, {0.0f, -470.0f}, {900.0f, 330.0f});
  Picture(title, "home/ribbon").PreserveAspect = false;
  GameObject* name = Element("Name", title, {0.5f, 0.5f}, {0.0f, 10.0f}, {860.0f, 240.0f});
  Label(name, engine::LocalizedText::Verbatim("Mirthbay"), 190.0f, Sdf::Hex(0xffe27a), 12.0f);
  PopupLook::ScaleIn(*title, 0.1f);

  GameObject* fox = Element("Mascot", canvas, {0.5f, 0.0f}, {-40.0f, 560.0f}, {460.0f, 460.0f});
  // With the pivot at the lower edge the fox sways about its feet instead of its middle, and y =
  // 560 is where it stands.
  fox->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.0f});
  Picture(fox, "fox/body");
  auto& sway = fox->AddComponent<SceneMotion>();
  sway.Motion = SceneMotion::Kind::Sway;
  sway.Degrees = 6.0f;
  sway.Rate = 1.2f;
  sway.Swings = 2;
  sway.Rest = 3.5f;

  // Play, settings and info share this parent, so through buttonGroup the screen can treat them as
  // one.
  GameObject* buttons = Element("HomeButtons", canvas, {0.5f, 0.0f}, {0.0f, 330.0f}, {1080.0f, 300.0f});
  AnimatedButton& play = PopupLook::Button(buttons, "PlayButton", engine::Tr("Play"), {0.0f, 40.0f}, {620.0f, 190.0f},
                                           PopupLook::ButtonColor::Green, "icon/play");
  // The transition is a component of the play button itself. The listener refers to that component
  // and not to a local object, so it stays valid after this function returns, for as long as the
  // button exists.
  ScreenTransition& toMap = TransitionTo(&play.Owner(), kLevelMapSceneName);
  play.onClick.AddListener([&toMap] { toMap.PerformTransition(); });

  MetaTopBar::Build(canvas, config, options.Coins);

  GameObject* screenObject = GameObject::Create("HomeScreen");
  auto& screen = screenObject->AddComponent<HomeScreen>();
  screen.Canvas = canvas;
  screen.buttonGroup = buttons;
  screen.bgMusicTemplate = MusicTemplate();
  // Settings and info go through HomeScreen, unlike Play, which starts its transition directly.
  IconButton(buttons, "SettingsButton", "icon/settings", {0.5f, 0.5f}, {-420.0f, -110.0f})
      .onClick.AddListener([s = &screen] { s->OnSettingsButtonPressed(); });
  IconButton(buttons, "InfoButton", "icon/info", {0.5f, 0.5f}, {420.0f, -110.0f}).onClick.AddListener([s = &screen] {
    s->OnInfoButtonPressed();
  });
  return screen;
}

// ---- Level map ----

namespace {

// Distances in canvas units, measured from the bottom of the map. The top margin is the room above
// the last button.
constexpr float kFirstButtonY = 240.0f;
constexpr float kButtonSpacing = 250.0f;
constexpr float kTopMargin = 420.0f;
constexpr int kLevelsPerTheme = 15;

// Levels count from 1 and climb in a sine weave that stays within 290 of the centre. Level 1 is at
// (0, 240), level 2 at about (198, 490) and level 3 at about (289, 740).
Vector2 ButtonPosition(int level) {
  const float i = static_cast<float>(level - 1);
  return {290.0f * std::sin(i * 0.75f), kFirstButtonY + i * kButtonSpacing};
}

// A repeatable scatter for the scenery: the same map every time.
float Scatter(int a, int b) {
  // The arithmetic is unsigned because the products are meant to wrap around; with signed integers
  // that overflow would be undefined. The order of the arguments matters, so callers get different
  // numbers by swapping or shifting them.
  unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The remainder gives steps of 0.0001 from 0 to 0.9999. The result never reaches 1, which
  // BuildTheme relies on to keep each piece in its own slot.
  return static_cast<float>(h % 10000u) / 10000.0f;
}

void BuildTheme(GameObject* content, int band, float bottom, float height) {
  static const std::array<const char*, 4> themes = {"meadow", "beach", "snow", "night"};
  // The themes repeat after four bands, so band 4 is a meadow again.
  const std::string theme = themes[static_cast<std::size_t>(band) % themes.size()];
  GameObject* ground =
      Element("Band_" + theme, content, {0.5f, 0.0f}, {0.0f, bottom + height * 0.5f}, {1080.0f, height});
  Picture(ground, "map/" + theme).PreserveAspect = false;
  struct Piece {
    const char* art;
    float size;
  };
  std::array<Piece, 2> pieces{};
  // Each theme name needs its line here. Without one the art pointers stay null, and the loop
  // below would build its elements from them.
  if (theme == "meadow") pieces = {{{"map/tree", 200.0f}, {"map/flower", 80.0f}}};
  if (theme == "beach") pieces = {{{"map/palm", 230.0f}, {"map/shell", 80.0f}}};
  if (theme == "snow") pieces = {{{"map/pine", 220.0f}, {"map/snowman", 140.0f}}};
  if (theme == "night") pieces = {{{"bg/star", 60.0f}, {"bg/star", 40.0f}}};
  if (theme == "night") {
    GameObject* moon = Element("Moon", content, {0.5f, 0.0f}, {330.0f, bottom + height * 0.7f}, {220.0f, 220.0f});
    Picture(moon, "map/moon");
  }
  // Scenery along both edges, clear of the path in the middle.
  const int count = static_cast<int>(height / 170.0f);
  // One piece per 170 units: a full band of 3750 gets 22. A band lower than 170 gets none, and the
  // loop is then skipped, so the division by count never meets zero.
  for (int i = 0; i < count; ++i) {
    const bool left = i % 2 == 0;
    const Piece& piece = pieces[static_cast<std::size_t>(Scatter(band, i) < 0.55f ? 0 : 1)];
    // Pieces alternate sides and lie 420 to 490 from the centre, while button centres stay within
    // 290. For y, the band less 60 at each end is split into count equal slots, and piece i falls
    // at random within slot i, so pieces spread evenly without looking regular.
    const float x = (left ? -1.0f : 1.0f) * (420.0f + 70.0f * Scatter(i, band + 7));
    const float y =
        bottom + 60.0f + (height - 120.0f) * (static_cast<float>(i) + Scatter(band + 3, i)) / static_cast<float>(count);
    GameObject* deco = Element(piece.art, content, {0.5f, 0.0f}, {x, y}, {piece.size, piece.size * 1.25f});
    Picture(deco, piece.art).SetColor(engine::Color{1, 1, 1, theme == "night" ? 0.8f : 1.0f});
  }
}

void BuildPath(GameObject* content, int levels) {
  for (int level = 1; level < levels; ++level) {
    const Vector2 a = ButtonPosition(level);
    const Vector2 b = ButtonPosition(level + 1);
    for (int k = 1; k <= 4; ++k) {
      // The dots stand at fifths of the straight line between two buttons, leaving out both ends
      // because the buttons are there. Between levels 1 and 2 they have y = 290, 340, 390 and 440.
      // With a single level there is no path.
      const float t = static_cast<float>(k) / 5.0f;
      GameObject* dot = Element("PathDot", content, {0.5f, 0.0f}, a + (b - a) * t, {34.0f, 34.0f});
      Picture(dot, "map/path");
    }
  }
}

LevelButton& BuildLevelButton(GameObject* content, int level) {
  GameObject* root =
      Element("LevelButton" + std::to_string(level), content, {0.5f, 0.0f}, ButtonPosition(level), {170.0f, 170.0f});
  auto& button = root->AddComponent<LevelButton>();
  button.NumLevel = level;
  // The button carries all its faces and starts as locked; LevelButton has what it needs to switch
  // to the current or won look.
  button.currentButtonSprite = Art("map/level_current");
  button.playedButtonSprite = Art("map/level_won");
  button.lockedButtonSprite = Art("map/level_locked");
  button.yellowStarSprite = Art("ui/star_on");
  button.buttonImage = &Picture(root, "map/level_locked", true);
  GameObject* blue = Element("NumberBlue", root, {0.5f, 0.5f}, {0.0f, 4.0f}, {160.0f, 110.0f});
  // The blue and pink numbers lie at the same place and start empty. They are alternatives for
  // different states, so only one should be visible at a time.
  button.numLevelTextBlue = &Label(blue, {}, 70.0f, engine::Color::White(), 6.0f, Sdf::Hex(0x1d3f9e));
  GameObject* pink = Element("NumberPink", root, {0.5f, 0.5f}, {0.0f, 4.0f}, {160.0f, 110.0f});
  button.numLevelTextPink = &Label(pink, {}, 74.0f, engine::Color::White(), 6.0f, Sdf::Hex(0x9e1d5c));
  // The array holds the addresses of the three star fields, so the loop can store each new star
  // straight into the button. The stars stand at x = -52, 0 and 52, with the middle one 10 lower.
  std::array<GameObject**, 3> stars = {&button.star1, &button.star2, &button.star3};
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 52.0f;
    GameObject* star =
        Element("Star" + std::to_string(i + 1), root, {0.5f, 0.0f}, {x, i == 1 ? -14.0f : -4.0f}, {58.0f, 58.0f});
    Picture(star, "ui/star_off");
    *stars[static_cast<std::size_t>(i)] = star;
  }
  GameObject* lock = Element("Lock", root, {0.5f, 0.5f}, {0.0f, 2.0f}, {86.0f, 86.0f});
  Picture(lock, "ui/lock");
  button.lockObject = lock;
  root->AddComponent<AnimatedButton>().onClick.AddListener([b = &button] { b->OnButtonPressed(); });
  return button;
}

engine::Template AvatarTemplate() {
  return {"Avatar", [](GameObject& root) {
            root.SetName("Avatar");
            // Uses the same bottom-centre anchor as the level buttons, so a button's position on
            // the map can serve for the avatar unchanged.
            root.AddComponent<engine::RectTransform>().Place({0.5f, 0.0f}, {0.0f, 0.0f}, {170.0f, 170.0f});
            GameObject* head = Element("Mascot", &root, {0.5f, 0.5f}, {0.0f, -6.0f}, {130.0f, 130.0f});
            Picture(head, "fox/body");
            GameObject* bubble = Element("Bubble", &root, {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f});
            Picture(bubble, "map/avatar_bubble");
            // One world unit of the map is 192 canvas units (a 10-unit-high view of 1920).
            root.AddComponent<LevelAvatar>().UnitsPerWorldUnit = 192.0f;
          }};
}

}  // namespace

// Counts up from "Levels/1" and stops at the first missing file or at MaxLevels. A gap hides what
// follows: without level 3 the count is 2, even if level 4 exists.
int MetaScenes::CountShippedLevels() {
  int count = 0;
  while (count < MaxLevels && FileUtils::FileExists("Levels/" + std::to_string(count + 1))) ++count;
  return count;
}

LevelScreen& MetaScenes::BuildLevelMap(const MetaSceneOptions& options) {
  const GameConfiguration* config = options.Configuration ? options.Configuration : &DefaultConfiguration();
  GameObject* canvas = BuildCameraAndCanvas(0x5fbf4a, "map/meadow");
  // At least one level is assumed even when no file is found, so the map still has a button and a
  // band, and its height stays positive.
  const int levels = std::max(CountShippedLevels(), 1);

  GameObject* view = Element("MapView", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  // The last margin keeps the view below the top bar less 20 units, so the map runs slightly under
  // the bar and no gap shows between them.
  view->GetComponent<engine::RectTransform>()->Stretch(0.0f, 0.0f, 0.0f, MetaTopBar::Height - 20.0f);
  auto& scroll = view->AddComponent<engine::ScrollRect>();
  // With 30 levels the last button is at 240 + 29 * 250 = 7490, which makes the map 7910 high.
  const float height = ButtonPosition(levels).y + kTopMargin;
  GameObject* content = Element("MapContent", view, {0.5f, 1.0f}, {0.0f, 0.0f}, {1080.0f, height});
  // Anchor and pivot are both at the top, so at position zero the upper edge of the map meets the
  // upper edge of the view.
  content->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1.0f});
  scroll.Content = content->GetComponent<engine::RectTransform>();
  // The content catches drags everywhere, also between the buttons.
  content->AddComponent<engine::Image>().SetColor(engine::Color{0, 0, 0, 0});

  // One scenery band per fifteen levels; the band of the last level runs to the top of the map,
  // so no sliver of a next band without levels shows above it.
  const float bandHeight = kButtonSpacing * kLevelsPerTheme;
  // Rounds up: 15 levels need one band, 16 need two.
  const int bands = (levels + kLevelsPerTheme - 1) / kLevelsPerTheme;
  for (int band = 0; band < bands; ++band) {
    // Bands meet halfway between two buttons: band 1 starts at 3865, between level 15 at 3740 and
    // level 16 at 3990. The first band starts at 0 instead, so the strip below the first button is
    // covered as well.
    const float bottom = band == 0 ? 0.0f : kFirstButtonY - kButtonSpacing * 0.5f + band * bandHeight;
    const float top = band == bands - 1 ? height : kFirstButtonY - kButtonSpacing * 0.5f + (band + 1) * bandHeight;
    BuildTheme(content, band, bottom, top - bottom);
  }
  // The dots come before the buttons, so the buttons lie over the path.
  BuildPath(content, levels);
  for (int level = 1; level <= levels; ++level) BuildLevelButton(content, level);

  MetaTopBar::Build(canvas, config, options.Coins);

  GameObject* screenObject = GameObject::Create("LevelScreen");
  auto& screen = screenObject->AddComponent<LevelScreen>();
  screen.Canvas = canvas;
  screen.scrollRect = &scroll;
  screen.scrollView = content;
  screen.avatarTemplate = AvatarTemplate();
  // Just above the button, clear of the path to the next one.
  screen.AvatarLift = 150.0f;

  // The home button's transition is also the screen's BackTransition, so going back and pressing
  // the button leave the map in the same way.
  AnimatedButton& home = IconButton(canvas, "HomeButton", "icon/home", {0.0f, 0.0f}, {100.0f, 100.0f});
  ScreenTransition& toHome = TransitionTo(&home.Owner(), kHomeSceneName);
  home.onClick.AddListener([&toHome] { toHome.PerformTransition(); });
  screen.BackTransition = &toHome;
  IconButton(canvas, "SettingsButton", "icon/settings", {1.0f, 0.0f}, {-100.0f, 100.0f})
      .onClick.AddListener([s = &screen] { s->OnSettingsButtonPressed(); });
  IconButton(canvas, "InfoButton", "icon/info", {1.0f, 0.0f}, {-250.0f, 100.0f}).onClick.AddListener([s = &screen] {
    s->OnInfoButtonPressed();
  });
  return screen;
}

// The options are copied, so the caller's struct may go away after this call. The pointers inside
// are copied as they are, so the configuration, coins and store they point to must outlive the
// scenes.
void MetaScenes::Register(engine::Engine& engine, const MetaSceneOptions& options) {
  auto shared = std::make_shared<MetaSceneOptions>(options);
  MetaPopupTemplates::Register(options.Configuration ? options.Configuration : &DefaultConfiguration(), options.Coins,
                               options.Store);
  engine.RegisterScene(kHomeSceneName, [shared] { BuildHome(*shared); });
  engine.RegisterScene(kLevelMapSceneName, [shared] { BuildLevelMap(*shared); });
}

}  // namespace KorrinMirthbay::content
