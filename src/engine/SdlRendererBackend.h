#pragma once
// Shared half of the SDL backends: executes draw commands on an SDL_Renderer with colour
// modulation, alpha blending, rotation, flips and linear filtering, and keeps the uploaded
// copies of textures.
#include <memory>
#include <unordered_map>

#include "engine/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRendererBackend : public RenderBackend {
public:
  ~SdlRendererBackend() override;
  Rgba8 ReadPixel(int x, int y) override;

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

private:
  struct RendererDeleter { void operator()(SDL_Renderer* r) const; };
  struct TextureDeleter { void operator()(SDL_Texture* t) const; };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct Uploaded {
    TexturePtr texture;
    std::uint64_t stamp = 0;
  };

  SDL_Texture* Upload(const Texture& texture);
  SDL_Texture* WhiteTexture();
  void ApplyClip(const DrawCommand& command);

  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::unordered_map<std::uint64_t, Uploaded> textures;
  TexturePtr white;
  bool clipActive = false;
  RectInt activeClip{};
};

}  // namespace engine
