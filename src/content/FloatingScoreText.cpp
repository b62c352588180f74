/*
 * Shows a score as two stacked text sprites, the digits and their outline, that drift upward and
 * fade out. The sprites are rendered once for a given score and kept in a map shared by the
 * instances, so a repeated score costs no font work. Initialize puts the sprites and opaque
 * colours in place first, then starts the sequence whose last step returns the owner to its pool.
 */
#include "content/FloatingScoreText.h"

#include <map>
#include <string>

#include "bubbles/PoolReturn.h"
#include "engine/Engine.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/UISystem.h"

namespace KorrinMirthbay::content {

namespace {

struct ScoreSprites {
  engine::SpritePtr fill;
  engine::SpritePtr outline;
};

// One pair of sprites per distinct score, rendered once.
const ScoreSprites& SpritesFor(std::int32_t score) {
  // References into a std::map stay valid when other scores are inserted, so the returned
  // reference may be held by the caller.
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
    if (rendered && rendered->Outline) sprites.outline = engine::Sprite::FromTexture(rendered->Outline, {0.5f, 0.5f}, 200.0f);
  }
  return cache.emplace(score, std::move(sprites)).first->second;
}

}  // namespace

void FloatingScoreText::Initialize(std::int32_t score) {
  const ScoreSprites& sprites = SpritesFor(score);
  engine::GameObject* self = &Owner();
  if (Fill) {
    Fill->SetSprite(sprites.fill);
    // Alpha goes back to 1 here because a reused object still carries the 0 its last fade ended
    // on.
    Fill->SetColor(engine::Color{1.0f, 0.93f, 0.45f, 1.0f});
  }
  if (Outline) {
    Outline->SetSprite(sprites.outline);
    Outline->SetColor(engine::Color{0.23f, 0.1f, 0.4f, 1.0f});
  }
  // Tweens left from an earlier use would go on moving and fading the object alongside the new
  // ones.
  engine::Tweens::KillTweensOf(self);
  engine::Sequence seq = engine::Sequence::Create();
  seq.Append(engine::Tweens::DOMoveRelative(self, {0.0f, RiseDistance, 0.0f}, RiseSeconds).SetEase(engine::Ease::OutQuad));
  // The fade covers the second half of the rise: 0.4 s of delay, then 0.4 s of fading, ending with
  // the move at 0.8 s.
  if (Fill) seq.Join(engine::Tweens::DOFade(*Fill, 0.0f, RiseSeconds * 0.5f).SetDelay(RiseSeconds * 0.5f));
  if (Outline) seq.Join(engine::Tweens::DOFade(*Outline, 0.0f, RiseSeconds * 0.5f).SetDelay(RiseSeconds * 0.5f));
  seq.AppendCallback([self] { PoolReturn::ReturnToOwnPool(self); }).SetTarget(self);
}

}  // namespace KorrinMirthbay::content
