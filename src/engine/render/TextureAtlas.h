#pragma once
// Packs many small images made in code into a few big page textures, so that the frame
// draws from a handful of textures. Packing follows the skyline of what is placed (each image
// goes where its top ends lowest), quick enough for all the art generated at start. Each image is padded by repeating
// its edge pixels, which keeps linear filtering from bleeding in the neighbours.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureAtlas {
public:
  explicit TextureAtlas(int pageSize = 2048, int padding = 2);

  // Copies image into a page and returns the sprite of its region. Names are unique: adding
  // a name again throws. An image larger than a page gets a page of its own.
  SpritePtr Add(const std::string& name, const Texture& image, Vector2 pivot = {0.5f, 0.5f},
                float pixelsPerUnit = 100.0f);
  // The sprite added under name, or null.
  SpritePtr Find(const std::string& name) const;
  bool Contains(const std::string& name) const { return sprites.count(name) != 0; }

  // A sprite as the atlas holds it: enough to rebuild the atlas from its pages.
  struct Entry {
    std::string Name;
    std::size_t Page = 0;
    RectInt Region;
    Vector2 Pivot;
    float PixelsPerUnit = 100.0f;
  };
  // Every sprite, by name.
  std::vector<Entry> Entries() const;
  // Replaces the contents with pages made elsewhere (read from a cache) and the sprites on
  // them; false, leaving the atlas empty, when an entry names a page or region that is not there.
  bool Restore(std::vector<std::shared_ptr<Texture>> pageTextures, const std::vector<Entry>& entries);

  // Cuts each page down to the rows and columns its images use, so that memory holds no empty
  // page; the sprites move to the cut pages, their regions unchanged. Nothing fits on a cut
  // page afterwards: images added later go on new pages.
  void Shrink();

  std::size_t PageCount() const { return pages.size(); }
  const std::shared_ptr<Texture>& Page(std::size_t index) const { return pages[index].texture; }
  std::size_t SpriteCount() const { return sprites.size(); }

private:
  // One stretch of the skyline: the columns [x, x + width) are taken up to row y.
  struct Span {
    int x = 0;
    int y = 0;
    int width = 0;
  };
  struct PageState {
    std::shared_ptr<Texture> texture;
    std::vector<Span> skyline;
    int usedHeight = 0;  // past pageSize: closed to new images
    int usedWidth = 0;
  };
  bool Place(PageState& page, int w, int h, int& outX, int& outY) const;
  void CopyPadded(Texture& page, const Texture& image, int x, int y) const;

  int pageSize;
  int padding;
  std::vector<PageState> pages;
  std::map<std::string, SpritePtr> sprites;
};

}  // namespace engine
