/*
 * Renders into a surface in memory and lets callers save it as a PNG or read single pixels. The
 * constructor makes the surface first and then a software renderer that draws into it, which the
 * base class is handed to drive. Both ways of reading flush the renderer before they touch the
 * surface. SavePNG encodes into a byte buffer and writes the file afterwards, so a failed encoding
 * leaves the path untouched.
 */
#include "engine/render/OffscreenBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

void OffscreenBackend::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

OffscreenBackend::OffscreenBackend(int w, int h) : width(std::max(w, 1)), height(std::max(h, 1)) {
  surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface.get());
  if (!r) throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
  AttachRenderer(r);
  SetLogicalSize(width, height);
}

// The body runs before the members are destroyed, so the renderer is detached while the surface it
// draws into still exists.
OffscreenBackend::~OffscreenBackend() { DetachRenderer(); }

namespace {

// An SDL stream that appends to a byte buffer, so the PNG is made in memory first.
SDL_RWops* OpenBufferStream(std::vector<unsigned char>& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  // The stream borrows the buffer, which must outlive it; closing frees the stream alone and
  // leaves the bytes to the caller.
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* s) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(s->hidden.unknown.data1)->size());
  };
  // The stream can only append, so a seek moves nothing and reports the end of the buffer as the
  // position.
  stream->seek = [](SDL_RWops* s, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(s->hidden.unknown.data1)->size());
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    auto* buffer = static_cast<std::vector<unsigned char>*>(s->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    buffer->insert(buffer->end(), from, from + size * count);
    return count;
  };
  stream->close = [](SDL_RWops* s) -> int {
    SDL_FreeRW(s);
    return 0;
  };
  return stream;
}

// Writes the whole buffer and checks every step to the close, where a full disk shows.
bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    problem = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The flush comes first in the test so that it runs even after a short write.
  ok = std::fflush(file) == 0 && ok;
  // Taken before fclose, which may change errno. The close below still runs after a failure, but
  // its error then does not replace the first one.
  if (!ok) problem = std::strerror(errno);
  if (std::fclose(file) != 0 && ok) {
    problem = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    // No truncated picture is left behind under the name (special files are left alone).
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
  }
  return ok;
}

}  // namespace

bool OffscreenBackend::SavePNG(const std::string& path) {
  SDL_RenderFlush(Renderer());
  std::vector<unsigned char> bytes;
  SDL_RWops* stream = OpenBufferStream(bytes);
  // The final 1 has SDL_image close the stream, so it is not freed here. The null test must come
  // first, as the encoder needs a stream.
  if (!stream || IMG_SavePNG_RW(surface.get(), stream, 1) != 0 || bytes.empty()) {
    Log::Error("cannot make the screenshot '" + path + "': " + IMG_GetError());
    return false;
  }
  std::string problem;
  if (!WriteWholeFile(path, bytes, problem)) {
    Log::Error("cannot write the screenshot '" + path + "': " + problem);
    return false;
  }
  return true;
}

Rgba8 OffscreenBackend::ReadPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  SDL_RenderFlush(Renderer());
  // The caller's y goes up while the surface's rows go down: at height 100, y 0 reads row 99. Rows
  // are pitch bytes apart, which may be more than width * 4.
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                    static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(surface->pitch);
  const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
