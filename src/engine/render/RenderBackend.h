#pragma once
// Where frames go. Drawing is in two halves: callers record DrawCommands into the frame's
// draw list (screen pixels of the engine's screen, origin BOTTOM-left, y up, rotation in
// degrees counter-clockwise), and the render system asks the backend to execute the list
// only when it differs from the last one drawn. Derived backends implement the execution.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite;

struct DrawCommand {
  const Texture* texture = nullptr;  // null draws a solid quad of the colour
  std::uint64_t textureStamp = 0;    // the texture's Stamp() when recorded
  RectInt source{};                  // texels, top-left origin
  Vector2 position{};                // where the pivot lands, screen pixels
  Vector2 size{};                    // destination size, screen pixels
  Vector2 pivot{0.5f, 0.5f};         // normalised within the destination, from bottom-left
  float rotation = 0.0f;             // degrees counter-clockwise about the pivot
  Rgba8 color{255, 255, 255, 255};   // modulation, alpha included
  bool flipX = false;
  bool flipY = false;
  bool clipped = false;
  RectInt clip{};  // screen pixels, origin bottom-left, used when clipped

  bool operator==(const DrawCommand&) const = default;
};

class RenderBackend {
public:
  RenderBackend();
  virtual ~RenderBackend();
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  // ---- recording (cheap, no drawing happens here) ----
  // Appends a command; the current clip, if any, applies to it.
  void Draw(const DrawCommand& command);
  // A sprite with its pivot at position (screen pixels), scaled to size pixels.
  void DrawSprite(const Sprite& sprite, Vector2 position, Vector2 size, Color color = Color::White(),
                  float rotation = 0.0f);
  // A solid rectangle in screen pixels.
  void FillRect(Rect screenRect, Color color);
  // Commands recorded after this are clipped to rect (screen pixels) until ClearClip.
  void SetClip(RectInt rect);
  void ClearClip();
  // Recording state; the render system uses these.
  void BeginRecording(Color clearColor);
  bool RecordingEqualsLastDrawn() const;
  // Executes the recorded list, keeps it as the last drawn one and presents. Unless
  // repaintAll, a backend that keeps its pixels repaints only where the list changed.
  void ExecuteRecording(bool repaintAll = true);
  // Re-executes the last drawn list (for screenshots and lost window contents).
  void ExecuteLastDrawn();
  // Executes a list recorded elsewhere (another backend's frame) without keeping it.
  void ExecuteList(const std::vector<DrawCommand>& list, Color clearColor);
  bool HasDrawn() const { return hasLastDrawn; }
  const std::vector<DrawCommand>& Recorded() const { return recording; }
  const std::vector<DrawCommand>& LastDrawn() const { return lastDrawn; }
  Color LastClearColor() const { return lastClear; }

  // ---- the device ----
  // Size of the logical screen the commands are recorded in; the output may differ in size
  // and is then scaled.
  void SetLogicalSize(int width, int height);
  int LogicalWidth() const { return logicalWidth; }
  int LogicalHeight() const { return logicalHeight; }
  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;
  // False for the null backend: nothing is drawn, but the frame logic still runs.
  virtual bool DrawsPixels() const { return true; }
  // True once when the output lost its contents (window exposed or resized).
  virtual bool TakeInvalidation() { return false; }
  virtual const char* Name() const = 0;
  // What fills the output beyond the play area of a letterboxed window: the sprite stretched
  // to cover it, dimmed (or the clear colour without one). True when it changed, so that the
  // next frame must repaint everything; backends without bars ignore it.
  virtual bool SetBarsBackdrop(const std::shared_ptr<const Sprite>& /*sprite*/) { return false; }
  // Black of this opacity (0 to 1) over the bars, as a popup darkens the play area. True when it
  // changed and the bars show; backends without bars ignore it.
  virtual bool SetBarsDarkness(float /*darkness*/) { return false; }
  // Saves the current contents as PNG; false (with an error logged) when impossible.
  virtual bool SavePNG(const std::string& path);
  // The output pixel at screen pixel (x, y), origin bottom-left; transparent if unknown.
  virtual Rgba8 ReadPixel(int x, int y);

  // Called when a texture dies so that backends drop their uploaded copies.
  static void ForgetTextureEverywhere(std::uint64_t textureId);

protected:
  virtual void BeginDraw(Color clearColor) = 0;
  virtual void Execute(const DrawCommand& command) = 0;
  virtual void EndDraw() = 0;
  virtual void ForgetTexture(std::uint64_t /*textureId*/) {}
  // True when the output still holds the last frame when the next one starts, so that a
  // frame may repaint only the regions that changed.
  virtual bool KeepsContents() const { return false; }
  // Starts repainting one region (screen pixels, origin bottom-left) of a kept frame: clears
  // it and confines the commands executed after it to it, until the next region or EndDraw.
  virtual void BeginRegion(Color /*clearColor*/, RectInt /*region*/) {}
  // Counts executed frames, full or partial; the one being executed included.
  std::uint64_t FrameNumber() const { return frameNumber; }
  // Serial unique over the process, for Texture::UploadSlot.
  std::uint64_t Serial() const { return serial; }
  // Scale from logical to output pixels.
  float ScaleX() const;
  float ScaleY() const;

private:
  static constexpr std::size_t kMaxRegions = 16;
  // What repainting one more region costs beyond its pixels (walking the commands, the calls
  // into the blitter), counted in pixels.
  static constexpr long long kRegionCost = 1500;
  // Screen box a command may touch, from its geometry and clip, with a margin for filtering.
  static Rect Reach(const DrawCommand& c);
  // Fills `damage` with the regions where the recording differs from the last drawn list;
  // false when a full repaint is as cheap.
  bool FindDamage();
  void AddDamage(Rect area);
  static bool Contains(const RectInt& outer, const RectInt& inner);

  std::vector<DrawCommand> recording;
  std::vector<RectInt> damage;  // reused every frame
  std::vector<Rect> reaches;    // of the last drawn commands, while a frame is repainted
  std::vector<DrawCommand> lastDrawn;
  Color recordingClear = Color::Black();
  Color lastClear = Color::Black();
  bool hasLastDrawn = false;
  bool clipping = false;
  RectInt clipRect{};
  int logicalWidth = 0;
  int logicalHeight = 0;
  std::uint64_t frameNumber = 0;
  int drawnWidth = 0;  // logical size of the last drawn list
  int drawnHeight = 0;
  std::uint64_t serial;
};

}  // namespace engine
