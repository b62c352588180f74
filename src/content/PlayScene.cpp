/*
 * Builds the level-playing scene in code: camera, backdrop, walls, HUD, pools, shooter and the
 * components that run the level. Build creates the objects first, gathers the HUD pointers in a
 * Hud, and then links the components through Wire calls and public fields, since they refer to one
 * another and must exist before they can be linked. Objects needed later, such as the top line,
 * score texts and aim dots, are handed over as templates whose lambdas fill in a new object on
 * demand. The HUD gets fixed positions while it is built; its stars and goal badges are placed
 * once the level's data is known.
 */
#include "content/PlayScene.h"

#include <array>
#include <memory>
#include <string>

#include "bubbles/BubbleFactory.h"
#include "bubbles/BubblePool.h"
#include "bubbles/FxPool.h"
#include "bubbles/GameplayConstants.h"
#include "bubbles/PoolDirectoryBuilder.h"
#include "content/CameraBackdrop.h"
#include "content/ContentBubbleSprites.h"
#include "content/FollowRect.h"
#include "content/GameArt.h"
#include "content/GoalArt.h"
#include "content/InterfaceArtist.h"
#include "content/LevelCompletedBanner.h"
#include "content/SceneElements.h"
#include "content/Sdf.h"
#include "content/SoundContent.h"
#include "core/BackgroundMusic.h"
#include "core/BoosterKinds.h"
#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "economy/CheckForFreeLives.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorClips.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "level/CollectCollectablesGoal.h"
#include "logic/CollectBubblesGoalWidget.h"
#include "logic/CollectCollectablesGoalWidget.h"
#include "logic/CollectLeavesGoalWidget.h"
#include "logic/GameConfiguration.h"
#include "logic/GameLogic.h"
#include "logic/GameUi.h"
#include "logic/LevelGoalsWidget.h"
#include "logic/ScoreStarWidget.h"
#include "logic/ScoreText.h"
#include "logic/ScoreWidget.h"
#include "play/Fox.h"
#include "play/GameScreen.h"
#include "play/GameScroll.h"
#include "play/InGameBoosterButton.h"
#include "play/InGameBoostersWidget.h"
#include "play/InputDetector.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"
#include "play/TopBound.h"
#include "ui/AnimatedButton.h"

