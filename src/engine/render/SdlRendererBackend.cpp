#include "engine/render/SdlRendererBackend.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

void SdlRendererBackend::RendererDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void SdlRendererBackend::TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

SdlRendererBackend::~SdlRendererBackend() { DetachRenderer(); }

namespace {
constexpr std::size_t kMaxSizedCopies = 1024;
constexpr std::size_t kMaxSightings = 4096;
constexpr Rgba8 kUntinted{255, 255, 255, 255};
// Textures larger than this the software renderer copies a region at a time.
constexpr std::size_t kWholeUploadBytes = std::size_t{4} << 20;

std::uint32_t OutputFormatOf(SDL_Renderer* r) {
  SDL_Window* window = SDL_RenderGetWindow(r);
  const std::uint32_t rgba = SDL_PIXELFORMAT_RGBA32;
  return window ? SDL_GetWindowPixelFormat(window) : rgba;
}

// The 32-bit format with alpha that shares the output's colour layout, so that blits from the
// resized copies need no channel shuffling.
std::uint32_t CopyFormatFor(std::uint32_t output) {
  const std::uint32_t rgba = SDL_PIXELFORMAT_RGBA32;
  int bpp = 0;
  Uint32 rm = 0, gm = 0, bm = 0, am = 0;
  if (SDL_BYTESPERPIXEL(output) != 4 || !SDL_PixelFormatEnumToMasks(output, &bpp, &rm, &gm, &bm, &am)) {
    return rgba;
  }
  if (am == 0) am = ~(rm | gm | bm);
  const std::uint32_t format = SDL_MasksToPixelFormatEnum(32, rm, gm, bm, am);
  return format == SDL_PIXELFORMAT_UNKNOWN ? rgba : format;
}

float RoundPixel(float v) { return std::floor(v + 0.5f); }

// Rewrites RGBA32 pixels in place as pixels of another 32-bit layout, so that a large copy
// needs no second buffer for its conversion.
void RepackInPlace(std::vector<Rgba8>& pixels, std::uint32_t format) {
  int bpp = 0;
  Uint32 rm = 0, gm = 0, bm = 0, am = 0;
  SDL_PixelFormatEnumToMasks(format, &bpp, &rm, &gm, &bm, &am);
  const int rs = std::countr_zero(rm), gs = std::countr_zero(gm), bs = std::countr_zero(bm);
  const int as = am ? std::countr_zero(am) : 0;
  for (Rgba8& p : pixels) {
    const std::uint32_t v = (std::uint32_t{p.r} << rs) | (std::uint32_t{p.g} << gs) | (std::uint32_t{p.b} << bs) |
                            (am ? std::uint32_t{p.a} << as : 0u);
    std::memcpy(static_cast<void*>(&p), &v, sizeof v);
  }
}
}  // namespace

std::size_t SdlRendererBackend::SizedKeyHash::operator()(const SizedKey& k) const {
  std::uint64_t h = k.textureId * 0x9E3779B97F4A7C15ull ^ k.stamp;
  const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
  mix(static_cast<std::uint32_t>(k.source.x) |
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.source.y)) << 32));
  mix(static_cast<std::uint32_t>(k.source.width) |
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.source.height)) << 32));
  mix(static_cast<std::uint32_t>(k.width) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.height)) << 32));
  mix((k.flipX ? 1u : 0u) | (k.flipY ? 2u : 0u) | (std::uint64_t{k.tint.r} << 8) | (std::uint64_t{k.tint.g} << 16) |
      (std::uint64_t{k.tint.b} << 24) | (std::uint64_t{k.tint.a} << 32));
  return static_cast<std::size_t>(h ^ (h >> 29));
}

