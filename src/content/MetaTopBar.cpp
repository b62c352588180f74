/*
 * Assembles the bar of coins and lives that sits at the top of a canvas. Small local helpers make
 * positioned objects, pictures and labels. Build lays out two mirrored counters with them,
 * attaches a shop widget to each and hands the widget the pictures and texts it drives. Presses
 * flow from a "+" button to its widget. Build also creates the scene's life clock, so call it once
 * for each scene.
 */
#include "content/MetaTopBar.h"

#include "content/GameArt.h"
#include "content/Sdf.h"
#include "economy/BuyCoinsWidget.h"
#include "economy/BuyLivesWidget.h"
#include "economy/CheckForFreeLives.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AnimatedButton.h"

namespace KorrinMirthbay::content {

namespace {

using engine::GameObject;
using engine::Vector2;

// Makes a child of parent and gives it a RectTransform at once, so callers can add images and
// texts to an object that already has its place.
GameObject* Element(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<engine::RectTransform>().Place(anchor, position, size);
  return object;
}

// Raycast is off by default, so decorative art lets a press through to the button or bar behind
// it.
engine::Image& Picture(GameObject* object, const char* art, bool raycast = false) {
  auto& image = object->AddComponent<engine::Image>(GameArt::Get().Sprite(art));
  image.PreserveAspect = true;
  image.RaycastTarget = raycast;
  return image;
}

// The text starts empty and belongs to the object. The returned reference lets Build pass its
// address to the widget that owns the counter.
engine::Text& Label(GameObject* object, float size, engine::Color color, float outline) {
  auto& text = object->AddComponent<engine::Text>("", size, color);
  text.SetBold(true);
  text.SetAlignment(engine::Text::Alignment::MiddleCenter);
  text.SetWordWrap(false);
  text.RaycastTarget = false;
  text.SetOutlineWidth(outline);
  text.SetOutlineColor(Sdf::Hex(0x2a1660));
  return text;
}

// A dark rounded well that holds one counter.
GameObject* Counter(const char* name, GameObject* bar, float x) {
  // Both counters sit on the bar's middle line. At x = -260 and 260, with a width of 380, they
  // leave 140 units between them and 90 to each end of the 1080 wide bar.
  GameObject* counter = Element(name, bar, {0.5f, 0.5f}, {x, 0.0f}, {380.0f, 104.0f});
  auto& well = counter->AddComponent<engine::Image>(GameArt::Get().Sprite("popup/well"));
  well.ImageType = engine::Image::Type::Sliced;
  well.SetBorder(24.0f);
  well.RaycastTarget = false;
  return counter;
}

// A "+" that opens a shop. Its art is smaller than a fingertip on a phone, so the button is
// the larger invisible square around it, and the art a child that takes no presses itself.
struct BuyButton {
  GameObject* button = nullptr;
  engine::Image* art = nullptr;
};

BuyButton BuildBuyButton(const char* name, GameObject* counter) {
  constexpr float side = MetaTopBar::TouchSide;
  // The 132 square is taller than the 104 well, so it reaches 14 units beyond it above and below.
  GameObject* button = Element(name, counter, {1.0f, 0.5f}, {-8.0f, 0.0f}, {side, side});
  // The image is fully transparent, but it has to be there: it gives the button an area that
  // presses can hit.
  button->AddComponent<engine::Image>().SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
  GameObject* plus = Element("Plus", button, {0.5f, 0.5f}, {0.0f, 0.0f}, {92.0f, 92.0f});
  return {button, &Picture(plus, "ui/plus")};
}

}  // namespace

MetaTopBar MetaTopBar::Build(GameObject* canvas, const GameConfiguration* config, CoinsSystem* coins) {
  // The clock gets no parent, so it stands apart from the canvas and the bar.
  GameObject* livesObject = GameObject::Create("FreeLivesChecker");
  auto& freeLives = livesObject->AddComponent<CheckForFreeLives>();
  freeLives.GameConfig = config;
  freeLives.CoinsSystem = coins;

  MetaTopBar result;
  // The anchor is the canvas's top edge. Moving the centre down by half of Height, 90 units, puts
  // the bar's upper edge exactly on it.
  GameObject* bar = Element("TopBar", canvas, {0.5f, 1.0f}, {0.0f, -Height * 0.5f}, {1080.0f, Height});
  // Unlike the other pictures, the bar takes raycasts, so presses between its buttons stop here.
  auto& barImage = Picture(bar, "ui/topbar", true);
  // Picture turns aspect keeping on. The bar must turn it off again to fill its whole 1080 by 180
  // box.
  barImage.PreserveAspect = false;
  result.Bar = bar;

  // Lives on the left: the heart carries the number, the well the countdown.
  GameObject* lives = Counter("LivesCounter", bar, -260.0f);
  auto& livesWidget = lives->AddComponent<BuyLivesWidget>();
  livesWidget.GameConfig = config;
  GameObject* heart = Element("Heart", lives, {0.0f, 0.5f}, {20.0f, 4.0f}, {136.0f, 136.0f});
  livesWidget.lifeImage = &Picture(heart, "ui/heart");
  livesWidget.enabledLifeSprite = GameArt::Get().Sprite("ui/heart");
  livesWidget.disabledLifeSprite = GameArt::Get().Sprite("map/heart_off");
  GameObject* number = Element("Lives", heart, {0.5f, 0.5f}, {0.0f, 4.0f}, {120.0f, 90.0f});
  livesWidget.numLivesText = &Label(number, 60.0f, engine::Color::White(), 5.0f);
  GameObject* time = Element("Time", lives, {0.5f, 0.5f}, {10.0f, 0.0f}, {200.0f, 90.0f});
  livesWidget.timeToNextLifeText = &Label(time, 52.0f, engine::Color::White(), 4.0f);
  const BuyButton buyLives = BuildBuyButton("BuyLivesButton", lives);
  // The widget gets the "+" art and not the button's own image, which is invisible.
  livesWidget.buttonImage = buyLives.art;
  livesWidget.enabledButtonSprite = GameArt::Get().Sprite("ui/plus");
  livesWidget.disabledButtonSprite = GameArt::Get().Sprite("map/plus_off");
  // The listener holds a plain pointer, so the widget must live as long as the button. Both belong
  // to the LivesCounter object and its children.
  buyLives.button->AddComponent<AnimatedButton>().onClick.AddListener([w = &livesWidget] { w->OnBuyButtonPressed(); });
  result.Lives = &livesWidget;

  GameObject* coinsCounter = Counter("CoinsCounter", bar, 260.0f);
  auto& coinsWidget = coinsCounter->AddComponent<BuyCoinsWidget>();
  coinsWidget.GameConfig = config;
  coinsWidget.CoinsSystem = coins;
  GameObject* coin = Element("Coin", coinsCounter, {0.0f, 0.5f}, {20.0f, 4.0f}, {120.0f, 120.0f});
  Picture(coin, "ui/coin");
  GameObject* amount = Element("Coins", coinsCounter, {0.5f, 0.5f}, {10.0f, 0.0f}, {220.0f, 90.0f});
  coinsWidget.numCoinsText = &Label(amount, 54.0f, Sdf::Hex(0xffe27a), 4.0f);
  // Only the button is kept here, because the coin widget is given no sprites to swap on the "+".
  GameObject* buyCoins = BuildBuyButton("BuyCoinsButton", coinsCounter).button;
  buyCoins->AddComponent<AnimatedButton>().onClick.AddListener([w = &coinsWidget] { w->OnBuyButtonPressed(); });
  result.Coins = &coinsWidget;
  return result;
}

}  // namespace KorrinMirthbay::content
