#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

TextureAtlas::TextureAtlas(int size, int pad) : pageSize(std::max(size, 16)), padding(std::max(pad, 0)) {}

SpritePtr TextureAtlas::Add(const std::string& name, const Texture& image, Vector2 pivot, float pixelsPerUnit) {
  if (sprites.count(name)) throw std::invalid_argument("atlas already holds an image named '" + name + "'");
  const int w = image.Width() + 2 * padding;
  const int h = image.Height() + 2 * padding;
  int x = 0;
  int y = 0;
  PageState* target = nullptr;
  if (w > pageSize || h > pageSize) {
    // Too big to share: a page of exactly its size, closed to other images.
    pages.push_back({std::make_shared<Texture>(w, h), {}, pageSize + 1});
    target = &pages.back();
  } else {
    for (auto& page : pages) {
      if (Place(page, w, h, x, y)) {
        target = &page;
        break;
      }
    }
    if (!target) {
      pages.push_back({std::make_shared<Texture>(pageSize, pageSize), {}, 0});
      target = &pages.back();
      if (!Place(*target, w, h, x, y)) throw std::logic_error("atlas page cannot hold '" + name + "'");
    }
  }
  CopyPadded(*target->texture, image, x + padding, y + padding);
  RectInt region{x + padding, y + padding, image.Width(), image.Height()};
  auto sprite = std::make_shared<const Sprite>(target->texture, region, pivot, pixelsPerUnit, name);
  sprites.emplace(name, sprite);
  return sprite;
}

std::vector<TextureAtlas::Entry> TextureAtlas::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(sprites.size());
  for (const auto& [name, sprite] : sprites) {
    std::size_t page = 0;
    while (page < pages.size() && pages[page].texture != sprite->GetTexture()) ++page;
    entries.push_back({name, page, sprite->Region(), sprite->Pivot(), sprite->PixelsPerUnit()});
  }
  return entries;
}

bool TextureAtlas::Restore(std::vector<std::shared_ptr<Texture>> pageTextures, const std::vector<Entry>& entries) {
  pages.clear();
  sprites.clear();
  for (const Entry& e : entries) {
    const bool fits = e.Page < pageTextures.size() && pageTextures[e.Page] && e.Region.x >= 0 && e.Region.y >= 0 &&
                      e.Region.width >= 0 && e.Region.height >= 0 &&
                      e.Region.x + e.Region.width <= pageTextures[e.Page]->Width() &&
                      e.Region.y + e.Region.height <= pageTextures[e.Page]->Height();
    if (!fits || sprites.count(e.Name)) {
      sprites.clear();
      return false;
    }
    sprites.emplace(e.Name,
                    std::make_shared<const Sprite>(pageTextures[e.Page], e.Region, e.Pivot, e.PixelsPerUnit, e.Name));
  }
  // Restored pages are full: anything added later goes on a page of its own.
  for (auto& texture : pageTextures) pages.push_back({std::move(texture), {}, pageSize + 1});
  return true;
}

void TextureAtlas::Shrink() {
  for (PageState& page : pages) {
    if (page.usedHeight > pageSize) continue;  // closed already: a page of one image's size, or restored
    int width = 0;
    for (const Shelf& shelf : page.shelves) width = std::max(width, shelf.cursorX);
    const int height = page.usedHeight;
    page.usedHeight = pageSize + 1;
    if (width >= page.texture->Width() && height >= page.texture->Height()) continue;
    auto cut = std::make_shared<Texture>(width, height);
    cut->Blit(*page.texture, 0, 0);
    for (auto& [name, sprite] : sprites) {
      if (sprite->GetTexture() != page.texture) continue;
      sprite = std::make_shared<const Sprite>(cut, sprite->Region(), sprite->Pivot(), sprite->PixelsPerUnit(), name);
    }
    page.texture = std::move(cut);
  }
}

SpritePtr TextureAtlas::Find(const std::string& name) const {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second;
}

bool TextureAtlas::Place(PageState& page, int w, int h, int& outX, int& outY) const {
  if (page.usedHeight > pageSize) return false;
  // Best shelf: the lowest one that fits, so tall images do not waste short shelves.
  Shelf* best = nullptr;
  for (auto& shelf : page.shelves) {
    if (shelf.height >= h && shelf.cursorX + w <= pageSize && (!best || shelf.height < best->height)) best = &shelf;
  }
  if (!best) {
    if (page.usedHeight + h > pageSize) return false;
    page.shelves.push_back({page.usedHeight, h, 0});
    page.usedHeight += h;
    best = &page.shelves.back();
  }
  outX = best->cursorX;
  outY = best->y;
  best->cursorX += w;
  return true;
}

void TextureAtlas::CopyPadded(Texture& page, const Texture& image, int x, int y) const {
  page.Blit(image, x, y);
  if (padding == 0 || image.Width() == 0 || image.Height() == 0) return;
  const int w = image.Width();
  const int h = image.Height();
  // Repeat the edge pixels into the padding, rows first, then the full columns.
  for (int p = 1; p <= padding; ++p) {
    for (int i = 0; i < w; ++i) {
      page.Pixels()[static_cast<std::size_t>(y - p) * page.Width() + x + i] = image.GetPixel(i, 0);
      page.Pixels()[static_cast<std::size_t>(y + h - 1 + p) * page.Width() + x + i] = image.GetPixel(i, h - 1);
    }
  }
  for (int row = y - padding; row < y + h + padding; ++row) {
    Rgba8* line = page.Pixels() + static_cast<std::size_t>(row) * page.Width();
    for (int p = 1; p <= padding; ++p) {
      line[x - p] = line[x];
      line[x + w - 1 + p] = line[x + w - 1];
    }
  }
  page.MarkChanged();
}

}  // namespace engine