void SdlRendererBackend::AttachRenderer(SDL_Renderer* value) {
  renderer.reset(value);
  SDL_SetRenderDrawBlendMode(value, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software = SDL_GetRendererInfo(value, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  sizedCopiesOn = software;
  const std::uint32_t output = OutputFormatOf(value);
  sizedFormat = CopyFormatFor(output);
  // Opaque copies in the output's own format are drawn by a plain memory copy.
  opaqueFormat = SDL_BYTESPERPIXEL(output) == 4 ? output : sizedFormat;
}

void SdlRendererBackend::DetachRenderer() {
  // Textures belong to the renderer and must go before it.
  DropAllSized();
  regions.clear();
  regionBytes = 0;
  regionStamps.clear();
  textures.clear();
  white.reset();
  renderer.reset();
}

SDL_Texture* SdlRendererBackend::Upload(const Texture& texture) {
  Texture::UploadSlot& slot = texture.Slot();
  if (slot.backendSerial == Serial() && slot.stamp == texture.Stamp() && slot.handle) {
    return static_cast<SDL_Texture*>(slot.handle);
  }
  if (texture.Width() == 0 || texture.Height() == 0) return nullptr;
  Uploaded& entry = textures[texture.Id()];
  if (entry.texture && entry.stamp == texture.Stamp()) {
    slot = {Serial(), entry.texture.get(), texture.Stamp()};
    return entry.texture.get();
  }
  int w = 0;
  int h = 0;
  if (entry.texture) SDL_QueryTexture(entry.texture.get(), nullptr, nullptr, &w, &h);
  if (!entry.texture || w != texture.Width() || h != texture.Height()) {
    entry.texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture.Width(), texture.Height()));
    if (!entry.texture) {
      Log::Error(std::string("cannot upload a texture: ") + SDL_GetError());
      textures.erase(texture.Id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(entry.texture.get(), nullptr, texture.Pixels(), texture.Width() * 4);
  // The renderer holds its own copy now: a big page goes back to being held packed.
  if (static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4 > kWholeUploadBytes) {
    texture.Pack();
  }
  entry.stamp = texture.Stamp();
  slot = {Serial(), entry.texture.get(), texture.Stamp()};
  return entry.texture.get();
}

bool SdlRendererBackend::UploadsByRegion(const Texture& texture, RectInt source) const {
  const std::size_t bytes = static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4;
  return software && bytes > kWholeUploadBytes && source.width > 0 && source.height > 0 && source.x >= 0 &&
         source.y >= 0 && source.x + source.width <= texture.Width() && source.y + source.height <= texture.Height();
}

SDL_Texture* SdlRendererBackend::UploadRegion(const Texture& texture, RectInt source) {
  // Regions made from older pixels of this texture can never be drawn again.
  auto known = regionStamps.try_emplace(texture.Id(), texture.Stamp()).first;
  if (known->second != texture.Stamp()) {
    DropRegions(texture.Id());
    known->second = texture.Stamp();
  }
  const SizedKey key{texture.Id(), texture.Stamp(), source, source.width, source.height, false, false};
  if (auto found = regions.find(key); found != regions.end()) {
    found->second.frame = FrameNumber();
    return found->second.texture.get();
  }
  TexturePtr made(
      SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, source.width, source.height));
  if (!made) {
    Log::Error(std::string("cannot upload a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made.get(), SDL_ScaleModeLinear);
  if (texture.IsPacked()) {
    texture.CopyRegion(source, resized);
    SDL_UpdateTexture(made.get(), nullptr, resized.data(), source.width * 4);
  } else {
    const Rgba8* first = texture.Pixels() + static_cast<std::ptrdiff_t>(source.y) * texture.Width() + source.x;
    SDL_UpdateTexture(made.get(), nullptr, first, texture.Width() * 4);
  }
  const std::size_t bytes = static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height) * 4;
  SDL_Texture* drawn = made.get();
  regions[key] = {std::move(made), FrameNumber(), bytes};
  regionBytes += bytes;
  TrimRegions();
  return drawn;
}

void SdlRendererBackend::TrimRegions() {
  // Regions drawn lately stay; the first sightings of stretched draws, drawn once from a
  // region before their copy was made, are the usual ones to go.
  while (regionBytes > kRegionBudget) {
    auto oldest = regions.end();
    for (auto it = regions.begin(); it != regions.end(); ++it) {
      if (it->second.frame != FrameNumber() && (oldest == regions.end() || it->second.frame < oldest->second.frame)) {
        oldest = it;
      }
    }
    if (oldest == regions.end()) return;  // all drawn in this frame
    regionBytes -= oldest->second.bytes;
    regions.erase(oldest);
  }
}

void SdlRendererBackend::DropRegions(std::uint64_t textureId) {
  std::erase_if(regions, [this, textureId](const auto& entry) {
    if (entry.first.textureId != textureId) return false;
    regionBytes -= entry.second.bytes;
    return true;
  });
}

SDL_Texture* SdlRendererBackend::WhiteTexture() {
  if (!white) {
    white.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (!white) return nullptr;
    const std::uint32_t pixel = 0xFFFFFFFFu;
    SDL_UpdateTexture(white.get(), nullptr, &pixel, 4);
    SDL_SetTextureBlendMode(white.get(), SDL_BLENDMODE_BLEND);
  }
  return white.get();
}

void SdlRendererBackend::ForgetTexture(std::uint64_t textureId) {
  textures.erase(textureId);
  DropRegions(textureId);
  regionStamps.erase(textureId);
  DropSized(textureId);
  sizedStamps.erase(textureId);
}

void SdlRendererBackend::EnableSizedCopies(bool enabled) {
  sizedCopiesOn = enabled && software;
  if (!sizedCopiesOn) DropAllSized();
}

void SdlRendererBackend::SetSizedCopyBudget(std::size_t bytes) {
  sizedBudget = bytes;
  TrimSized();
}

std::size_t SdlRendererBackend::SizedCopyBudget() const { return sizedBudget != 0 ? sizedBudget : screensBudget; }

void SdlRendererBackend::MeasureScreensBudget() {
  const std::size_t screen =
      static_cast<std::size_t>(std::max(OutputWidth(), 0)) * static_cast<std::size_t>(std::max(OutputHeight(), 0)) * 4;
  screensBudget = std::max(std::size_t{4} << 20, screen * 9 / 4);
}

std::size_t SdlRendererBackend::SizedCopyCount() const { return sizedOrder.size(); }

SdlRendererBackend::SizedCopy* SdlRendererBackend::FindSized(const SizedKey& key, const Texture& texture) {
  // Copies made from older pixels of this texture can never be drawn again.
  auto known = sizedStamps.try_emplace(key.textureId, key.stamp).first;
  if (known->second != key.stamp) {
    DropSized(key.textureId);
    known->second = key.stamp;
  }
  auto found = sizedIndex.find(key);
  if (found != sizedIndex.end()) {
    sizedOrder.splice(sizedOrder.begin(), sizedOrder, found->second);
    return &*found->second;
  }
  // A size comes back in a later frame to be worth a copy; a tint must come back twice, as
  // blending it while drawing costs little more than a copy of a fade that moves on.
  const int framesNeeded = key.tint == kUntinted ? 2 : 3;
  Sighting& seen = sightings[key];
  if (seen.frames == 0 || seen.frame != FrameNumber()) {
    seen.frame = FrameNumber();
    ++seen.frames;
  }
  if (seen.frames < framesNeeded) {
    if (sightings.size() > kMaxSightings) ForgetSightings();
    return nullptr;
  }
  sightings.erase(key);
  sizedOrder.push_front(SizedCopy{key, nullptr, 0, false});
  sizedIndex.emplace(key, sizedOrder.begin());
  if (MakeSized(sizedOrder.front(), texture)) return &sizedOrder.front();
  // Not made (the copies may have been turned off meanwhile): nothing of it stays.
  if (!sizedOrder.empty() && !sizedOrder.front().texture) {
    sizedIndex.erase(sizedOrder.front().key);
    sizedOrder.pop_front();
  }
  return nullptr;
}

void SdlRendererBackend::ForgetSightings() {
  // Tweens and fades leave many sizes and tints seen once: the ones not seen lately go.
  const std::uint64_t now = FrameNumber();
  std::erase_if(sightings, [now](const auto& seen) { return seen.second.frame + 2 < now; });
  if (sightings.size() > kMaxSightings / 2) sightings.clear();
}

bool SdlRendererBackend::MakeSized(SizedCopy& entry, const Texture& texture) {
  const SizedKey& k = entry.key;
  if (!ResampleRegion(texture, k.source, k.width, k.height, k.flipX, k.flipY, resized, scratch)) return false;
  if (k.tint != kUntinted) {
    // As SDL modulates while blending, so that the baked copy blends to the same pixels.
    for (Rgba8& p : resized) {
      p = {static_cast<std::uint8_t>(p.r * k.tint.r / 255), static_cast<std::uint8_t>(p.g * k.tint.g / 255),
           static_cast<std::uint8_t>(p.b * k.tint.b / 255), static_cast<std::uint8_t>(p.a * k.tint.a / 255)};
    }
  }
  entry.opaque = std::all_of(resized.begin(), resized.end(), [](Rgba8 p) { return p.a == 255; });
  const std::uint32_t format = entry.opaque ? opaqueFormat : sizedFormat;
  TexturePtr copy(SDL_CreateTexture(renderer.get(), format, SDL_TEXTUREACCESS_STATIC, k.width, k.height));
  if (!copy) {
    Log::Warning(std::string("cannot keep resized copies, stretching every draw: ") + SDL_GetError());
    EnableSizedCopies(false);
    return false;
  }
  if (format != SDL_PIXELFORMAT_RGBA32) RepackInPlace(resized, format);
  SDL_UpdateTexture(copy.get(), nullptr, resized.data(), k.width * 4);
  entry.texture = std::move(copy);
  entry.bytes = resized.size() * 4;
  sizedBytes += entry.bytes;
  TrimSized();
  // Working room for a large copy (a backdrop) is made rarely: give it back rather than hold
  // several screens' worth for the small copies that follow.
  constexpr std::size_t kKeptWorkingTexels = std::size_t{64} << 10;
  if (resized.capacity() > kKeptWorkingTexels || scratch.rows.capacity() > 4 * kKeptWorkingTexels) {
    resized = {};
    scratch = {};
  }
  return true;
}

void SdlRendererBackend::DropSized(std::uint64_t textureId) {
  std::erase_if(sightings, [textureId](const auto& seen) { return seen.first.textureId == textureId; });
  for (auto it = sizedOrder.begin(); it != sizedOrder.end();) {
    if (it->key.textureId != textureId) {
      ++it;
      continue;
    }
    sizedBytes -= it->bytes;
    sizedIndex.erase(it->key);
    it = sizedOrder.erase(it);
  }
}

void SdlRendererBackend::DropAllSized() {
  sizedIndex.clear();
  sizedOrder.clear();
  sightings.clear();
  sizedStamps.clear();
  sizedBytes = 0;
}

void SdlRendererBackend::TrimSized() {
  // The most recent entry stays: it is the one being drawn.
  const std::size_t budget = SizedCopyBudget();
  while (sizedOrder.size() > 1 && (sizedBytes > budget || sizedOrder.size() > kMaxSizedCopies)) {
    SizedCopy& last = sizedOrder.back();
    sizedBytes -= last.bytes;
    sizedIndex.erase(last.key);
    sizedOrder.pop_back();
  }
}

bool SdlRendererBackend::ExecuteSized(const DrawCommand& c, SDL_FRect& dst) {
  // Whole pixels, the size rounded on its own so that a moving sprite keeps one copy.
  dst = {RoundPixel(dst.x), RoundPixel(dst.y), RoundPixel(dst.w), RoundPixel(dst.h)};
  const SDL_Rect r{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (r.w <= 0 || r.h <= 0) return true;
  if (!c.texture) {
    SDL_SetRenderDrawColor(renderer.get(), c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRect(renderer.get(), &r);
    return true;
  }
  const bool plain = !c.flipX && !c.flipY && r.w == c.source.width && r.h == c.source.height;
  if (plain && c.color == kUntinted) return false;  // already a plain copy
  if (static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4 > SizedCopyBudget() / 2) return false;
  bool baked = false;
  SizedCopy* entry = SizedFor(c, r, &baked);
  if (!entry) return false;
  SDL_Texture* tex = entry->texture.get();
  const Rgba8 mod = baked ? kUntinted : c.color;
  // Opaque copies drawn at full alpha need no blending, which is much the cheaper blit.
  SDL_SetTextureBlendMode(tex, entry->opaque && mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(tex, mod.a);
  SDL_RenderCopy(renderer.get(), tex, nullptr, &r);
  return true;
}

SdlRendererBackend::SizedCopy* SdlRendererBackend::SizedFor(const DrawCommand& c, const SDL_Rect& r, bool* baked) {
  const SizedKey key{c.texture->Id(), c.texture->Stamp(), c.source, r.w, r.h, c.flipX, c.flipY, kUntinted};
  if (c.color != kUntinted) {
    SizedKey tinted = key;
    tinted.tint = c.color;
    if (SizedCopy* entry = FindSized(tinted, *c.texture)) {
      *baked = true;
      return entry;
    }
  }
  *baked = false;
  const bool plain = !c.flipX && !c.flipY && r.w == c.source.width && r.h == c.source.height;
  return plain ? nullptr : FindSized(key, *c.texture);
}

void SdlRendererBackend::BeginDraw(Color clearColor) {
  MeasureScreensBudget();
  const Rgba8 c = Rgba8::From(clearColor);
  SDL_RenderSetClipRect(renderer.get(), nullptr);
  clipActive = false;
  regionActive = false;
  regionClearDue = false;
  SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer.get());
}

void SdlRendererBackend::BeginRegion(Color clearColor, RectInt region) {
  SettleRegionClear(false);  // the previous region's, if nothing was drawn in it
  MeasureScreensBudget();
  regionActive = true;
  regionRect = ToOutput(region);
  clipActive = false;
  SDL_RenderSetClipRect(renderer.get(), &regionRect);
  // Most regions lie under the opaque background, which replaces every pixel anyway: the
  // clear waits for the first command to show whether it is needed.
  regionClear = Rgba8::From(clearColor);
  regionClearDue = true;
}

void SdlRendererBackend::SettleRegionClear(bool covered) {
  if (!regionClearDue) return;
  regionClearDue = false;
  if (covered) return;
  // SDL_RenderClear ignores the clip: fill the region, replacing what was there.
  SDL_RenderSetClipRect(renderer.get(), &regionRect);
  SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer.get(), regionClear.r, regionClear.g, regionClear.b, regionClear.a);
  SDL_RenderFillRect(renderer.get(), &regionRect);
  SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
  clipActive = false;  // the clip is the region's again
}

bool SdlRendererBackend::CoversRegion(const DrawCommand& c, const SDL_FRect& dst) const {
  if (c.color.a != 255 || c.rotation != 0.0f || !sizedCopiesOn) return false;
  if (c.clipped) {
    const SDL_Rect clip = ToOutput(c.clip);
    SDL_Rect both;
    if (!SDL_IntersectRect(&clip, &regionRect, &both) || !SDL_RectEquals(&both, &regionRect)) return false;
  }
  // The whole pixels the sized path draws.
  const SDL_Rect r{static_cast<int>(RoundPixel(dst.x)), static_cast<int>(RoundPixel(dst.y)),
                   static_cast<int>(RoundPixel(dst.w)), static_cast<int>(RoundPixel(dst.h))};
  SDL_Rect both;
  if (!SDL_IntersectRect(&r, &regionRect, &both) || !SDL_RectEquals(&both, &regionRect)) return false;
  if (!c.texture) return true;  // a solid fill at full alpha
  // Only a resized copy already made and known opaque is drawn without blending.
  SizedKey key{c.texture->Id(), c.texture->Stamp(), c.source, r.w, r.h, c.flipX, c.flipY, c.color};
  for (int i = 0; i < 2; ++i, key.tint = kUntinted) {
    const auto found = sizedIndex.find(key);
    if (found != sizedIndex.end() && found->second->opaque) return true;
  }
  return false;
}

SDL_Rect SdlRendererBackend::ToOutput(RectInt screen) const {
  const float sx = ScaleX();
  const float sy = ScaleY();
  SDL_Rect r;
  r.x = static_cast<int>(std::floor(static_cast<float>(screen.x) * sx));
  r.w = static_cast<int>(std::ceil(static_cast<float>(screen.width) * sx));
  r.h = static_cast<int>(std::ceil(static_cast<float>(screen.height) * sy));
  r.y = OutputHeight() - static_cast<int>(std::floor(static_cast<float>(screen.y + screen.height) * sy));
  // An empty clip would mean "no clip" to SDL; clip everything away instead.
  if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
  return r;
}

void SdlRendererBackend::ApplyClip(const DrawCommand& command) {
  if (command.clipped == clipActive && (!clipActive || command.clip == activeClip)) return;
  clipActive = command.clipped;
  activeClip = command.clip;
  if (!clipActive) {
    SDL_RenderSetClipRect(renderer.get(), regionActive ? &regionRect : nullptr);
    return;
  }
  SDL_Rect r = ToOutput(activeClip);
  SDL_Rect both;
  if (regionActive) r = SDL_IntersectRect(&r, &regionRect, &both) ? both : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer.get(), &r);
}

void SdlRendererBackend::Execute(const DrawCommand& c) {
  if (c.color.a == 0 || c.size.x <= 0.0f || c.size.y <= 0.0f) return;
  ApplyClip(c);
  const float sx = ScaleX();
  const float sy = ScaleY();
  // A flip mirrors about the pivot, as a negative scale would.
  const float px = c.flipX ? 1.0f - c.pivot.x : c.pivot.x;
  const float py = c.flipY ? 1.0f - c.pivot.y : c.pivot.y;
  SDL_FRect dst;
  dst.w = c.size.x * sx;
  dst.h = c.size.y * sy;
  dst.x = (c.position.x - px * c.size.x) * sx;
  dst.y = static_cast<float>(OutputHeight()) - (c.position.y + (1.0f - py) * c.size.y) * sy;
  if (regionClearDue) {
    SettleRegionClear(CoversRegion(c, dst));
    ApplyClip(c);
  }
  if (sizedCopiesOn && c.rotation == 0.0f && ExecuteSized(c, dst)) return;
  SDL_Rect src{c.source.x, c.source.y, c.source.width, c.source.height};
  const SDL_Rect* srcPtr = c.texture ? &src : nullptr;
  SDL_Texture* tex = nullptr;
  if (!c.texture) {
    tex = WhiteTexture();
  } else if (UploadsByRegion(*c.texture, c.source)) {
    tex = UploadRegion(*c.texture, c.source);
    srcPtr = nullptr;
  } else {
    tex = Upload(*c.texture);
  }
  if (!tex) return;
  SDL_FPoint center{px * dst.w, (1.0f - py) * dst.h};
  const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(tex, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(tex, c.color.a);
  if (c.rotation == 0.0f && flip == 0) {
    SDL_RenderCopyF(renderer.get(), tex, srcPtr, &dst);
  } else {
    SDL_RenderCopyExF(renderer.get(), tex, srcPtr, &dst, -static_cast<double>(c.rotation), &center,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlRendererBackend::EndDraw() {
  SettleRegionClear(false);
  SDL_RenderFlush(renderer.get());
}

Rgba8 SdlRendererBackend::ReadPixel(int x, int y) {
  if (!renderer || x < 0 || y < 0 || x >= OutputWidth() || y >= OutputHeight()) return {};
  SDL_RenderFlush(renderer.get());
  SDL_Rect r{x, OutputHeight() - 1 - y, 1, 1};
  Rgba8 out;
  if (SDL_RenderReadPixels(renderer.get(), &r, SDL_PIXELFORMAT_RGBA32, &out, 4) != 0) return {};
  return out;
}

}  // namespace engine
