#pragma once
// Shared half of the SDL backends: executes draw commands on an SDL_Renderer with colour
// modulation, alpha blending, rotation, flips and linear filtering, and keeps the uploaded
// copies of textures. SDL's software renderer stretches slowly, so with it every unrotated
// scaled or flipped draw comes from a copy resized once to its exact size in whole pixels and
// then blitted unscaled; the copies are kept within a byte budget, least recently used first.
// A tint or fade that lasts is baked into a copy of its own, because SDL blends modulated
// pixels in a slow general loop and plain ones in a fast vector one.
#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/ResampleRegion.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRendererBackend : public RenderBackend {
public:
  ~SdlRendererBackend() override;
  Rgba8 ReadPixel(int x, int y) override;

  // True when draws come from resized copies (the software renderer, unless turned off).
  bool UsesSizedCopies() const { return sizedCopiesOn; }
  // Turns the resized copies off (the renderer's own stretch is used) or back on where they help.
  void EnableSizedCopies(bool enabled);
  // Bytes the resized copies may hold; older ones go first when a new one does not fit. By
  // default two and a quarter screens' worth of the output: a backdrop and what is drawn over it.
  void SetSizedCopyBudget(std::size_t bytes);
  std::size_t SizedCopyBudget() const;
  std::size_t SizedCopyBytes() const { return sizedBytes; }
  std::size_t SizedCopyCount() const;

protected:
  SdlRendererBackend() = default;
  // Takes ownership of the renderer; call once from the derived constructor.
  void AttachRenderer(SDL_Renderer* renderer);
  SDL_Renderer* Renderer() const { return renderer.get(); }
  // Drops every uploaded texture and the renderer; derived destructors call it first.
  void DetachRenderer();

  void BeginDraw(Color clearColor) override;
  void Execute(const DrawCommand& command) override;
  void EndDraw() override;
  void ForgetTexture(std::uint64_t textureId) override;
  // The software renderer draws into memory that stays as drawn between frames.
  bool KeepsContents() const override { return software; }
  void BeginRegion(Color clearColor, RectInt region) override;
  // The region being repainted, in output pixels of the drawing viewport.
  const SDL_Rect& RegionRect() const { return regionRect; }

private:
  struct RendererDeleter {
    void operator()(SDL_Renderer* r) const;
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct Uploaded {
    TexturePtr texture;
    std::uint64_t stamp = 0;
  };
  // One texture region at one whole-pixel size, flip and tint, as drawn from one version of the pixels.
  struct SizedKey {
    std::uint64_t textureId = 0;
    std::uint64_t stamp = 0;
    RectInt source{};
    int width = 0;
    int height = 0;
    bool flipX = false;
    bool flipY = false;
    Rgba8 tint{255, 255, 255, 255};  // colour and alpha multiplied into the copy's pixels
    bool operator==(const SizedKey&) const = default;
  };
  struct SizedKeyHash {
    std::size_t operator()(const SizedKey& k) const;
  };
  struct SizedCopy {
    SizedKey key;
    TexturePtr texture;
    std::size_t bytes = 0;
    bool opaque = false;
  };
  using SizedList = std::list<SizedCopy>;

  SDL_Texture* Upload(const Texture& texture);
  // The software renderer keeps a texture as a second copy in memory: of a large one (an atlas
  // page) only the regions drawn are copied, each into a texture of its own.
  bool UploadsByRegion(const Texture& texture, RectInt source) const;
  SDL_Texture* UploadRegion(const Texture& texture, RectInt source);
  void DropRegions(std::uint64_t textureId);
  // Keeps the region uploads within their budget, least recently drawn first.
  void TrimRegions();
  SDL_Texture* WhiteTexture();
  void ApplyClip(const DrawCommand& command);
  // Screen pixels (origin bottom-left) to output pixels, never empty (SDL reads empty as "no clip").
  SDL_Rect ToOutput(RectInt screen) const;
  // Draws c in whole pixels from a resized copy, or a solid fill; false leaves it to the
  // renderer's own path (rotated draws, first sightings, copies too large for the budget).
  bool ExecuteSized(const DrawCommand& c, SDL_FRect& dst);
  // The copy to draw c from at r's size with its tint baked in, else the untinted copy (then
  // *baked is false and the tint is applied while blending), else null.
  SizedCopy* SizedFor(const DrawCommand& c, const SDL_Rect& r, bool* baked);
  // True when c, drawn to dst, replaces every pixel of the region with opaque ones, so that
  // the region's clear under it would be wasted work.
  bool CoversRegion(const DrawCommand& c, const SDL_FRect& dst) const;
  // Clears the region unless its first drawn command covers it; the clear is due before any
  // draw that does not, and at the region's end.
  void SettleRegionClear(bool covered);
  // The copy under key, made now if this draw was also seen in an earlier frame; null for a
  // first sighting (a size or tint that lives for one frame, a tween passing through, is not
  // worth a copy) or when it cannot be made.
  SizedCopy* FindSized(const SizedKey& key, const Texture& texture);
  void ForgetSightings();
  bool MakeSized(SizedCopy& entry, const Texture& texture);
  void DropSized(std::uint64_t textureId);
  void DropAllSized();
  void TrimSized();
  void MeasureScreensBudget();

  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::unordered_map<std::uint64_t, Uploaded> textures;
  TexturePtr white;
  bool clipActive = false;
  RectInt activeClip{};
  bool regionActive = false;
  SDL_Rect regionRect{};
  bool regionClearDue = false;
  Rgba8 regionClear{};

  bool software = false;
  bool sizedCopiesOn = false;
  std::uint32_t sizedFormat = 0;
  std::uint32_t opaqueFormat = 0;
  std::size_t sizedBudget = 0;  // 0: screensBudget
  // Two and a quarter screens' worth of the output, at least 4 MiB: a backdrop a little larger
  // than the screen (a copy may take half the budget) and what is drawn over it.
  std::size_t screensBudget = std::size_t{4} << 20;
  std::size_t sizedBytes = 0;
  SizedList sizedOrder;  // most recently drawn first
  std::unordered_map<SizedKey, SizedList::iterator, SizedKeyHash> sizedIndex;
  // Draws seen without a copy yet: the frame they were last seen in, and in how many frames.
  struct Sighting {
    std::uint64_t frame = 0;
    int frames = 0;
  };
  std::unordered_map<SizedKey, Sighting, SizedKeyHash> sightings;
  std::unordered_map<std::uint64_t, std::uint64_t> sizedStamps;  // texture id -> stamp its copies show
  // Region uploads, keyed like a resized copy at the region's own size.
  struct Region {
    TexturePtr texture;
    std::uint64_t frame = 0;  // the frame it was last drawn in
    std::size_t bytes = 0;
  };
  static constexpr std::size_t kRegionBudget = std::size_t{3} << 19;
  std::unordered_map<SizedKey, Region, SizedKeyHash> regions;
  std::size_t regionBytes = 0;
  std::unordered_map<std::uint64_t, std::uint64_t> regionStamps;  // texture id -> stamp its regions show
  std::vector<Rgba8> resized;                                     // reused while making copies
  ResampleScratch scratch;
};

}  // namespace engine
