/*
 * Builds and runs the demo advert's overlay. Open makes the object tree through a template used
 * once and fills in the component's pointers; Update then adds the frame's time to elapsed, from
 * which ShowCountdown and Juggle derive the texts and positions. Close takes the callback out,
 * destroys the object and reports whether the countdown had run out. Screens switched off along
 * the way are remembered, and OnDestroy switches them on again.
 */
#include "content/DemoAdvertOverlay.h"

#include <cmath>
#include <string>

#include "content/GameArt.h"
#include "content/PopupLook.h"
#include "content/Sdf.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "ui/AnimatedButton.h"
#include "ui/BaseScreen.h"

namespace KorrinMirthbay::content {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kPi = 3.14159265f;
// Seconds for one bubble to go round the juggling loop.
constexpr float kJugglePeriod = 1.8f;
constexpr float kJuggleWidth = 190.0f;
constexpr float kJuggleHeight = 270.0f;
// Shared by Build and Juggle, so the pictures start where the animation expects them.
const Vector2 kMascotPosition{0.0f, -260.0f};

engine::Image& Backdrop(GameObject* parent, const std::string& name, const std::string& art) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<engine::RectTransform>().Stretch();
  return object->AddComponent<engine::Image>(GameArt::Get().Sprite(art));
}

// Fills in the overlay's pointers and so has to run before ShowCountdown, which remembers the
// number it showed even when there was no label to write it to.
void Build(GameObject& root, DemoAdvertOverlay& overlay) {
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetSortingOrder(DemoAdvertOverlay::SortingOrder);
  root.AddComponent<engine::RectTransform>();
  // The sky catches every press, so nothing below the advert reacts while it plays.
  Backdrop(&root, "Sky", "bg/sky").RaycastTarget = true;

  GameObject* stage = PopupLook::Element(&root, "Stage", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  PopupLook::Label(stage, "Title", engine::LocalizedText::Verbatim("Mirthbay"), 120.0f, {0.0f, 560.0f},
                   {1000.0f, 170.0f}, Sdf::Hex(0xffe27a), 9.0f);
  PopupLook::Label(stage, "Tagline", engine::Tr("Pop the bubbles, free the fish!"), 54.0f, {0.0f, 430.0f},
                   {980.0f, 90.0f});

  engine::Image& mascot = PopupLook::Picture(stage, "Mascot", "fox/body", kMascotPosition, {420.0f, 420.0f});
  overlay.Mascot = &mascot.GetRectTransform();
  const char* colours[] = {"bubble/red", "bubble/blue", "bubble/green"};
  // The loop is bounded by Bubbles, so colours needs at least as many entries; both have three.
  for (std::size_t i = 0; i < overlay.Bubbles.size(); ++i) {
    engine::Image& bubble = PopupLook::Picture(stage, "JuggledBubble" + std::to_string(i + 1), colours[i],
                                               kMascotPosition, {130.0f, 130.0f});
    overlay.Bubbles[i] = &bubble.GetRectTransform();
  }

  GameObject* badge = GameObject::Create("DemoAdvertLabel", &root);
  badge->AddComponent<engine::RectTransform>().Place({0.0f, 0.0f}, {230.0f, 90.0f}, {400.0f, 90.0f});
  PopupLook::Well(badge, "Well", {0.0f, 0.0f}, {400.0f, 90.0f}).RaycastTarget = false;
  PopupLook::Label(badge, "Text", engine::Tr("Demo advert"), 44.0f, {0.0f, 4.0f}, {380.0f, 80.0f}).SetWordWrap(false);

  GameObject* corner = GameObject::Create("Countdown", &root);
  // Wide enough for "Reward earned" with a margin inside the well.
  corner->AddComponent<engine::RectTransform>().Place({1.0f, 1.0f}, {-280.0f, -110.0f}, {500.0f, 110.0f});
  PopupLook::Well(corner, "Well", {0.0f, 0.0f}, {500.0f, 110.0f}).RaycastTarget = false;
  overlay.CountdownText = &PopupLook::Label(corner, "Text", {}, 50.0f, {0.0f, 4.0f}, {460.0f, 100.0f});
  overlay.CountdownText->SetWordWrap(false);

  overlay.HintText = &PopupLook::Label(stage, "Hint", {}, 50.0f, {0.0f, -640.0f}, {980.0f, 160.0f});

  GameObject* close = GameObject::Create(DemoAdvertOverlay::CloseButtonName, &root);
  close->AddComponent<engine::RectTransform>().Place({0.0f, 1.0f}, {100.0f, -110.0f}, {130.0f, 130.0f});
  auto& closeImage = close->AddComponent<engine::Image>(GameArt::Get().Sprite("popup/close"));
  closeImage.PreserveAspect = true;
  overlay.CloseImage = &closeImage;
  auto& button = close->AddComponent<AnimatedButton>();
  // The button hangs under the overlay's own root, so the captured reference is good for as long
  // as the button can be pressed.
  button.onClick.AddListener([&overlay] { overlay.Close(); });
}

}  // namespace

