#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextSerial{1};

std::vector<RenderBackend*>& LiveBackends() {
  static std::vector<RenderBackend*> all;
  return all;
}
}  // namespace

RenderBackend::RenderBackend() : serial(nextSerial++) {
  LiveBackends().push_back(this);
  damage.reserve(kMaxRegions + 1);
}

RenderBackend::~RenderBackend() {
  auto& all = LiveBackends();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void RenderBackend::ForgetTextureEverywhere(std::uint64_t textureId) {
  for (RenderBackend* b : LiveBackends()) b->ForgetTexture(textureId);
}

void RenderBackend::Draw(const DrawCommand& command) {
  recording.push_back(command);
  if (clipping) {
    recording.back().clipped = true;
    recording.back().clip = clipRect;
  }
}

void RenderBackend::DrawSprite(const Sprite& sprite, Vector2 position, Vector2 size, Color color, float rotation) {
  DrawCommand c;
  c.texture = sprite.GetTexture().get();
  c.textureStamp = c.texture->Stamp();
  c.source = sprite.Region();
  c.position = position;
  c.size = size;
  c.pivot = sprite.Pivot();
  c.rotation = rotation;
  c.color = Rgba8::From(color);
  Draw(c);
}

void RenderBackend::FillRect(Rect screenRect, Color color) {
  DrawCommand c;
  c.position = {screenRect.x, screenRect.y};
  c.size = {screenRect.width, screenRect.height};
  c.pivot = {0.0f, 0.0f};
  c.color = Rgba8::From(color);
  Draw(c);
}

void RenderBackend::SetClip(RectInt rect) {
  clipping = true;
  clipRect = rect;
}

void RenderBackend::ClearClip() { clipping = false; }

void RenderBackend::BeginRecording(Color clearColor) {
  recording.clear();
  recordingClear = clearColor;
  clipping = false;
}

bool RenderBackend::RecordingEqualsLastDrawn() const {
  return hasLastDrawn && recordingClear == lastClear && recording == lastDrawn;
}

Rect RenderBackend::Reach(const DrawCommand& c) {
  const float px = c.flipX ? 1.0f - c.pivot.x : c.pivot.x;
  const float py = c.flipY ? 1.0f - c.pivot.y : c.pivot.y;
  const float left = -px * c.size.x;
  const float bottom = -py * c.size.y;
  float x0 = left, x1 = left + c.size.x, y0 = bottom, y1 = bottom + c.size.y;
  if (c.rotation != 0.0f) {
    // The corners turned about the pivot, which sits at the command's position.
    const float rad = c.rotation * math::kDeg2Rad;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (const Vector2 k : {Vector2{left, bottom}, Vector2{left + c.size.x, bottom}, Vector2{left, bottom + c.size.y},
                            Vector2{left + c.size.x, bottom + c.size.y}}) {
      const float x = k.x * cs - k.y * sn;
      const float y = k.x * sn + k.y * cs;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  constexpr float margin = 2.0f;
  x0 += c.position.x - margin;
  x1 += c.position.x + margin;
  y0 += c.position.y - margin;
  y1 += c.position.y + margin;
  if (c.clipped) {
    x0 = std::max(x0, static_cast<float>(c.clip.x));
    y0 = std::max(y0, static_cast<float>(c.clip.y));
    x1 = std::min(x1, static_cast<float>(c.clip.x + c.clip.width));
    y1 = std::min(y1, static_cast<float>(c.clip.y + c.clip.height));
  }
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {
RectInt Union(const RectInt& a, const RectInt& b) {
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}
long long Area(const RectInt& r) { return static_cast<long long>(r.width) * r.height; }
}  // namespace

bool RenderBackend::Contains(const RectInt& outer, const RectInt& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

void RenderBackend::AddDamage(Rect area) {
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
  const int x1 = std::min(logicalWidth, static_cast<int>(std::ceil(area.x + area.width)));
  const int y1 = std::min(logicalHeight, static_cast<int>(std::ceil(area.y + area.height)));
  if (x0 >= x1 || y0 >= y1 || area.width <= 0.0f || area.height <= 0.0f) return;
  RectInt r{x0, y0, x1 - x0, y1 - y0};
  for (;;) {
    // Two regions become one where their box costs no more than repainting both apart: scattered
    // sparks stay apart instead of joining into a box over everything between them. Regions may
    // overlap: a region is repainted whole from the commands, so a pixel painted twice comes
    // out the same.
    bool merged = false;
    for (std::size_t i = 0; i < damage.size(); ++i) {
      const RectInt& d = damage[i];
      if (Contains(d, r)) return;
      if (Area(Union(d, r)) > Area(d) + Area(r) + kRegionCost) continue;
      r = Union(d, r);
      damage[i] = damage.back();
      damage.pop_back();
      merged = true;
      break;
    }
    if (merged) continue;
    if (damage.size() < kMaxRegions) break;
    // Too many pieces: the two whose box adds the least area become one, and that box merges
    // with whatever it now touches.
    damage.push_back(r);
    std::size_t bestA = 0;
    std::size_t bestB = 1;
    long long bestCost = -1;
    for (std::size_t a = 0; a < damage.size(); ++a) {
      for (std::size_t b = a + 1; b < damage.size(); ++b) {
        const long long cost = Area(Union(damage[a], damage[b])) - Area(damage[a]) - Area(damage[b]);
        if (bestCost < 0 || cost < bestCost) {
          bestCost = cost;
          bestA = a;
          bestB = b;
        }
      }
    }
    r = Union(damage[bestA], damage[bestB]);
    damage[bestB] = damage.back();
    damage.pop_back();
    damage[bestA] = damage.back();
    damage.pop_back();
  }
  damage.push_back(r);
}

bool RenderBackend::FindDamage() {
  damage.clear();
  // The two lists are walked side by side; commands that match stay in the same order in both,
  // so only the unmatched ones change pixels: a command that came, went or changed damages its
  // own reach, and the commands between two changes are left alone.
  const std::size_t n = recording.size();
  const std::size_t m = lastDrawn.size();
  const long long screen = static_cast<long long>(logicalWidth) * logicalHeight;
  std::size_t i = 0;
  std::size_t j = 0;
  std::size_t changes = 0;
  const auto tooMuch = [&] {
    // Checked now and then: past about 70 % of the screen a full repaint is as cheap.
    if (++changes % 16 != 0) return false;
    long long area = 0;
    for (const RectInt& d : damage) area += static_cast<long long>(d.width) * d.height;
    return area * 10 >= screen * 7;
  };
  while (i < n && j < m) {
    if (recording[i] == lastDrawn[j]) {
      ++i;
      ++j;
      continue;
    }
    // A command changed in place when the ones after it match again (or both lists end here).
    const bool inPlace = (i + 1 == n && j + 1 == m) || (i + 1 < n && j + 1 < m && recording[i + 1] == lastDrawn[j + 1]);
    std::size_t came = 0;  // commands new in the recording before it meets the old list again
    std::size_t went = 0;  // commands of the old list gone before it meets the recording again
    if (!inPlace) {
      constexpr std::size_t kLookAhead = 24;
      for (std::size_t k = 1; k <= kLookAhead && came == 0 && went == 0; ++k) {
        if (i + k < n && recording[i + k] == lastDrawn[j]) came = k;
        if (j + k < m && lastDrawn[j + k] == recording[i]) went = k;
      }
      if (came != 0 && went != 0) went = 0;  // equally near: take the first found
    }
    if (came != 0) {
      for (; came > 0; --came) AddDamage(Reach(recording[i++]));
    } else if (went != 0) {
      for (; went > 0; --went) AddDamage(Reach(lastDrawn[j++]));
    } else {
      AddDamage(Reach(recording[i++]));
      AddDamage(Reach(lastDrawn[j++]));
    }
    if (tooMuch()) return false;
  }
  for (; i < n; ++i) AddDamage(Reach(recording[i]));
  for (; j < m; ++j) AddDamage(Reach(lastDrawn[j]));
  long long area = 0;
  for (const RectInt& d : damage) area += static_cast<long long>(d.width) * d.height;
  return area * 10 < screen * 7;
}

void RenderBackend::ExecuteRecording(bool repaintAll) {
  const bool partial = !repaintAll && KeepsContents() && hasLastDrawn && recordingClear == lastClear &&
                       drawnWidth == logicalWidth && drawnHeight == logicalHeight && logicalWidth > 0 &&
                       logicalHeight > 0 && FindDamage();
  // Swapping keeps both buffers' capacity, so steady frames allocate nothing.
  std::swap(recording, lastDrawn);
  lastClear = recordingClear;
  hasLastDrawn = true;
  drawnWidth = logicalWidth;
  drawnHeight = logicalHeight;
  if (!partial) {
    ExecuteList(lastDrawn, lastClear);
    return;
  }
  if (damage.empty()) return;  // the same pixels as on screen
  ++frameNumber;
  // Each command's reach once, not once a region.
  reaches.resize(lastDrawn.size());
  for (std::size_t k = 0; k < lastDrawn.size(); ++k) reaches[k] = Reach(lastDrawn[k]);
  for (const RectInt& region : damage) {
    BeginRegion(lastClear, region);
    const Rect area{static_cast<float>(region.x), static_cast<float>(region.y), static_cast<float>(region.width),
                    static_cast<float>(region.height)};
    for (std::size_t k = 0; k < lastDrawn.size(); ++k) {
      if (reaches[k].Overlaps(area)) Execute(lastDrawn[k]);
    }
  }
  EndDraw();
}

void RenderBackend::ExecuteLastDrawn() { ExecuteList(lastDrawn, lastClear); }

void RenderBackend::ExecuteList(const std::vector<DrawCommand>& list, Color clearColor) {
  ++frameNumber;
  BeginDraw(clearColor);
  for (const DrawCommand& c : list) Execute(c);
  EndDraw();
}

void RenderBackend::SetLogicalSize(int width, int height) {
  logicalWidth = width;
  logicalHeight = height;
}

float RenderBackend::ScaleX() const {
  return logicalWidth > 0 ? static_cast<float>(OutputWidth()) / static_cast<float>(logicalWidth) : 1.0f;
}

float RenderBackend::ScaleY() const {
  return logicalHeight > 0 ? static_cast<float>(OutputHeight()) / static_cast<float>(logicalHeight) : 1.0f;
}

bool RenderBackend::SavePNG(const std::string& path) {
  Log::Error(std::string("the ") + Name() + " backend cannot save '" + path + "'");
  return false;
}

Rgba8 RenderBackend::ReadPixel(int, int) { return {}; }

}  // namespace engine