namespace KorrinMirthbay::content {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// World sorting orders: sky far back, pieces in the middle, effects above.
constexpr int kSkyOrder = -100;
// Clouds and stars share this order, between the sky at -100 and the ground at -80, so the ground
// covers a cloud that hangs low.
constexpr int kDecorOrder = -90;
constexpr int kGroundOrder = -80;
constexpr int kTopLineOrder = 5;
// Also used for the glow behind the energy orb's special bubble, which keeps it with the aim dots,
// above the top line.
constexpr int kDotOrder = 8;
constexpr int kEffectOrder = 30;
// A score text takes two orders, this one for its outline and the next one up for its fill.
constexpr int kScoreTextOrder = 40;

// The fallback when the options carry no configuration. It is a function static because components
// keep working with its address after Build has returned.
const GameConfiguration& DefaultConfiguration() {
  static const GameConfiguration config;
  return config;
}

// Makes a world object that draws one named picture. It sets no position, so the caller or a
// component added afterwards has to place it.
GameObject* Sprite(const std::string& name, const std::string& art, int order, GameObject* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<engine::SpriteRenderer>(Art(art), order);
  return object;
}

// No world positions are set here: each piece gets a CameraBackdrop, whose mode and anchor decide
// where it goes in relation to the view.
void BuildBackdrop() {
  GameObject* sky = Sprite("Sky", "bg/sky", kSkyOrder);
  sky->AddComponent<CameraBackdrop>().Mode = CameraBackdrop::Fit::Fill;
  // Each row holds the view anchor's x and y, then the scale. The third cloud, for example, has
  // its anchor at (0.35, 0.5) and is drawn at 0.7 of its size.
  const std::array<std::array<float, 3>, 4> clouds = {
      {{0.18f, 0.78f, 0.9f}, {0.8f, 0.66f, 1.1f}, {0.35f, 0.5f, 0.7f}, {0.9f, 0.92f, 0.6f}}};
  for (const auto& c : clouds) {
    GameObject* cloud = Sprite("Cloud", "bg/cloud", kDecorOrder);
    cloud->GetTransform().SetLocalScale({c[2], c[2], 1.0f});
    auto& fit = cloud->AddComponent<CameraBackdrop>();
    fit.Mode = CameraBackdrop::Fit::ViewPoint;
    fit.ViewAnchor = {c[0], c[1]};
  }
  // Stars have an anchor but no scale, so they keep the size of their picture.
  const std::array<Vector2, 6> stars = {
      {{0.08f, 0.88f}, {0.3f, 0.95f}, {0.62f, 0.86f}, {0.93f, 0.8f}, {0.5f, 0.72f}, {0.12f, 0.62f}}};
  for (Vector2 s : stars) {
    GameObject* star = Sprite("Star", "bg/star", kDecorOrder);
    auto& fit = star->AddComponent<CameraBackdrop>();
    fit.Mode = CameraBackdrop::Fit::ViewPoint;
    fit.ViewAnchor = s;
  }
  GameObject* ground = Sprite("Ground", "bg/ground", kGroundOrder);
  auto& fit = ground->AddComponent<CameraBackdrop>();
  fit.Mode = CameraBackdrop::Fit::Bottom;
  fit.HeightFraction = 0.24f;
}

// The side walls the aim ray meets: circles so large that their edge is straight on screen.
void BuildWalls() {
  // Both walls share this layer, which is looked up by name, so the name here has to match the one
  // registered with the engine.
  const int wallLayer = engine::LayerMask::NameToLayer("Wall");
  for (auto mode : {CameraBackdrop::Fit::LeftWall, CameraBackdrop::Fit::RightWall}) {
    GameObject* wall = GameObject::Create(mode == CameraBackdrop::Fit::LeftWall ? "LeftWall" : "RightWall");
    wall->SetLayer(wallLayer);
    auto& fit = wall->AddComponent<CameraBackdrop>();
    fit.Mode = mode;
    // The radius comes from the CameraBackdrop that places the wall, so the collider and its
    // placement agree on the size of the circle. The second argument is false here and true for
    // the trigger strip of the top line.
    wall->AddComponent<engine::CircleCollider2D>(fit.WallRadius, false);
  }
}

// The line above the top row, with the trigger strip that catches shots reaching the top.
engine::Template TopLineTemplate() {
  // The lambda runs when a top line is made, not when the template is, so the line takes the width
  // the camera's view has at that moment.
  return {"TopLine", [](GameObject& root) {
            root.SetName("TopLine");
            auto& renderer = root.AddComponent<engine::SpriteRenderer>(Art("ui/topline"), kTopLineOrder);
            // Used when there is no main camera to ask.
            float width = 6.0f;
            if (engine::Camera* camera = engine::Camera::Main()) width = camera->ViewRect().width;
            Vector2 size = renderer.GetSprite()->Size();
            GameObject* line = &root;
            // Stretches the picture to the width of the view: a picture 3 units wide in a view of
            // 6 is scaled by 2. The height stays as drawn.
            line->GetTransform().SetLocalScale({width / size.x, 1.0f, 1.0f});
            GameObject* strip = GameObject::Create("TopBound", &root);
            constexpr float radius = 60.0f;
            // Undo the line's horizontal stretch so the strip stays a circle.
            strip->GetTransform().SetLocalScale({size.x / width, 1.0f, 1.0f});
            // The centre lies 59.98 above the line, so the circle reaches 0.02 below it. With so
            // large a radius the edge is nearly flat: 3 units to the side it has risen by only
            // about 0.075 (9 / 120).
            strip->GetTransform().SetLocalPosition({0.0f, radius - 0.02f, 0.0f});
            strip->AddComponent<engine::CircleCollider2D>(radius, true);
            strip->AddComponent<TopBound>();
          }};
}

// The celebration over the board while the bubbles left over are spent for score: a banner
// that springs in, its stars lighting up as the score climbs, until the sequence closes it.
engine::Template LevelCompletedTemplate() {
  return {"LevelCompleted", [](GameObject& root) {
            // The arguments are the anchor as a fraction of the parent, the offset from that
            // anchor and the size. Element takes the same three, in the same order, throughout the
            // HUD code.
            root.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 180.0f}, {880.0f, 330.0f});
            // Without this the panel picture would keep its own proportions instead of filling the
            // 880 by 330 rectangle.
            Picture(&root, "ui/panel").PreserveAspect = false;
            GameObject* title = Element("Title", &root, {0.5f, 0.5f}, {0.0f, -40.0f}, {820.0f, 120.0f});
            Label(title, engine::Tr("Level complete!"), 86.0f, Sdf::Hex(0xffe27a), 7.0f);
            // The banner gets both star pictures and pointers to the three star images, so it can
            // switch a star from off to on by itself.
            auto& banner = root.AddComponent<LevelCompletedBanner>();
            banner.StarOn = Art("ui/star_on");
            banner.StarOff = Art("ui/star_off");
            for (std::size_t i = 0; i < 3; ++i) {
              // Gives x = -170, 0 and 170. The middle star sits 10 above the panel's top edge and
              // the outer two 15 below it, which makes a shallow arch.
              float x = (static_cast<float>(i) - 1.0f) * 170.0f;
              GameObject* star = Element("Star" + std::to_string(i + 1), &root, {0.5f, 1.0f},
                                         {x, i == 1 ? 10.0f : -15.0f}, {150.0f, 150.0f});
              banner.Stars[i] = &Picture(star, "ui/star_off");
            }
            // The scale has to be zero before the tween starts, or the banner would appear at full
            // size first. OutBack carries it a little past 1 before it settles, which gives the
            // spring.
            root.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
            engine::Tweens::DOScale(&root, 1.0f, 0.45f).SetEase(engine::Ease::OutBack);
          }};
}

// Build hands this template to the shooter, which is why no dot is created here.
engine::Template DotTemplate() {
  return {"AimDot", [](GameObject& root) {
            root.SetName("AimDot");
            root.AddComponent<engine::SpriteRenderer>(Art("fx/dot"), kDotOrder);
          }};
}

