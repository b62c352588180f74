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

void RenderBackend::AddDamage(Rect area) {
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
  const int x1 = std::min(logicalWidth, static_cast<int>(std::ceil(area.x + area.width)));
  const int y1 = std::min(logicalHeight, static_cast<int>(std::ceil(area.y + area.height)));
  if (x0 >= x1 || y0 >= y1 || area.width <= 0.0f || area.height <= 0.0f) return;
  RectInt r{x0, y0, x1 - x0, y1 - y0};
  // Regions that touch merge, so that no pixel is repainted twice.
  for (std::size_t i = 0; i < damage.size();) {
    const RectInt& d = damage[i];
    if (d.x > r.x + r.width || r.x > d.x + d.width || d.y > r.y + r.height || r.y > d.y + d.height) {
      ++i;
      continue;
    }
    const int ux = std::min(d.x, r.x);
    const int uy = std::min(d.y, r.y);
    r = {ux, uy, std::max(d.x + d.width, r.x + r.width) - ux, std::max(d.y + d.height, r.y + r.height) - uy};
    damage[i] = damage.back();
    damage.pop_back();
    i = 0;
  }
  if (damage.size() == kMaxRegions) {
    // Too many pieces: one box around them all.
    for (const RectInt& d : damage) {
      const int ux = std::min(d.x, r.x);
      const int uy = std::min(d.y, r.y);
      r = {ux, uy, std::max(d.x + d.width, r.x + r.width) - ux, std::max(d.y + d.height, r.y + r.height) - uy};
    }
    damage.clear();
  }
  damage.push_back(r);
}

bool RenderBackend::FindDamage() {
  damage.clear();
  if (recording.size() == lastDrawn.size()) {
    for (std::size_t i = 0; i < recording.size(); ++i) {
      if (recording[i] == lastDrawn[i]) continue;
      AddDamage(Reach(recording[i]));
      AddDamage(Reach(lastDrawn[i]));
    }
  } else {
    // Commands came or went: everything between the common start and the common end changed.
    const std::size_t shorter = std::min(recording.size(), lastDrawn.size());
    std::size_t head = 0;
    while (head < shorter && recording[head] == lastDrawn[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && recording[recording.size() - 1 - tail] == lastDrawn[lastDrawn.size() - 1 - tail]) {
      ++tail;
    }
    for (std::size_t i = head; i < recording.size() - tail; ++i) AddDamage(Reach(recording[i]));
    for (std::size_t i = head; i < lastDrawn.size() - tail; ++i) AddDamage(Reach(lastDrawn[i]));
  }
  long long area = 0;
  for (const RectInt& d : damage) area += static_cast<long long>(d.width) * d.height;
  return area * 10 < static_cast<long long>(logicalWidth) * logicalHeight * 7;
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
  for (const RectInt& region : damage) {
    BeginRegion(lastClear, region);
    const Rect area{static_cast<float>(region.x), static_cast<float>(region.y), static_cast<float>(region.width),
                    static_cast<float>(region.height)};
    for (const DrawCommand& c : lastDrawn) {
      if (Reach(c).Overlaps(area)) Execute(c);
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
