/*
 * Shows a score as two sprites, fill and outline, taken from a cache shared by all score texts.
 * OnEnable restores what the previous fade left behind, Initialize sets the digits, fixes the
 * starting height and starts the rise, and Update counts the display time, then starts the fade
 * that ends with the return to the pool.
 */
#include "logic/ScoreText.h"

#include <map>
#include <string>

#include "bubbles/GameplayConstants.h"
#include "bubbles/PoolReturn.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Font.h"
#include "engine/ui/UISystem.h"

namespace KorrinMirthbay {

namespace {

struct ScoreSprites {
  engine::SpritePtr fill;
  engine::SpritePtr outline;
};

// One pair of sprites per distinct score, rendered once: scores repeat all game long.
const ScoreSprites& SpritesFor(std::int32_t score) {
  // Returning a reference into the cache is sound because std::map entries keep their address when
  // others are added.
  static std::map<std::int32_t, ScoreSprites> cache;
  auto it = cache.find(score);
  if (it != cache.end()) return it->second;
  ScoreSprites sprites;
  auto* ui = engine::Engine::HasCurrent() ? engine::Engine::Current().GetSystem<engine::UISystem>() : nullptr;
  if (ui && ui->Fonts().Available()) {
    engine::Font::Style style;
    style.Bold = true;
    style.PixelSize = 44;
    style.OutlinePixels = 4;
    style.LineAlign = engine::Font::Align::Center;
    auto rendered = ui->Fonts().Render(std::to_string(score), style);
    if (rendered && rendered->Fill) sprites.fill = engine::Sprite::FromTexture(rendered->Fill, {0.5f, 0.5f}, 200.0f);
    if (rendered && rendered->Outline)
      sprites.outline = engine::Sprite::FromTexture(rendered->Outline, {0.5f, 0.5f}, 200.0f);
  }
  return cache.emplace(score, std::move(sprites)).first->second;
}

// Set once before any engine runs (the bot's workers only read it).
bool& DigitsRendered() {
  static bool rendered = true;
  return rendered;
}

void SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
  if (renderer) renderer->SetColor(static_cast<engine::Color>(renderer->GetColor()).WithAlpha(alpha));
}

}  // namespace

void ScoreText::SetDigitsRendered(bool rendered) { DigitsRendered() = rendered; }

void ScoreText::Initialize(std::int32_t score) {
  // Static because sprites below binds to it by reference. Its null sprites also clear digits left
  // from an earlier use of this pooled object.
  static const ScoreSprites kNoDigits;
  const ScoreSprites& sprites = DigitsRendered() ? SpritesFor(score) : kNoDigits;
  if (scoreText) scoreText->SetSprite(sprites.fill);
  // The border copies the main text.
  if (scoreTextBorder) scoreTextBorder->SetSprite(sprites.outline);
  // Must precede the tween: the rise is relative, so the start position has to be settled first.
  // The move lasts 1.0 + 0.2 = 1.2 seconds by default, covering both display and fade.
  KeepBelowTopBar();
  engine::Tweens::DOMoveRelative(&Owner(), {0.0f, RiseDistance, 0.0f}, textDuration + fadeDuration)
      .SetEase(engine::Ease::OutQuad);
}

// A bubble popped under the translucent top bar would float its points up through the bar's
// score and goals, so the text starts low enough to end its rise below the bar.
void ScoreText::KeepBelowTopBar() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera || camera->PixelHeight() <= 0) return;
  const auto height = static_cast<float>(camera->PixelHeight());
  // Screen y is measured from the bottom here, so the bar's lower edge lies at 1 - 230/1920, about
  // 0.88 of the height.
  const float barY = camera->ScreenToWorldPoint({0.0f, (1.0f - GameplayConstants::TopBarHeight) * height, 0.0f}).y;
  // Room for the whole rise plus half the digits: with the edge at world y 5.0, the text may start
  // no higher than 5.0 - 0.6 - 0.13 = 4.27.
  const float highest = barY - RiseDistance - HalfHeight;
  engine::Vector3 p = Owner().GetTransform().Position();
  if (p.y <= highest) return;
  p.y = highest;
  Owner().GetTransform().SetPosition(p);
}

void ScoreText::OnEnable() {
  // A pooled text comes back with both renderers faded to zero, so timer and alpha are restored on
  // each enable.
  accTime = 0.0f;
  SetAlpha(scoreText, 1.0f);
  SetAlpha(scoreTextBorder, 1.0f);
}

void ScoreText::Update() {
  accTime += engine::Time::DeltaTime();
  if (accTime < textDuration) return;
  // Restarting the timer keeps the next frame from starting a second fade. This holds while
  // fadeDuration is shorter than textDuration, since the object is returned before the timer fills
  // again.
  accTime = 0.0f;
  if (scoreText) engine::Tweens::DOFade(*scoreText, 0.0f, fadeDuration);
  engine::GameObject* self = &Owner();
  // The return to the pool waits for the border's fade, or for a plain interval of the same length
  // without a border, so the fill's fade gets its full time either way.
  engine::Sequence seq = engine::Sequence::Create();
  if (scoreTextBorder)
    seq.Append(engine::Tweens::DOFade(*scoreTextBorder, 0.0f, fadeDuration));
  else
    seq.AppendInterval(fadeDuration);
  seq.AppendCallback([self] { PoolReturn::ReturnToOwnPool(self); }).SetTarget(self);
}

}  // namespace KorrinMirthbay