// Two sprites make one score text: a dark outline and a yellow fill. Both start without a picture,
// and ScoreText receives pointers to the two renderers.
engine::Template ScoreTextTemplate() {
  return {"ScoreText", [](GameObject& root) {
            root.SetName("ScoreText");
            GameObject* outline = GameObject::Create("Outline", &root);
            auto& o = outline->AddComponent<engine::SpriteRenderer>(nullptr, kScoreTextOrder);
            o.SetColor(engine::Color{0.23f, 0.1f, 0.4f, 1.0f});
            GameObject* fill = GameObject::Create("Fill", &root);
            // One order above the outline, so the fill is not hidden by its own border.
            auto& f = fill->AddComponent<engine::SpriteRenderer>(nullptr, kScoreTextOrder + 1);
            f.SetColor(engine::Color{1.0f, 0.93f, 0.45f, 1.0f});
            auto& text = root.AddComponent<ScoreText>();
            text.scoreText = &f;
            text.scoreTextBorder = &o;
          }};
}

// Makes one stream of sparks under the given parent. Build calls it twice and gives the shooter
// both transforms as well as the parent, so the streams can be turned separately and switched
// together.
engine::ParticleSystem& AimParticles(GameObject* parent, const std::string& name) {
  GameObject* emitter = GameObject::Create(name, parent);
  engine::ParticleSettings s;
  // A narrow, quick stream of sparks that reaches well up the board: the aim line the player
  // reads while dragging.
  s.Loop = true;
  s.Rate = 55.0f;
  // With 55 sparks a second, each living 0.6 seconds, about 33 are alive at once.
  s.Lifetime = 0.6f;
  // At a steady 8 units a second a spark covers about 4.8 units in its lifetime. Changing the
  // speed or the lifetime changes how far the aim line reaches.
  s.StartSpeed = 8.0f;
  s.Spread = 3.0f;
  s.StartSize = 0.13f;
  s.EndSize = 0.06f;
  s.StartColor = Sdf::Hex(0xfff5b0);
  s.EndColor = Sdf::Hex(0xffb0f0, 0.15f);
  s.Sprite = Art("fx/spark");
  s.SortingOrder = kEffectOrder;
  return emitter->AddComponent<engine::ParticleSystem>(s);
}

// Pointers into the HUD, gathered while it is built so that Build can wire them later. They own
// nothing and are valid only as long as the scene's objects. BuildTopBar and BuildShooterArea
// together fill in every member, so both must run before any is used.
struct Hud {
  engine::RectTransform* primarySlot = nullptr;
  engine::RectTransform* secondarySlot = nullptr;
  GameObject* swapIcon = nullptr;
  GameObject* energyOrb = nullptr;
  engine::Image* orbFill = nullptr;
  engine::Text* counter = nullptr;
  engine::Text* counterBorder = nullptr;
  ScoreWidget* scoreWidget = nullptr;
  std::array<engine::RectTransform*, 3> starRects{};
  LevelGoalsWidget* goals = nullptr;
  AnimatedButton* pause = nullptr;
  Fox* fox = nullptr;
  GameObject* topCanvas = nullptr;
  // Indexed by the booster's enum value, the same index that BuildBoosters casts to the type.
  std::array<InGameBoosterButton*, kBoosterKindCount> boosters{};
};

// Shared by the fill picture and LayOutHud, so a star stands exactly where the fill arrives at its
// threshold. It is 8 less than the frame, leaving 4 on either side.
constexpr float kScoreBarWidth = 432.0f;
// The width the goal badges have to share; LayOutHud divides it by their number.
constexpr float kGoalsWidth = 330.0f;

// A star that pops when it is reached ("Achieved").
void AddStarAnimator(GameObject* star) {
  auto& animator = star->AddComponent<engine::Animator>();
  animator.AddState({.Name = "Idle", .Loop = true});
  // Length and the clip's own duration are both 0.45 and should be changed together, so that the
  // pop has finished when Next returns the star to Idle.
  animator.AddState({.Name = "Achieved",
                     .Length = 0.45f,
                     .Next = "Idle",
                     .Apply = engine::AnimatorClips::ScalePop({1.0f, 1.0f, 1.0f}, 0.45f)});
  // The transition starts from any state, so the trigger works whatever the star is doing, even in
  // the middle of an earlier pop.
  animator.AddAnyStateTransition("Achieved", "Achieved");
}

// The burst is a child of the star, so it moves along when LayOutHud shifts the star to its
// threshold.
engine::UIParticles& StarSparkles(GameObject* star) {
  GameObject* burst = Element("StarParticles", star, {0.5f, 0.5f}, {0.0f, 0.0f}, {78.0f, 78.0f});
  auto& sparkles = burst->AddComponent<engine::UIParticles>();
  sparkles.Sprite = Art("fx/star");
  sparkles.Count = 10;
  sparkles.Distance = 90.0f;
  sparkles.Size = 30.0f;
  sparkles.StartColor = Sdf::Hex(0xfff5a0);
  sparkles.EndColor = Sdf::Hex(0xffb21f, 0.0f);
  return sparkles;
}