DemoAdvertOverlay& DemoAdvertOverlay::Open(float countdownSeconds, std::function<void(bool)> onClosed) {
  DemoAdvertOverlay* made = nullptr;
  // The builder captures Open's locals by reference and moves onClosed away, so it can serve one
  // Instantiate, made before Open returns.
  engine::Template overlayTemplate{ObjectName, [&](GameObject& root) {
                                     root.SetName(ObjectName);
                                     made = &root.AddComponent<DemoAdvertOverlay>();
                                     made->Countdown = countdownSeconds;
                                     made->OnClosed = std::move(onClosed);
                                     Build(root, *made);
                                   }};
  GameObject* root = GameObject::Instantiate(overlayTemplate);
  GameObject::DontDestroyOnLoad(root);
  // Sets texts and positions at once instead of leaving them empty until Start. When Start repeats
  // the calls, elapsed is still 0 and the result is the same.
  made->ShowCountdown();
  made->Juggle();
  return *made;
}

void DemoAdvertOverlay::Start() {
  SuspendScreenKeys();
  ShowCountdown();
  Juggle();
}

void DemoAdvertOverlay::Update() {
  if (closed) return;
  // A scene loaded meanwhile brings a screen of its own.
  SuspendScreenKeys();
  // Tested before this frame's time is added, so the press is judged by the countdown the player
  // last saw.
  if (engine::Input::BackPressed()) {
    Close();
    return;
  }
  elapsed += engine::Time::DeltaTime();
  ShowCountdown();
  Juggle();
}

// Screens that are already disabled are skipped. That keeps the repeated calls from Update free of
// duplicates, and keeps OnDestroy from enabling a screen that something else had switched off.
void DemoAdvertOverlay::SuspendScreenKeys() {
  for (BaseScreen* screen : GameObject::FindObjectsOfType<BaseScreen>()) {
    if (!screen->Enabled()) continue;
    screen->SetEnabled(false);
    // The object reference is stored beside the raw pointer because the screen may be destroyed by
    // a scene load; OnDestroy checks it before touching the screen.
    suspendedScreens.emplace_back(screen->Owner().Ref(), screen);
  }
}

void DemoAdvertOverlay::OnDestroy() {
  for (auto& [object, screen] : suspendedScreens) {
    if (object) screen->SetEnabled(true);
  }
  suspendedScreens.clear();
}

void DemoAdvertOverlay::ShowCountdown() {
  // Rounds up, so with a Countdown of 5 the label starts at 5 and at 4.2 seconds still shows 1.
  // The small margin matches Finished and keeps a rounding remainder such as 3.00005 from showing
  // as 4.
  const int left = Finished() ? 0 : static_cast<int>(std::ceil(Countdown - elapsed - 1e-4f));
  // Texts are written only when the number changes; shownSeconds starts at -1, which left cannot
  // be at the first call, so that call gets through.
  if (left == shownSeconds) return;
  shownSeconds = left;
  if (CountdownText) {
    CountdownText->SetText(left > 0 ? engine::TrPlural("Reward in {0} second", "Reward in {0} seconds", left).Arg(left)
                                    : engine::Tr("Reward earned"));
  }
  if (HintText) {
    HintText->SetText(left > 0 ? engine::Tr("Watch to the end for your reward")
                               : engine::Tr("Tap the close button to collect your reward"));
  }
  // The close button works all along, but stands out only once the reward is earned.
  if (CloseImage) CloseImage->SetAlpha(left > 0 ? 0.45f : 1.0f);
}

void DemoAdvertOverlay::Juggle() {
  const float t = elapsed;
  for (std::size_t i = 0; i < Bubbles.size(); ++i) {
    if (!Bubbles[i]) continue;
    // Round an ellipse above the mascot's paws: high arcs on the way up, a flat pass back.
    const float phase = 2.0f * kPi * (t / kJugglePeriod + static_cast<float>(i) / 3.0f);
    const float up = std::sin(phase);
    const Vector2 offset{kJuggleWidth * std::cos(phase), (up > 0.0f ? kJuggleHeight : 50.0f) * up};
    Bubbles[i]->SetAnchoredPosition({kMascotPosition.x + offset.x, kMascotPosition.y + 260.0f + offset.y});
  }
  // The absolute value of one and a half sine waves gives three humps in a loop, one for each
  // bubble, up to 12 units high.
  if (Mascot) {
    // A little bob in time with the throws.
    Mascot->SetAnchoredPosition(
        {kMascotPosition.x, kMascotPosition.y + 12.0f * std::abs(std::sin(2.0f * kPi * t / kJugglePeriod * 1.5f))});
  }
}

void DemoAdvertOverlay::Close() {
  if (closed) return;
  closed = true;
  const bool watched = Finished();
  // The callback is moved into a local and the result read beforehand, so the report needs nothing
  // from the object being destroyed, and a callback that calls Close again stops at the closed
  // flag.
  std::function<void(bool)> report = std::move(OnClosed);
  OnClosed = nullptr;
  GameObject::Destroy(&Owner());
  if (report) report(watched);
}

}  // namespace KorrinMirthbay::content
