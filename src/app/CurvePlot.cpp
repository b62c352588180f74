#include "app/CurvePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/BotStatistics.h"
#include "app/FrameCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace KorrinMirthbay {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color Rgb(unsigned hex) {
  return Color::FromRgba8(static_cast<int>((hex >> 16) & 0xff), static_cast<int>((hex >> 8) & 0xff),
                          static_cast<int>(hex & 0xff));
}

const Color kBackground = Rgb(0x1d2f86);
const Color kPanel = Rgb(0x26399a);
const Color kGrid = Rgb(0x4a5cb8);
const Color kFloor = Rgb(0xff7a7a);
const Color kBar = Rgb(0x5fd3c8);
const Color kBreather = Rgb(0xffd166);
const Color kStars = Rgb(0xffffff);
const Color kText = Rgb(0xe8ecff);

// Plot area in pixels from the bottom-left corner.
constexpr float kLeft = 120.0f;
constexpr float kRight = CurvePlot::Width - 110.0f;
constexpr float kBottom = 90.0f;
constexpr float kTop = CurvePlot::Height - 110.0f;

// Everything is drawn with one white pixel, scaled and tinted, and one painted disc.
class Painter {
public:
  Painter() {
    auto pixel = std::make_shared<engine::Texture>(1, 1, std::vector<engine::Rgba8>{{255, 255, 255, 255}});
    square = engine::Sprite::FromTexture(pixel, {0.5f, 0.5f}, 1.0f);
    constexpr int size = 32;
    auto disc = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float d = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f) - (size * 0.5f - 1.0f);
        const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
        disc->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f)});
      }
    }
    circle = engine::Sprite::FromTexture(disc, {0.5f, 0.5f}, static_cast<float>(size));
    canvas = GameObject::Create("PlotCanvas");
    auto& c = canvas->AddComponent<engine::Canvas>();
    c.ReferenceResolution = {static_cast<float>(CurvePlot::Width), static_cast<float>(CurvePlot::Height)};
    canvas->AddComponent<engine::RectTransform>();
  }

  void Box(float x, float y, float w, float h, Color color, int order) {
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<engine::SpriteRenderer>(square, order).SetColor(color);
    box->GetTransform().SetPosition({x + w * 0.5f, y + h * 0.5f, 0.0f});
    box->GetTransform().SetLocalScale({std::max(w, 1.0f), std::max(h, 1.0f), 1.0f});
  }

  void Dot(Vector2 at, float diameter, Color color, int order) {
    GameObject* dot = GameObject::Create("Dot");
    dot->AddComponent<engine::SpriteRenderer>(circle, order).SetColor(color);
    dot->GetTransform().SetPosition({at.x, at.y, 0.0f});
    dot->GetTransform().SetLocalScale({diameter, diameter, 1.0f});
  }

  // A line as a chain of small discs, close enough to read as one stroke.
  void Line(Vector2 from, Vector2 to, float width, Color color, int order) {
    const float length = (to - from).Magnitude();
    const int steps = std::max(1, static_cast<int>(length / (width * 0.5f)));
    for (int i = 0; i <= steps; ++i) Dot(from + (to - from) * (static_cast<float>(i) / steps), width, color, order);
  }

  // Text centred on (x, y) unless pivot says otherwise (0 left, 1 right).
  void Label(const std::string& text, float x, float y, float size, Color color, float pivotX = 0.5f) {
    GameObject* label = GameObject::Create("Label", canvas);
    label->AddComponent<engine::RectTransform>().Place({0.0f, 0.0f}, {x, y}, {600.0f, size * 1.6f}, {pivotX, 0.5f});
    auto& t = label->AddComponent<engine::Text>(text, size, color);
    t.SetAlignment(pivotX < 0.25f   ? engine::Text::Alignment::MiddleLeft
                   : pivotX > 0.75f ? engine::Text::Alignment::MiddleRight
                                    : engine::Text::Alignment::MiddleCenter);
    t.SetWordWrap(false);
  }

private:
  engine::SpritePtr square;
  engine::SpritePtr circle;
  GameObject* canvas = nullptr;
};

std::string Percent(int value) { return std::to_string(value) + " %"; }

