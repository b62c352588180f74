/*
 * Covers the display, changes scene under the cover and uncovers it again. LoadLevel creates a
 * holder whose Awake provides the shared canvas, then the Fade coroutine draws a one-pixel overlay
 * stretched over it and drives its alpha. The canvas outlives the scene change, and Fade destroys
 * it at the end and clears canvasObject, so the next transition builds a new one.
 */
#include "ui/Transition.h"

#include <algorithm>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace KorrinMirthbay {

engine::ObjectRef Transition::canvasObject;

engine::GameObject* Transition::CanvasObject() { return canvasObject.Get(); }

void Transition::LoadLevel(const std::string& level, float duration, engine::Color fadeColor) {
  engine::GameObject* holder = engine::GameObject::Create("Transition");
  auto& transition = holder->AddComponent<Transition>();
  transition.StartCoroutine(transition.Fade(level, duration, fadeColor));
  // Under the canvas the holder, and the coroutine it runs, survive the scene load and go when the
  // canvas is destroyed.
  if (engine::GameObject* canvas = CanvasObject()) holder->SetParent(canvas, false);
}

void Transition::Awake() {
  if (CanvasObject()) return;
  engine::GameObject* canvas = engine::GameObject::Create("TransitionCanvas");
  canvas->AddComponent<engine::Canvas>().SetSortingOrder(kCanvasSortingOrder);
  canvas->AddComponent<engine::RectTransform>();
  engine::GameObject::DontDestroyOnLoad(canvas);
  canvasObject = canvas->Ref();
}

// The level name is taken by value because the coroutine still needs it after LoadLevel has
// returned.
engine::Routine Transition::Fade(std::string level, float duration, engine::Color fadeColor) {
  engine::GameObject* canvas = CanvasObject();
  auto texture = std::make_shared<engine::Texture>(1, 1);
  texture->SetPixel(0, 0, engine::Rgba8::From(fadeColor));
  overlay = engine::GameObject::Create("Overlay", canvas);
  overlay->AddComponent<engine::RectTransform>().Stretch();
  auto& image = overlay->AddComponent<engine::Image>(engine::Sprite::FromTexture(texture, {0.5f, 0.5f}, 1.0f));
  image.SetAlpha(0.0f);
  image.RaycastTarget = true;  // nothing underneath is pressed while the display fades

  float time = 0.0f;
  const float half = duration * 0.5f;
  // Each half takes half the duration: at 1 second, 0.1 seconds in gives alpha 0.1 / 0.5 = 0.2. A
  // duration of 0 skips both loops, so nothing is divided by zero.
  while (time < half) {
    time += engine::Time::DeltaTime();
    image.SetAlpha(std::clamp(time / half, 0.0f, 1.0f));
    co_await engine::EndOfFrame();
  }
  image.SetAlpha(1.0f);
  // Lets a frame end at full cover before the scene is replaced.
  co_await engine::EndOfFrame();

  engine::Engine::Current().LoadScene(level);
  time = 0.0f;
  while (time < half) {
    time += engine::Time::DeltaTime();
    image.SetAlpha(1.0f - std::clamp(time / half, 0.0f, 1.0f));
    co_await engine::EndOfFrame();
  }
  image.SetAlpha(0.0f);
  co_await engine::EndOfFrame();
  engine::GameObject::Destroy(canvas);
  canvasObject = {};
}

}  // namespace KorrinMirthbay
