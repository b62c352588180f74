/*
 * Draws the chart as a scene of sprites and texts and saves one rendered frame of it. Write sets
 * up an offscreen engine and a camera that maps one world unit to one pixel, then DrawChart lays
 * out panel, grid, floors and key and calls DrawSeries for the curves. Both draw through Painter,
 * whose shapes are game objects stacked by their order number. Nothing reaches the picture until
 * the engine has stepped, so the step comes after all drawing and before the save.
 */
#include "app/CurvePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/BalanceRule.h"
#include "app/FrameCapture.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/StandardSystems.h"
#include "engine/Text.h"
#include "engine/Texture.h"

namespace KorrinMirthbay {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Splits 0xRRGGBB into its bytes: 0x1d2f86 becomes 29, 47, 134.
constexpr Color Rgb(unsigned hex) {
  return Color::FromRgba8(static_cast<int>((hex >> 16) & 0xff), static_cast<int>((hex >> 8) & 0xff),
                          static_cast<int>(hex & 0xff));
}

const Color kBackground = Rgb(0x1d2f86);
const Color kPanel = Rgb(0x26399a);
const Color kGrid = Rgb(0x4a5cb8);
const Color kFloor = Rgb(0xff7a7a);
const Color kBreather = Rgb(0xffd166);
const Color kText = Rgb(0xe8ecff);

// Plot area in pixels from the bottom-left corner.
constexpr float kLeft = 120.0f;
constexpr float kRight = CurvePlot::Width - 110.0f;
constexpr float kBottom = 90.0f;
// With these margins the plot area is 1370 by 700 pixels.
constexpr float kTop = CurvePlot::Height - 110.0f;

// Everything is drawn with one white pixel, scaled and tinted, and one painted disc.
class Painter {
public:
  Painter() {
    auto pixel = std::make_shared<engine::Texture>(1, 1, std::vector<engine::Rgba8>{{255, 255, 255, 255}});
    // At one pixel per unit the square is one unit wide, so its scale is its size in pixels.
    square = engine::Sprite::FromTexture(pixel, {0.5f, 0.5f}, 1.0f);
    constexpr int size = 32;
    auto disc = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Signed distance from a circle of radius 15: negative inside, positive outside. The alpha
        // below fades over one pixel across that edge, so a point exactly on it is half opaque.
        const float d = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f) - (size * 0.5f - 1.0f);
        const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
        disc->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f)});
      }
    }
    // 32 pixels per unit make the whole texture one unit wide, so Dot can use the diameter as the
    // scale.
    circle = engine::Sprite::FromTexture(disc, {0.5f, 0.5f}, static_cast<float>(size));
    canvas = GameObject::Create("PlotCanvas");
    auto& c = canvas->AddComponent<engine::Canvas>();
    // The reference size equals the picture size, so labels and sprites share the same pixel
    // coordinates.
    c.ReferenceResolution = {static_cast<float>(CurvePlot::Width), static_cast<float>(CurvePlot::Height)};
    canvas->AddComponent<engine::RectTransform>();
  }

  void Box(float x, float y, float w, float h, Color color, int order) {
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<engine::SpriteRenderer>(square, order).SetColor(color);
    // Callers give the bottom-left corner, but the sprite's pivot is its centre, hence the shift
    // by half the size.
    box->GetTransform().SetPosition({x + w * 0.5f, y + h * 0.5f, 0.0f});
    // A side under one pixel is widened to one, so that thin marks do not vanish.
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
    // Discs sit about half a width apart: 40 pixels at width 4 make 20 steps and 21 discs. At
    // least one step keeps the division below valid when both ends coincide.
    const int steps = std::max(1, static_cast<int>(length / (width * 0.5f)));
    for (int i = 0; i <= steps; ++i) Dot(from + (to - from) * (static_cast<float>(i) / steps), width, color, order);
  }

  // Text centred on (x, y) unless pivot says otherwise (0 left, 1 right).
  void Label(const std::string& text, float x, float y, float size, Color color, float pivotX = 0.5f) {
    GameObject* label = GameObject::Create("Label", canvas);
    label->AddComponent<engine::RectTransform>().Place({0.0f, 0.0f}, {x, y}, {600.0f, size * 1.6f}, {pivotX, 0.5f});
    auto& t = label->AddComponent<engine::Text>(text, size, color);
    // The alignment follows the pivot, so the text itself, not just its 600-pixel box, starts or
    // ends at x.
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

// Indexed by series; the second colour also marks the expert floor and its key.
const Color kSeriesColors[2] = {Rgb(0x5fd3c8), Rgb(0xff9f5a)};

// Uses the orders from order to order + 2: whiskers and stars lowest, then the win-rate line, then
// its dots. The caller must space series at least three apart to keep them from mixing.
void DrawSeries(Painter& p, const PlotSeries& series, Color color, float slot, int firstLevel, int order) {
  const float height = kTop - kBottom;
  // The centre of the level's slot: with slots of 68.5 pixels starting at level 1, level 3 lies at
  // 120 + 68.5 * 2.5 = 291.25.
  auto xOf = [&](int level) { return kLeft + slot * (static_cast<float>(level - firstLevel) + 0.5f); };
  std::vector<Vector2> rates;
  std::vector<Vector2> stars;
  for (const PlotPoint& point : series.Points) {
    const float x = xOf(point.Level);
    const auto [low, high] = CurvePlot::Interval(point.WinRate, point.Runs);
    p.Box(x - 1.0f, kBottom + height * static_cast<float>(low), 2.0f,
          std::max(1.0f, height * static_cast<float>(high - low)), color, order);
    p.Box(x - 5.0f, kBottom + height * static_cast<float>(low) - 1.0f, 10.0f, 2.0f, color, order);
    p.Box(x - 5.0f, kBottom + height * static_cast<float>(high) - 1.0f, 10.0f, 2.0f, color, order);
    rates.push_back({x, kBottom + height * static_cast<float>(point.WinRate)});
    // A level without wins has no stars per win, so it gets no mark and the thin line runs
    // straight between its neighbours. Three stars reach the top of the plot.
    if (point.WinRate > 0.0) stars.push_back({x, kBottom + height * static_cast<float>(point.StarsPerWin / 3.0)});
  }
  for (std::size_t i = 1; i < rates.size(); ++i) p.Line(rates[i - 1], rates[i], 4.0f, color, order + 1);
  for (Vector2 point : rates) p.Dot(point, 11.0f, color, order + 2);
  Color faint = color;
  faint.a = 0.55f;
  for (std::size_t i = 1; i < stars.size(); ++i) p.Line(stars[i - 1], stars[i], 2.0f, faint, order);
  for (Vector2 point : stars) p.Box(point.x - 3.0f, point.y - 3.0f, 6.0f, 6.0f, faint, order);
}

void DrawChart(Painter& p, const std::vector<PlotSeries>& series, const std::set<int>& breathers) {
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
  // Starting values that any ordinary level number replaces. If there are no points, last stays
  // below first and the chart falls back to a single slot for level 1.
  int first = 1 << 20, last = 0;
  for (const PlotSeries& s : series) {
    for (const PlotPoint& point : s.Points) {
      first = std::min(first, point.Level);
      last = std::max(last, point.Level);
    }
  }
  if (last < first) first = last = 1;
  const int count = last - first + 1;
  const float slot = width / static_cast<float>(count);
  for (int level = first; level <= last; ++level) {
    const float x = kLeft + slot * (static_cast<float>(level - first) + 0.5f);
    if (breathers.count(level)) p.Box(x - slot * 0.45f, kBottom, slot * 0.9f, height, kBreather.WithAlpha(0.25f), 1);
    // The casual model's floor at this level, and the expert's.
    const float casualFloor = static_cast<float>(BalanceRule::MinCasualRate(level));
    // One segment per slot, because the casual floor depends on the level; the expert floor is a
    // single line across the plot.
    p.Box(x - slot * 0.5f, kBottom + height * casualFloor - 1.5f, slot, 3.0f, kFloor, 2);
    // Up to 20 levels are all numbered; beyond that only the first and the multiples of five, so
    // the numbers do not crowd.
    if (count <= 20 || level % 5 == 0 || level == first)
      p.Label(std::to_string(level), x, kBottom - 22.0f, 22.0f, kText);
  }
  p.Box(kLeft, kBottom + height * static_cast<float>(BalanceRule::MinExpertRate) - 1.0f, width, 2.0f,
        kSeriesColors[1].WithAlpha(0.6f), 2);
  // Later series get lower orders: of two, the second uses 14 to 16 and the first 18 to 20, which
  // puts the first on top and both above the grid and floors.
  for (std::size_t i = series.size(); i-- > 0;) {
    DrawSeries(p, series[i], kSeriesColors[std::min<std::size_t>(i, 1)], slot, first,
               10 + 4 * static_cast<int>(series.size() - i));
  }

  p.Label("Win rate per level, 95 % whiskers", kLeft, CurvePlot::Height - 30.0f, 30.0f, kText, 0.0f);
  for (std::size_t i = 0; i < series.size() && i < 2; ++i) {
    const float y = CurvePlot::Height - 64.0f - 28.0f * static_cast<float>(i);
    p.Line({kLeft, y}, {kLeft + 40.0f, y}, 4.0f, kSeriesColors[i], 5);
    p.Dot({kLeft + 20.0f, y}, 11.0f, kSeriesColors[i], 6);
    p.Label(series[i].Label, kLeft + 54.0f, y, 22.0f, kText, 0.0f);
  }
  // The key to the marks, stacked at the right of the title.
  const float keyX = kLeft + 1000.0f;
  p.Box(keyX, CurvePlot::Height - 31.0f, 40.0f, 3.0f, kFloor, 3);
  p.Label("casual floor", keyX + 52.0f, CurvePlot::Height - 30.0f, 22.0f, kText, 0.0f);
  p.Box(keyX, CurvePlot::Height - 59.0f, 40.0f, 2.0f, kSeriesColors[1].WithAlpha(0.6f), 3);
  p.Label("expert floor (60 %)", keyX + 52.0f, CurvePlot::Height - 58.0f, 22.0f, kText, 0.0f);
  p.Box(keyX, CurvePlot::Height - 96.0f, 40.0f, 20.0f, kBreather.WithAlpha(0.4f), 3);
  p.Label("breather", keyX + 52.0f, CurvePlot::Height - 86.0f, 22.0f, kText, 0.0f);
  p.Label("level        (thin lines: stars per win, on the right-hand scale)", kLeft + width * 0.5f, 24.0f, 24.0f,
          kText);
}

}  // namespace

