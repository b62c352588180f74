/*
 * Records a frame as a list of draw commands and replays it through the derived backend's
 * BeginDraw, Execute and EndDraw. The order is BeginRecording, the draw calls, then
 * ExecuteRecording, which can be left out when RecordingEqualsLastDrawn is true. Live backends
 * also register themselves in a list, through which a texture id is dropped from all of them.
 */
#include "engine/RenderBackend.h"

#include <algorithm>
#include <atomic>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
// Serials are counted up rather than taken from addresses, so a texture slot filled by a destroyed
// backend is not mistaken for one of a later backend.
std::atomic<std::uint64_t> nextSerial{1};

std::vector<RenderBackend*>& LiveBackends() {
  static std::vector<RenderBackend*> all;
  return all;
}
}  // namespace

RenderBackend::RenderBackend() : serial(nextSerial++) { LiveBackends().push_back(this); }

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
    // The clip is copied into the command, so changing it later does not affect what is already
    // recorded.
    recording.back().clipped = true;
    recording.back().clip = clipRect;
  }
}

void RenderBackend::DrawSprite(const Sprite& sprite, Vector2 position, Vector2 size, Color color, float rotation) {
  DrawCommand c;
  c.texture = sprite.GetTexture().get();
  // The sprite must have a texture, as it is dereferenced here. The command keeps a bare pointer,
  // so the texture has to live as long as the list can still be executed.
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

// Replaces the current clip; rectangles are neither stacked nor intersected.
void RenderBackend::SetClip(RectInt rect) {
  clipping = true;
  clipRect = rect;
}

void RenderBackend::ClearClip() { clipping = false; }

void RenderBackend::BeginRecording(Color clearColor) {
  recording.clear();
  recordingClear = clearColor;
  // A clip left on at the end of the last frame would otherwise cut the new one.
  clipping = false;
}

bool RenderBackend::RecordingEqualsLastDrawn() const {
  return hasLastDrawn && recordingClear == lastClear && recording == lastDrawn;
}

void RenderBackend::ExecuteRecording() {
  // Swapping keeps both buffers' capacity, so steady frames allocate nothing.
  std::swap(recording, lastDrawn);
  lastClear = recordingClear;
  hasLastDrawn = true;
  ExecuteList(lastDrawn, lastClear);
}

void RenderBackend::ExecuteLastDrawn() { ExecuteList(lastDrawn, lastClear); }

void RenderBackend::ExecuteList(const std::vector<DrawCommand>& list, Color clearColor) {
  BeginDraw(clearColor);
  for (const DrawCommand& c : list) Execute(c);
  EndDraw();
}

void RenderBackend::SetLogicalSize(int width, int height) {
  logicalWidth = width;
  logicalHeight = height;
}

float RenderBackend::ScaleX() const {
  // Output pixels per logical unit: an output 1920 wide over a logical width of 960 gives 2. A
  // logical width of zero gives 1 instead of a division by zero.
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