// One goal of the goal bar: a badge with the goal's picture, its count and a tick.
template <class W>
engine::Template GoalWidgetTemplate(const char* name) {
  // One layout serves the three goal widgets. W has to offer Image, Text and TickImage pointers,
  // which are filled in here.
  return {name, [](GameObject& root) {
            root.AddComponent<engine::RectTransform>().Place({1.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
            Picture(&root, "ui/goal_badge");
            auto& widget = root.AddComponent<W>();
            GameObject* icon = Element("Icon", &root, {0.5f, 0.5f}, {0.0f, 14.0f}, {100.0f, 100.0f});
            // A starting picture, the same for each kind of goal. The sprites for bubbles,
            // collectables and leaves are given to LevelGoalsWidget in BuildTopBar.
            widget.Image = &Picture(icon, "piece/fish");
            GameObject* count = Element("Count", &root, {0.5f, 0.5f}, {0.0f, -48.0f}, {146.0f, 60.0f});
            widget.Text = &Label(count, engine::LocalizedText::Verbatim("0"), 44.0f, engine::Color::White(), 4.0f);
            // The tick sits on the badge's top corner, clear of the count it confirms.
            GameObject* tick = Element("Tick", &root, {0.5f, 0.5f}, {50.0f, 46.0f}, {58.0f, 58.0f});
            widget.TickImage = &Picture(tick, "ui/check");
            // The whole object is switched off, not just its image, so showing the tick means
            // activating the object again.
            tick->SetActive(false);
          }};
}

void BuildTopBar(GameObject* canvas, Hud& hud) {
  // The board keeps its top row below this bar, so both read its height from one place.
  const float height = GameplayConstants::TopBarHeight * 1920.0f;
  // Anchored at the top centre and lowered by half its height, so its upper edge meets the upper
  // edge of the canvas.
  GameObject* bar = Element("TopBar", canvas, {0.5f, 1.0f}, {0.0f, -height * 0.5f}, {1080.0f, height});
  auto& barImage = Picture(bar, "ui/topbar", true);
  barImage.PreserveAspect = false;
  // Translucent, so the rows of a tall board show through as they scroll past.
  barImage.SetAlpha(0.82f);
  hud.topCanvas = bar;

  GameObject* pause = Element(PlayScene::PauseButtonName, bar, {0.0f, 0.5f}, {105.0f, 30.0f}, {124.0f, 124.0f});
  Picture(pause, "ui/pause", true);
  // Its click handler is added in Build, because the GameScreen it calls does not exist yet.
  hud.pause = &pause->AddComponent<AnimatedButton>();

  GameObject* score = Element("ScoreBar", bar, {0.5f, 0.5f}, {-70.0f, 0.0f}, {440.0f, 48.0f});
  Picture(score, "ui/score_frame").PreserveAspect = false;
  GameObject* fill = Element("Fill", score, {0.5f, 0.5f}, {0.0f, 2.0f}, {kScoreBarWidth, 40.0f});
  auto& fillImage = Picture(fill, "ui/score_fill");
  fillImage.PreserveAspect = false;
  // A filled image shows just the part given by its fill amount, so the bar grows from empty
  // without squeezing the art.
  fillImage.ImageType = engine::Image::Type::Filled;
  fillImage.Method = engine::Image::FillMethod::Horizontal;
  fillImage.SetFillAmount(0.0f);
  auto& widget = score->AddComponent<ScoreWidget>();
  widget.progressBarImage = &fillImage;
  std::array<ScoreStarWidget*, 3> stars{};
  std::array<engine::UIParticles*, 3> sparkles{};
  for (std::size_t i = 0; i < 3; ++i) {
    // The stars start on top of one another at the middle of the bar. Their thresholds belong to
    // the level, so LayOutHud spreads them out later and keeps the y set here.
    GameObject* star = Element("Star" + std::to_string(i + 1), score, {0.5f, 0.5f}, {0.0f, 4.0f}, {78.0f, 78.0f});
    auto& starWidget = star->AddComponent<ScoreStarWidget>();
    starWidget.OnSprite = Art("ui/star_on");
    starWidget.OffSprite = Art("ui/star_off");
    starWidget.Image = &Picture(star, "ui/star_off");
    // Called after the sprites and the image have been assigned, so the widget has what it needs
    // to show itself as off.
    starWidget.Deactivate();
    AddStarAnimator(star);
    stars[i] = &starWidget;
    hud.starRects[i] = star->GetComponent<engine::RectTransform>();
    sparkles[i] = &StarSparkles(star);
  }
  // The widget has separate fields instead of an array, so the order matters: index 0 is the star
  // with the lowest position in LevelInfo, Star1Score, and index 2 belongs to Star3Score.
  widget.star1Image = stars[0];
  widget.star2Image = stars[1];
  widget.star3Image = stars[2];
  widget.star1Particles = sparkles[0];
  widget.star2Particles = sparkles[1];
  widget.star3Particles = sparkles[2];
  GameObject* scoreText = Element("Score", score, {0.5f, 0.5f}, {0.0f, 66.0f}, {400.0f, 70.0f});
  widget.scoreText = &Label(scoreText, engine::LocalizedText::Verbatim("0"), 52.0f, engine::Color::White(), 4.0f);
  hud.scoreWidget = &widget;

  // The centre lies 185 left of the bar's right edge (330 / 2 + 20), so the area runs from 350 to
  // 20 away from that edge.
  GameObject* goals = Element("Goals", bar, {1.0f, 0.5f}, {-kGoalsWidth * 0.5f - 20.0f, 20.0f}, {kGoalsWidth, 160.0f});
  auto& goalsWidget = goals->AddComponent<LevelGoalsWidget>();
  // Templates rather than finished badges, because the number and kind of goals depend on the
  // level.
  goalsWidget.CollectBubblesGoalTemplate = GoalWidgetTemplate<CollectBubblesGoalWidget>("CollectBubblesGoal");
  goalsWidget.CollectCollectablesGoalTemplate =
      GoalWidgetTemplate<CollectCollectablesGoalWidget>("CollectCollectablesGoal");
  goalsWidget.CollectLeavesGoalTemplate = GoalWidgetTemplate<CollectLeavesGoalWidget>("CollectLeavesGoal");
  goalsWidget.BubbleSprites = GoalArt::BubbleSprites();
  goalsWidget.CollectableSprites = GoalArt::CollectableSprites();
  goalsWidget.LeafSprite = GoalArt::LeafSprite();
  hud.goals = &goalsWidget;
}

// The stars sit along the bar at their thresholds; the goal badges share the goal area from
// the right, smaller when there are many.
void LayOutHud(const Hud& hud, const LevelInfo& info) {
  const std::array<std::int32_t, 3> thresholds = {info.Star1Score, info.Star2Score, info.Star3Score};
  // The third threshold stands for the full bar. The minimum of 1 keeps the division below valid
  // when a level gives a score of zero.
  const float top = static_cast<float>(std::max(info.Star3Score, 1));
  for (std::size_t i = 0; i < 3; ++i) {
    // Thresholds of 1000, 5000 and 10000 give 0.1, 0.5 and 1. The first is raised to 0.12 to keep
    // the star off the left end, so the stars land at about -164, 0 and 216 from the bar's centre.
    float x = std::clamp(static_cast<float>(thresholds[i]) / top, 0.12f, 1.0f) * kScoreBarWidth - kScoreBarWidth * 0.5f;
    hud.starRects[i]->SetAnchoredPosition({x, hud.starRects[i]->AnchoredPosition().y});
  }
  const auto& widgets = hud.goals->GoalWidgets();
  // Without goals there is no badge to place and no count to divide by.
  if (widgets.empty()) return;
  // One or two badges keep the full 150, three get 110 and four get 82.5.
  const float size = std::min(150.0f, kGoalsWidth / static_cast<float>(widgets.size()));
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    auto* rect = widgets[i]->Owner().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // Counts the badges to the right of this one, so the last goal touches the right edge. Three
    // badges of 110 have their centres at -275, -165 and -55.
    float right = static_cast<float>(widgets.size() - 1 - i) * size;
    // The rectangle stays at 150 and the object is scaled instead, so the icon, count and tick
    // shrink together with the badge.
    rect->Place({1.0f, 0.5f}, {-right - size * 0.5f, 0.0f}, {150.0f, 150.0f});
    widgets[i]->Owner().GetTransform().SetLocalScale({size / 150.0f, size / 150.0f, 1.0f});
  }
}

// A panel in the middle of the screen that tells the player a level could not be read; hidden
// until it is needed.
engine::Text& BuildLevelErrorPanel(GameObject* canvas) {
  // Returns the label for the reason, not the panel. The caller reaches the panel as that label's
  // parent, so the label has to remain its direct child.
  GameObject* panel = Element("LevelErrorPanel", canvas, {0.5f, 0.5f}, {0.0f, 80.0f}, {900.0f, 520.0f});
  Picture(panel, "ui/panel", true).PreserveAspect = false;
  GameObject* title = Element("Title", panel, {0.5f, 1.0f}, {0.0f, -95.0f}, {820.0f, 90.0f});
  Label(title, engine::Tr("Level unavailable"), 64.0f, Sdf::Hex(0xffe27a), 5.0f);
  GameObject* body = Element("Reason", panel, {0.5f, 0.5f}, {0.0f, -50.0f}, {780.0f, 300.0f});
  engine::Text& reason = Label(body, {}, 38.0f, engine::Color::White(), 3.0f);
  reason.SetBold(false);
  // The report can be long, so it is wrapped within the 780 units of the label.
  reason.SetWordWrap(true);
  panel->SetActive(false);
  return reason;
}

// The booster buttons in a row along the bottom, one per kind, named "BoosterButton" + the
// booster's value.
void BuildBoosters(GameObject* canvas, Hud& hud) {
  const Vector2 bottom{0.5f, 0.0f};
  for (std::size_t i = 0; i < hud.boosters.size(); ++i) {
    // Centres the row on the screen whatever the number of kinds: four buttons would stand at
    // -330, -110, 110 and 330.
    float x = 220.0f * (static_cast<float>(i) - 0.5f * static_cast<float>(hud.boosters.size() - 1));
    GameObject* root = Element("BoosterButton" + std::to_string(i), canvas, bottom, {x, 78.0f}, {124.0f, 124.0f});
    // The button's own rectangle takes the press whichever face is showing.
    auto& hit = root->AddComponent<engine::Image>();
    // Fully transparent, so the image receives presses without being seen.
    hit.SetColor(engine::Color{0, 0, 0, 0});
    auto& button = root->AddComponent<InGameBoosterButton>();
    // The index is cast straight to the enum, so the booster values have to run from 0 without
    // gaps.
    button.boosterBubbleType = static_cast<PurchasableBoosterBubbleType>(i);
    GameObject* glow = Element("Background", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    button.normalBackgroundImage = &Picture(glow, "fx/glow");
    button.normalBackgroundImage->SetColor(Sdf::Hex(0xfff2b0, 0.55f));
    GameObject* locked = Element("Locked", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {124.0f, 124.0f});
    button.lockedBackgroundImage = &Picture(locked, "map/level_locked");
    // A child of the locked face, so it appears and disappears with it. The amount text hangs on
    // its badge in the same way.
    GameObject* padlock = Element("Lock", locked, {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
    Picture(padlock, "ui/lock");
    GameObject* picture = Element("Booster", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {124.0f, 124.0f});
    // Every button starts with the first booster's picture. The right ones reach
    // InGameBoostersWidget in Build, indexed by type.
    button.boosterImage = &Picture(picture, std::string(kBoosterKinds[0].ButtonArt));
    GameObject* more = Element("More", root, {1.0f, 1.0f}, {-14.0f, -14.0f}, {50.0f, 50.0f});
    button.moreImage = &Picture(more, "ui/plus");
    GameObject* badge = Element("Amount", root, {1.0f, 1.0f}, {-12.0f, -12.0f}, {58.0f, 58.0f});
    button.amountImage = &Picture(badge, "shop/badge");
    GameObject* amount = Element("Text", badge, {0.5f, 0.5f}, {0.0f, 2.0f}, {56.0f, 50.0f});
    button.amountText = &Label(amount, engine::LocalizedText::Verbatim("0"), 36.0f, engine::Color::White(), 3.0f);
    // Captures the address of a component on the same object as the listener, so the two go away
    // together.
    root->AddComponent<AnimatedButton>().onClick.AddListener([b = &button] { b->OnButtonPressed(); });
    hud.boosters[i] = &button;
  }
}

void BuildShooterArea(GameObject* canvas, Hud& hud) {
  const Vector2 bottom{0.5f, 0.0f};
  // The two slots have no picture. They mark places on the canvas that are passed on as pivots,
  // and the glow made in Build follows the primary one.
  GameObject* held = Element("PrimaryBubbleSlot", canvas, bottom, {0.0f, 340.0f}, {130.0f, 130.0f});
  hud.primarySlot = held->GetComponent<engine::RectTransform>();
  GameObject* next = Element("SecondaryBubbleSlot", canvas, bottom, {205.0f, 320.0f}, {100.0f, 100.0f});
  hud.secondarySlot = next->GetComponent<engine::RectTransform>();

  // Both InputDetector and PlayerBubbles receive this icon, so its object must not be replaced
  // after wiring.
  hud.swapIcon = Element(PlayScene::SwapIconName, canvas, bottom, {355.0f, 320.0f}, {100.0f, 100.0f});
  Picture(hud.swapIcon, "ui/swap", true);

  GameObject* counter = Element("BubbleCounter", canvas, bottom, {0.0f, 200.0f}, {170.0f, 80.0f});
  Picture(counter, "ui/counter");
  // The number is drawn with two labels in the same place: this dark one with a wide outline forms
  // the rim, the yellow one without an outline forms the face. Their size and text have to stay
  // equal or the rim no longer fits.
  GameObject* border = Element("CountBorder", counter, {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 80.0f});
  hud.counterBorder = &Label(border, engine::LocalizedText::Verbatim("0"), 50.0f, Sdf::Hex(0x2a1660), 6.0f);
  hud.counterBorder->SetOutlineColor(Sdf::Hex(0x2a1660));
  GameObject* text = Element("Count", counter, {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 80.0f});
  hud.counter = &Label(text, engine::LocalizedText::Verbatim("0"), 50.0f, Sdf::Hex(0xffe27a), 0.0f);

  hud.energyOrb = Element(PlayScene::EnergyOrbName, canvas, bottom, {-420.0f, 300.0f}, {170.0f, 170.0f});
  Picture(hud.energyOrb, "ui/orb_frame", true);
  GameObject* fill = Element("Fill", hud.energyOrb, {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f});
  auto& fillImage = Picture(fill, "ui/orb_fill");
  fillImage.ImageType = engine::Image::Type::Filled;
  fillImage.Method = engine::Image::FillMethod::Vertical;
  // Together with the vertical method this makes the orb fill upwards, starting from empty.
  fillImage.Origin = engine::Image::FillOrigin::Bottom;
  fillImage.SetFillAmount(0.0f);
  hud.orbFill = &fillImage;

  // Raised clear of the first booster's count badge below it.
  GameObject* fox = Element("Fox", canvas, bottom, {-205.0f, 270.0f}, {210.0f, 210.0f});
  Picture(fox, "fox/body");
  hud.fox = &fox->AddComponent<Fox>();

  BuildBoosters(canvas, hud);
}

}  // namespace

// Creates the scene and returns its GameScreen. New components belong in the creation part, before
// the first Wire call that mentions them.
GameScreen& PlayScene::Build(const PlaySceneOptions& options) {
  const GameConfiguration* config = options.Configuration ? options.Configuration : &DefaultConfiguration();
  // Static, so the sprite source passed to both pool builders outlives this call and is shared
  // when the scene is built again.
  static const ContentBubbleSprites sprites;

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& camera = cameraObject->AddComponent<engine::Camera>(5.0f, true);
  camera.SetBackgroundColor(Sdf::Hex(0x1d2f86));
  BuildBackdrop();
  BuildWalls();
  SoundContent::BuildSoundSystem();
  // Started straight into a level, the game has not made its music yet; it then lives on
  // across the scenes as it would from the home screen.
  if (SoundContent::MusicRequested() && !GameObject::FindObjectOfType<BackgroundMusic>()) {
    GameObject* music = GameObject::Create("BackgroundMusic");
    // Added before BackgroundMusic, so the sound is already on the object when that component
    // arrives.
    SoundContent::AddMusic(*music);
    music->AddComponent<BackgroundMusic>();
    // Keeps the music playing through scene changes. The search above then finds it the next time
    // a level is built, and no second copy is started.
    GameObject::DontDestroyOnLoad(music);
  }

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  // A local that is gone when Build returns. Whatever is needed later has to copy it, as the
  // OnLevelPrepared handler does.
  Hud hud;
  BuildTopBar(canvas, hud);
  BuildShooterArea(canvas, hud);

  GameObject* livesObject = GameObject::Create("FreeLivesChecker");
  auto& freeLives = livesObject->AddComponent<CheckForFreeLives>();
  // Takes the configuration chosen at the top, so the lives check and the game itself follow the
  // same settings.
  freeLives.GameConfig = config;
  freeLives.CoinsSystem = options.Coins;

  auto& gameUi = canvas->AddComponent<GameUi>();
  gameUi.ScoreWidget = hud.scoreWidget;

  // The main components share this object. Their addresses are handed out below, so they must not
  // be removed or replaced while the scene runs.
  GameObject* screenObject = GameObject::Create("GameScreen");
  auto& screen = screenObject->AddComponent<GameScreen>();
  auto& input = screenObject->AddComponent<InputDetector>();
  auto& logic = screenObject->AddComponent<GameLogic>();
  auto& scroll = screenObject->AddComponent<GameScroll>();
  auto& factory = screenObject->AddComponent<BubbleFactory>();
  auto& queue = screenObject->AddComponent<PlayerBubbles>();

  // The pools are children of the screen object, so they are destroyed together with it.
  GameObject* pools = GameObject::Create("BubblePool", screenObject);
  BubblePool& bubblePool = PoolDirectoryBuilder::BuildBubblePool(*pools, sprites);
  GameObject* fx = GameObject::Create("FxPool", screenObject);
  FxPool& fxPool = PoolDirectoryBuilder::BuildFxPool(*fx, sprites);
  GameObject* scoreTexts = GameObject::Create("ScoreTextPool", screenObject);
  auto& scoreTextPool = scoreTexts->AddComponent<ObjectPool>();
  // The pool copies this template for its score texts, so the outline and fill order set there
  // holds for all of them.
  scoreTextPool.Template = ScoreTextTemplate();
  scoreTextPool.InitialSize = 12;

  GameObject* shooterObject = GameObject::Create("Shooter");
  auto& shooter = shooterObject->AddComponent<Shooter>();
  // A common parent for the two spark streams; the shooter gets it as the object holding its
  // particle effects.
  GameObject* aimFx = GameObject::Create("AimParticles");
  engine::Transform& sparks1 = AimParticles(aimFx, "Sparks1").GetTransform();
  engine::Transform& sparks2 = AimParticles(aimFx, "Sparks2").GetTransform();
  shooter.DotTemplate = DotTemplate();
  shooter.Wire({.GameScreen = &screen,
                .PlayerBubbles = &queue,
                .PrimaryBubblePivot = hud.primarySlot,
                .PartilceEffects = aimFx,
                .ShootParticles1 = &sparks1,
                .ShootParticles2 = &sparks2});

  GameObject* orbParticles = GameObject::Create("EnergyOrbParticles");
  // The particles live in the world while the orb lies on the canvas, so FollowRect keeps them at
  // the orb's fill.
  orbParticles->AddComponent<FollowRect>().Target = &hud.orbFill->GetRectTransform();
  engine::ParticleSettings orbSparks;
  orbSparks.Loop = true;
  // The sparks stay silent until they are started. PlayerBubbles receives the system for that,
  // along with the orb.
  orbSparks.PlayOnEnable = false;
  orbSparks.Rate = 14.0f;
  orbSparks.Lifetime = 0.8f;
  orbSparks.StartSpeed = 0.6f;
  orbSparks.EmitRadius = 0.3f;
  orbSparks.StartSize = 0.16f;
  orbSparks.Sprite = Art("fx/spark");
  orbSparks.StartColor = Sdf::Hex(0xfff7a0);
  orbSparks.EndColor = Sdf::Hex(0x7ff6ff, 0.0f);
  orbSparks.SortingOrder = kEffectOrder;
  auto& orbSystem = orbParticles->AddComponent<engine::ParticleSystem>(orbSparks);

  GameObject* specialGlow = Sprite("EnergyOrbPartical", "fx/glow", kDotOrder);
  specialGlow->GetTransform().SetLocalScale({2.2f, 2.2f, 1.0f});
  specialGlow->GetComponent<engine::SpriteRenderer>()->SetColor(Sdf::Hex(0x8ff7ff, 0.8f));
  // Also a world object tied to the canvas: it follows the slot of the bubble about to be shot.
  specialGlow->AddComponent<FollowRect>().Target = hud.primarySlot;

  screen.Canvas = canvas;
  // Designated initialisers have to follow the order in which the fields are declared, and a field
  // left out takes its default. A new dependency therefore has to be inserted at its declared
  // place. The same goes for the other Wire calls.
  screen.Wire({.GameConfig = config,
               .GameLogic = &logic,
               .GameScroll = &scroll,
               .Shooter = &shooter,
               .BubbleFactory = &factory,
               .BubblePool = &bubblePool,
               .FxPool = &fxPool,
               .ScoreTextPool = &scoreTextPool,
               .PlayerBubbles = &queue,
               .TopCanvas = hud.topCanvas,
               .Fox = hud.fox,
               .MainCamera = &camera,
               .FreeLivesChecker = &freeLives,
               .ScoreWidget = hud.scoreWidget,
               .LevelGoalsWidget = hud.goals,
               .CoinsSystem = options.Coins});
  screen.TopLineTemplate = TopLineTemplate();
  screen.LevelCompletedAnimationTemplate = LevelCompletedTemplate();
  screen.ShowGoalsPopup = options.GoalsPopup;
  screen.PresetLevel = options.Level;
  // Copies hud, because the local is gone by the time a level is ready. By then the goal widgets
  // have to exist, since LayOutHud arranges the ones it finds.
  screen.OnLevelPrepared = [hud](const LevelInfo& info, const std::vector<ObjectPool*>&) { LayOutHud(hud, info); };
  engine::Text& levelError = BuildLevelErrorPanel(canvas);
  // levelError refers to a component in the scene, not to a local, so capturing it by reference
  // still works after Build has returned.
  screen.OnLevelLoadFailed = [&levelError](std::int32_t level, const std::string& problem) {
    // The problem itself is the level checker's own report, the same in every language.
    levelError.SetText(engine::Tr("Level {0} could not be read, so it cannot be played.")
                           .Arg(engine::LocalizedText::Verbatim(std::to_string(level)))
                           .Arg(engine::LocalizedText::Verbatim("\n\n" + problem)));
    // The parent is the hidden panel, so the message is set first and then shown.
    levelError.Owner().Parent()->SetActive(true);
  };
  hud.pause->onClick.AddListener([s = &screen] { s->OnPauseButtonPressed(); });

  auto& boosters = screenObject->AddComponent<InGameBoostersWidget>();
  boosters.gameScreen = &screen;
  // Sprites are stored by enum value rather than by place in the table, so the table may list the
  // kinds in another order.
  for (const BoosterKind& kind : kBoosterKinds)
    boosters.boosterSprites[static_cast<std::size_t>(kind.Type)] = Art(std::string(kind.ButtonArt));
  boosters.buttons = hud.boosters;
  // The lambda keeps the configuration's address. A configuration passed in through the options
  // therefore has to live at least as long as the scene.
  screen.OnBoostersInitialize = [w = &boosters, config](const LevelInfo& info) { w->Initialize(config, info); };

  input.Wire({.GameScreen = &screen,
              .PlayerBubbles = &queue,
              .Shooter = &shooter,
              .SwapBubblesIcon = hud.swapIcon,
              .EnergyOrb = hud.energyOrb});

  // GameLogic and GameScreen point at each other, as do PlayerBubbles and Shooter, which is why
  // none of them could be complete when it was created.
  logic.Wire({.GameConfig = config,
              .GameScreen = &screen,
              .GameScroll = &scroll,
              .PlayerBubbles = &queue,
              .BubbleFactory = &factory,
              .GameUi = &gameUi,
              .FxPool = &fxPool,
              .ScoreTextPool = &scoreTextPool});

  scroll.Wire({.GameScreen = &screen, .MainCamera = &camera});
  // The factory and the logic also form a pair: the factory needs both fields before it is asked
  // for a bubble.
  factory.GameLogic = &logic;
  factory.BubblePool = &bubblePool;

  // Gets the largest share of the HUD: the two slots, both count labels, the orb with its fill and
  // sparks, the swap icon and the glow.
  queue.Wire({.GameConfig = config,
              .GameScreen = &screen,
              .GameLogic = &logic,
              .BubblePool = &bubblePool,
              .BubbleFactory = &factory,
              .Shooter = &shooter,
              .EnergyOrb = hud.energyOrb,
              .EnergyOrbFill = hud.orbFill,
              .EnergyOrbDiscInset = InterfaceArtist::OrbFillDiscInset,
              .EnergyOrbParticles = &orbSystem,
              .SwapBubblesIcon = hud.swapIcon,
              .Fox = hud.fox,
              .PrimaryBubblePivot = hud.primarySlot,
              .SecondaryBubblePivot = hud.secondarySlot,
              .NumBubblesText = hud.counter,
              .NumBubblesTextBorder = hud.counterBorder,
              .EnergyOrbPartical = specialGlow});
  // The scene owns this component, so the reference is good only until the scene is unloaded.
  return screen;
}

// The options are copied into shared storage, so the caller's own may go out of scope before the
// scene is loaded. Pointers inside them, such as Configuration and Coins, are copied as pointers,
// and what they point to must stay alive. Loading the scene again builds it from the same options.
void PlayScene::Register(engine::Engine& engine, const PlaySceneOptions& options) {
  auto shared = std::make_shared<PlaySceneOptions>(options);
  engine.RegisterScene(kPlaySceneName, [shared] { Build(*shared); });
}

}  // namespace KorrinMirthbay::content