std::pair<double, double> CurvePlot::Interval(double rate, int runs) {
  // No runs tell nothing about the rate, so the interval is the whole range.
  if (runs <= 0) return {0.0, 1.0};
  const double z = 1.96;
  const double n = runs;
  // The centre is pulled towards one half, more strongly for few runs. Ten wins in ten runs give a
  // centre of about 0.86 and a half width of about 0.14, so the whisker runs from 0.72 to 1
  // instead of shrinking to a point.
  const double centre = (rate + z * z / (2.0 * n)) / (1.0 + z * z / n);
  const double half = z / (1.0 + z * z / n) * std::sqrt(rate * (1.0 - rate) / n + z * z / (4.0 * n * n));
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

bool CurvePlot::Write(const std::vector<PlotSeries>& series, const std::set<int>& breathers, const std::string& path,
                      std::string* problem) {
  // Exceptions from engine setup or drawing end here and become a false result with their message
  // in problem, which may be null.
  try {
    engine::Engine engine(engine::EngineSettings{Width, Height, 96.0f});
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::Offscreen;
    systems.Audio = false;
    engine::InstallStandardSystems(engine, systems);
    // One world unit per pixel, origin at the bottom-left corner.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->GetTransform().SetPosition({Width * 0.5f, Height * 0.5f, -10.0f});
    // Half the picture's height above and below the centre gives 900 units on 900 pixels.
    auto& camera = eye->AddComponent<engine::Camera>(Height * 0.5f, true);
    camera.SetBackgroundColor(kBackground);
    Painter painter;
    DrawChart(painter, series, breathers);
    // Renders the frame that SaveRenderedFrame then writes; objects created after this step would
    // be absent from the picture.
    engine.Step(1.0f / 60.0f);
    return SaveRenderedFrame(engine, path, problem);
  } catch (const std::exception& error) {
    if (problem) *problem = error.what();
    return false;
  }
}

}  // namespace KorrinMirthbay