void DrawChart(Painter& p, const std::vector<BotStatistics>& levels, const std::set<int>& breathers) {
  const float width = kRight - kLeft;
  const float height = kTop - kBottom;
  p.Box(kLeft, kBottom, width, height, kPanel, 0);
  for (int rate = 0; rate <= 100; rate += 25) {
    const float y = kBottom + height * static_cast<float>(rate) / 100.0f;
    p.Box(kLeft, y - 1.0f, width, 2.0f, kGrid, 1);
    p.Label(Percent(rate), kLeft - 14.0f, y, 24.0f, kText, 1.0f);
  }
  for (int stars = 0; stars <= 3; ++stars) {
    p.Label(std::to_string(stars) + (stars == 1 ? " star" : " stars"), kRight + 14.0f,
            kBottom + height * static_cast<float>(stars) / 3.0f, 24.0f, kText, 0.0f);
  }
  // The floor no level may fall below.
  p.Box(kLeft, kBottom + height * 0.2f - 1.5f, width, 3.0f, kFloor, 2);
  p.Label("20 % floor", kLeft + 10.0f, kBottom + height * 0.2f + 16.0f, 20.0f, kFloor, 0.0f);

  const float slot = levels.empty() ? width : width / static_cast<float>(levels.size());
  std::vector<Vector2> starPoints;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const BotStatistics& s = levels[i];
    const float centre = kLeft + slot * (static_cast<float>(i) + 0.5f);
    const bool breather = breathers.count(s.Level) != 0;
    p.Box(centre - slot * 0.35f, kBottom, slot * 0.7f, height * static_cast<float>(s.WinRate),
          breather ? kBreather : kBar, 3);
    starPoints.push_back({centre, kBottom + height * static_cast<float>(s.MeanStars / 3.0)});
    if (levels.size() <= 20 || s.Level % 5 == 0 || s.Level == 1) {
      p.Label(std::to_string(s.Level), centre, kBottom - 22.0f, 22.0f, kText);
    }
  }
  for (std::size_t i = 1; i < starPoints.size(); ++i) p.Line(starPoints[i - 1], starPoints[i], 4.0f, kStars, 5);
  for (Vector2 point : starPoints) p.Dot(point, 11.0f, kStars, 6);

  p.Label("Bot results per level", kLeft, CurvePlot::Height - 40.0f, 40.0f, kText, 0.0f);
  p.Box(kLeft + 440.0f, CurvePlot::Height - 52.0f, 26.0f, 26.0f, kBar, 3);
  p.Label("win rate", kLeft + 476.0f, CurvePlot::Height - 39.0f, 26.0f, kText, 0.0f);
  p.Box(kLeft + 640.0f, CurvePlot::Height - 52.0f, 26.0f, 26.0f, kBreather, 3);
  p.Label("breather", kLeft + 676.0f, CurvePlot::Height - 39.0f, 26.0f, kText, 0.0f);
  p.Line({kLeft + 830.0f, CurvePlot::Height - 39.0f}, {kLeft + 870.0f, CurvePlot::Height - 39.0f}, 4.0f, kStars, 5);
  p.Dot({kLeft + 850.0f, CurvePlot::Height - 39.0f}, 11.0f, kStars, 6);
  p.Label("mean stars", kLeft + 886.0f, CurvePlot::Height - 39.0f, 26.0f, kText, 0.0f);
  p.Label("level", kLeft + width * 0.5f, 24.0f, 26.0f, kText);
}

}  // namespace

bool CurvePlot::Write(const std::vector<BotStatistics>& levels, const std::set<int>& breathers, const std::string& path,
                      std::string* problem) {
  try {
    engine::Engine engine(engine::EngineSettings{Width, Height, 96.0f});
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::Offscreen;
    systems.Audio = false;
    engine::InstallStandardSystems(engine, systems);
    // One world unit per pixel, origin at the bottom-left corner.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->GetTransform().SetPosition({Width * 0.5f, Height * 0.5f, -10.0f});
    auto& camera = eye->AddComponent<engine::Camera>(Height * 0.5f, true);
    camera.SetBackgroundColor(kBackground);
    Painter painter;
    DrawChart(painter, levels, breathers);
    engine.Step(1.0f / 60.0f);
    return SaveRenderedFrame(engine, path, problem);
  } catch (const std::exception& error) {
    if (problem) *problem = error.what();
    return false;
  }
}

}  // namespace KorrinMirthbay
