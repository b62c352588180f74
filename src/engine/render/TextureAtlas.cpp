/*
 * Places images on shared pages and hands out sprites for the regions they take. Add tries the
 * open pages in order through Place, makes a new page if none has room, then copies the image with
 * its padding and records the sprite by name. A page is open while usedHeight is at most pageSize;
 * Shrink, Restore and oversized images close pages by setting it to pageSize + 1. Entries and
 * Restore turn the atlas into plain records and back.
 */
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
    pages.push_back({std::make_shared<Texture>(w, h), {}, pageSize + 1, w});
    // Taken after push_back, which may move the pages and leave earlier pointers dangling.
    target = &pages.back();
  } else {
    for (auto& page : pages) {
      if (Place(page, w, h, x, y)) {
        target = &page;
        break;
      }
    }
    if (!target) {
      pages.push_back({std::make_shared<Texture>(pageSize, pageSize), {{0, 0, pageSize}}, 0, 0});
      target = &pages.back();
      // A new page is one empty stretch of full width and the size was tested above, so this
      // placement has room.
      if (!Place(*target, w, h, x, y)) throw std::logic_error("atlas page cannot hold '" + name + "'");
    }
  }
  // Place reserved the padded size, so the image itself starts one padding further in. A 60 by 40
  // image with padding 2 reserves 64 by 44, and its region at the page corner starts at (2, 2).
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
  // Cleared before the entries are tested, while the pages are filled in only after all of them
  // pass, so a refusal leaves the atlas empty.
  pages.clear();
  sprites.clear();
  for (const Entry& e : entries) {
    // Tested here because Sprite would quietly clip a region running over the edge, and the entry
    // would then show a different rectangle from the one recorded.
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
  for (auto& texture : pageTextures) {
    const int width = texture->Width();
    pages.push_back({std::move(texture), {}, pageSize + 1, width});
  }
  return true;
}

void TextureAtlas::Shrink() {
  for (PageState& page : pages) {
    if (page.usedHeight > pageSize) continue;  // closed already: a page of one image's size, or restored
    const int width = page.usedWidth;
    const int height = page.usedHeight;
    // Closed before the size test, so a page with nothing to cut off takes no further images
    // either.
    page.usedHeight = pageSize + 1;
    if (width >= page.texture->Width() && height >= page.texture->Height()) continue;
    auto cut = std::make_shared<Texture>(width, height);
    // The cut keeps the top-left corner, which is why the regions still hold. Used sizes include
    // padding, so the repeated edge pixels are kept too.
    cut->Blit(*page.texture, 0, 0);
    for (auto& [name, sprite] : sprites) {
      if (sprite->GetTexture() != page.texture) continue;
      // Sprites cannot change, so a new one replaces the map's entry. A SpritePtr handed out
      // earlier still points at the uncut page and keeps it in memory.
      sprite = std::make_shared<const Sprite>(cut, sprite->Region(), sprite->Pivot(), sprite->PixelsPerUnit(), name);
    }
    // Replaced after the loop, which finds the sprites to move by comparing with the old texture.
    page.texture = std::move(cut);
  }
}

SpritePtr TextureAtlas::Find(const std::string& name) const {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second;
}

bool TextureAtlas::Place(PageState& page, int w, int h, int& outX, int& outY) const {
  if (page.usedHeight > pageSize) return false;
  // Every stretch's left edge is a candidate: the image sits on the highest stretch it spans.
  std::size_t bestIndex = page.skyline.size();
  int bestX = 0;
  int bestY = 0;
  for (std::size_t i = 0; i < page.skyline.size(); ++i) {
    const int x = page.skyline[i].x;
    // Stretches run from left to right, so once one is too far right the rest are as well.
    if (x + w > pageSize) break;
    int y = 0;
    for (std::size_t j = i; j < page.skyline.size() && page.skyline[j].x < x + w; ++j)
      y = std::max(y, page.skyline[j].y);
    if (y + h > pageSize) continue;
    // A tie keeps the earlier find, the one further left. With stretches {0, 44, 64} and {64, 0,
    // 1984}, a 100 by 30 image would rest at row 44 on the first and at row 0 on the second, so it
    // goes to (64, 0).
    if (bestIndex == page.skyline.size() || y + h < bestY + h) {
      bestIndex = i;
      bestX = x;
      bestY = y;
    }
  }
  if (bestIndex == page.skyline.size()) return false;
  // The stretches under the image give way to one at its top.
  std::vector<Span> next;
  next.reserve(page.skyline.size() + 2);
  for (const Span& span : page.skyline) {
    const int end = span.x + span.width;
    if (end <= bestX || span.x >= bestX + w) {
      next.push_back(span);
      continue;
    }
    if (span.x < bestX) next.push_back({span.x, span.y, bestX - span.x});
    // Holds only for the first stretch under the image, so the new stretch is added once however
    // many it covers.
    if (span.x <= bestX) next.push_back({bestX, bestY + h, w});
    // What sticks out on the right keeps its old height: in the example above, {164, 0, 1884} is
    // left.
    if (end > bestX + w) next.push_back({bestX + w, span.y, end - bestX - w});
  }
  // Neighbours at the same height become one stretch.
  page.skyline.clear();
  for (const Span& span : next) {
    if (!page.skyline.empty() && page.skyline.back().y == span.y) {
      page.skyline.back().width += span.width;
    } else {
      page.skyline.push_back(span);
    }
  }
  page.usedHeight = std::max(page.usedHeight, bestY + h);
  page.usedWidth = std::max(page.usedWidth, bestX + w);
  outX = bestX;
  outY = bestY;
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
  // Includes the padding rows just filled, so the corners get the image's corner pixels. With x =
  // 2, w = 60 and padding 2, columns 0 and 1 repeat column 2, and columns 62 and 63 repeat column
  // 61.
  for (int row = y - padding; row < y + h + padding; ++row) {
    Rgba8* line = page.Pixels() + static_cast<std::size_t>(row) * page.Width();
    for (int p = 1; p <= padding; ++p) {
      line[x - p] = line[x];
      line[x + w - 1 + p] = line[x + w - 1];
    }
  }
  // Blit marked the page before these direct writes, so it has to be marked again.
  page.MarkChanged();
}

}  // namespace engine
