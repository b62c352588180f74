/*
 * Turns recorded draw commands into SDL calls, converting from logical units with y up to output
 * pixels with y down. Execute gets an SDL texture from Upload, or the white pixel for plain fills,
 * brings the clip up to date and then copies the quad. Uploaded textures are cached by texture id
 * and refreshed when the stamp differs. They belong to the renderer, so AttachRenderer has to come
 * before any drawing and DetachRenderer ends the use of them all.
 */
#include "engine/SdlRendererBackend.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {

void SdlRendererBackend::RendererDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void SdlRendererBackend::TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

// When a derived destructor has already detached, this second call finds nothing left to free.
SdlRendererBackend::~SdlRendererBackend() { DetachRenderer(); }

void SdlRendererBackend::AttachRenderer(SDL_Renderer* value) {
  renderer.reset(value);
  SDL_SetRenderDrawBlendMode(value, SDL_BLENDMODE_BLEND);
}

void SdlRendererBackend::DetachRenderer() {
  // Textures belong to the renderer and must go before it.
  textures.clear();
  white.reset();
  renderer.reset();
}

SDL_Texture* SdlRendererBackend::Upload(const Texture& texture) {
  Texture::UploadSlot& slot = texture.Slot();
  // The slot on the texture is a shortcut past the map lookup. It holds one backend's upload, so
  // when two backends draw the same texture each falls back to its own map entry, still without
  // uploading again.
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
  // An SDL texture cannot change size, so a new one is made for a first upload or a resize;
  // otherwise the pixels are overwritten in place.
  if (!entry.texture || w != texture.Width() || h != texture.Height()) {
    entry.texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture.Width(), texture.Height()));
    if (!entry.texture) {
      Log::Error(std::string("cannot upload a texture: ") + SDL_GetError());
      // Removes the empty entry that the lookup above created, so the next draw tries again. The
      // reference to it is dead from here on.
      textures.erase(texture.Id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  }
  // The pitch is the bytes per row, four per pixel without padding: a texture 64 wide has rows of
  // 256 bytes.
  SDL_UpdateTexture(entry.texture.get(), nullptr, texture.Pixels(), texture.Width() * 4);
  entry.stamp = texture.Stamp();
  slot = {Serial(), entry.texture.get(), texture.Stamp()};
  return entry.texture.get();
}

// Colour modulation multiplies the texture's colour, so a white pixel stretched over the target
// gives exactly the command's colour.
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

void SdlRendererBackend::ForgetTexture(std::uint64_t textureId) { textures.erase(textureId); }

void SdlRendererBackend::BeginDraw(Color clearColor) {
  const Rgba8 c = Rgba8::From(clearColor);
  // SDL's clip and clipActive are reset together, because ApplyClip skips the SDL call when its
  // own record says nothing changed.
  SDL_RenderSetClipRect(renderer.get(), nullptr);
  clipActive = false;
  SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer.get());
}

void SdlRendererBackend::ApplyClip(const DrawCommand& command) {
  // With both the old and the new state unclipped, the rectangles do not matter.
  if (command.clipped == clipActive && (!clipActive || command.clip == activeClip)) return;
  clipActive = command.clipped;
  activeClip = command.clip;
  if (!clipActive) {
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    return;
  }
  const float sx = ScaleX();
  const float sy = ScaleY();
  SDL_Rect r;
  r.x = static_cast<int>(std::floor(static_cast<float>(activeClip.x) * sx));
  r.w = static_cast<int>(std::ceil(static_cast<float>(activeClip.width) * sx));
  r.h = static_cast<int>(std::ceil(static_cast<float>(activeClip.height) * sy));
  // SDL wants the top edge counted from the top. With an output height of 600 and a scale of 2, a
  // clip at y 100 with height 50 ends at 150, so its top is 600 - 300 = 300.
  r.y = OutputHeight() - static_cast<int>(std::floor(static_cast<float>(activeClip.y + activeClip.height) * sy));
  // An empty clip would mean "no clip" to SDL; clip everything away instead.
  if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer.get(), &r);
}

void SdlRendererBackend::Execute(const DrawCommand& c) {
  // Invisible commands leave before Upload, so they cost neither an upload nor a clip change.
  if (c.color.a == 0 || c.size.x <= 0.0f || c.size.y <= 0.0f) return;
  SDL_Texture* tex = c.texture ? Upload(*c.texture) : WhiteTexture();
  if (!tex) return;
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
  // The top edge lies (1 - py) of the height above the position. At scale 1 and output height 600,
  // position y 50, height 10 and pivot y 0 give 600 - 60 = 540, and the centre below is 10 down
  // from there, on the bottom edge.
  dst.y = static_cast<float>(OutputHeight()) - (c.position.y + (1.0f - py) * c.size.y) * sy;
  SDL_FPoint center{px * dst.w, (1.0f - py) * dst.h};
  SDL_Rect src{c.source.x, c.source.y, c.source.width, c.source.height};
  const SDL_Rect* srcPtr = c.texture ? &src : nullptr;
  const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  // The modulation stays on the SDL texture, which other commands share, so it is set for every
  // draw.
  SDL_SetTextureColorMod(tex, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(tex, c.color.a);
  if (c.rotation == 0.0f && flip == 0) {
    SDL_RenderCopyF(renderer.get(), tex, srcPtr, &dst);
  } else {
    // SDL turns clockwise for positive degrees, hence the minus sign for a y-up rotation.
    SDL_RenderCopyExF(renderer.get(), tex, srcPtr, &dst, -static_cast<double>(c.rotation), &center,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlRendererBackend::EndDraw() { SDL_RenderFlush(renderer.get()); }

Rgba8 SdlRendererBackend::ReadPixel(int x, int y) {
  if (!renderer || x < 0 || y < 0 || x >= OutputWidth() || y >= OutputHeight()) return {};
  SDL_RenderFlush(renderer.get());
  // y counts from the bottom: with an output height of 600, y 0 reads row 599.
  SDL_Rect r{x, OutputHeight() - 1 - y, 1, 1};
  Rgba8 out;
  if (SDL_RenderReadPixels(renderer.get(), &r, SDL_PIXELFORMAT_RGBA32, &out, 4) != 0) return {};
  return out;
}

}  // namespace engine
