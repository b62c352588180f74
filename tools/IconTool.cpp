// Writes the application icon as a PNG of the given size, for the install step:
//   mirthbay-icon SIZE FILE.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/IconArtist.h"

// Exits with 2 for bad arguments, 1 when the image can't be written and 0 on success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIZE FILE.png\n", argv[0]);
    return 2;
  }
  // Text that is not a number yields 0, which the range check then rejects.
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "icon size must be 16 to 4096 pixels, not \"%s\"\n", argv[1]);
    return 2;
  }
  const auto texture = KorrinMirthbay::content::IconArtist::Paint(size).ToTexture();
  // The surface borrows the texture's pixels without copying, so the texture is declared first and
  // destroyed last. Each row takes four bytes per pixel: 256 for size 64.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(texture->Pixels(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), argv[2]) != 0) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[2], SDL_GetError());
    return 1;
  }
  return 0;
}
