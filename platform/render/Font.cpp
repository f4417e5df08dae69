/*
 * Turns TrueType bytes into a square one-channel glyph atlas and lays text out as quads that
 * sample it. Begin finds an atlas size that holds the glyphs, Render draws them in order into
 * memory, and BakeSome uploads the finished pixels as a texture; Bake and Pack drive the same
 * steps in one go. The glyph table those steps fill outlives the working state, and Layout reads
 * it after the bake.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/GlCommon.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"

namespace {
constexpr int kFirst = 32, kCount = 224;  // U+0020..U+00FF
}

struct FontAtlas::Packed {
  stbtt_packedchar chars[kCount];
};

// An atlas being baked: packed, its glyphs rendered a few at a time into `pixels`.
struct FontAtlas::Baking {
  // Points into the caller's font bytes rather than copying them, so they must outlive the bake.
  stbtt_fontinfo info;
  stbtt_pack_context pc;
  stbtt_pack_range range{};
  stbrp_rect rects[kCount];
  std::vector<uint8_t> pixels;
  int next = 0;  // the first glyph not rendered yet
};

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

// 224 glyphs plus the upload make 225 steps, so one call never ends as Partial.
bool FontAtlas::Bake(const std::vector<uint8_t>& ttf, int pixelHeight) {
  int all = kCount + 1;
  return BakeSome(ttf, pixelHeight, all) == BakeState::Done;
}

FontAtlas::BakeState FontAtlas::BakeSome(const std::vector<uint8_t>& ttf, int pixelHeight, int& steps) {
  if (texture_) return BakeState::Done;
  // A bake under way ignores a changed `pixelHeight`; after a failure nothing is kept and the next
  // call begins again.
  if (!baking_ && !Begin(ttf, pixelHeight)) return BakeState::Failed;
  // The glyphs, then the texture's upload, each a step.
  if (const int glyphs = std::min(steps, kCount - baking_->next); glyphs > 0) {
    Render(glyphs);
    steps -= glyphs;
  }
  // With 100 steps a call, the third renders the last 24 glyphs, uploads for one more step and
  // hands back 75.
  if (baking_->next < kCount || steps <= 0) return BakeState::Partial;
  --steps;
  const int size = atlasSize_;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, baking_->pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  baking_.reset();
  return BakeState::Done;
}

bool FontAtlas::Pack(const std::vector<uint8_t>& ttf, int pixelHeight) {
  if (!Begin(ttf, pixelHeight)) return false;
  // Rendering is needed even without a texture: it is what fills in the advances and offsets that
  // Layout reads.
  Render(kCount);
  baking_.reset();
  return true;
}

bool FontAtlas::Begin(const std::vector<uint8_t>& ttf, int pixelHeight) {
  auto b = std::make_unique<Baking>();
  if (ttf.empty() || !stbtt_InitFont(&b->info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    Log::Error("GlRenderer: the font data is not a TrueType font");
    return false;
  }
  packed_ = std::make_unique<Packed>();
  // Square atlas big enough for 224 glyphs of the pixel size, grown if packing still fails. A
  // glyph's box is about half a square of the size: a bigger first guess made large sizes'
  // atlases four times what they hold, a large bake and upload behind the loading screen.
  int size = 128;
  // At 32 pixels the estimate is about 103,000 pixels: 256 squared is too small, so packing starts
  // at 512.
  while (size < 4096 && float(size) * float(size) < float(kCount) * float(pixelHeight) * float(pixelHeight) * 0.45f)
    size *= 2;
  for (;; size *= 2) {
    b->pixels.assign(size_t(size) * size_t(size), 0);
    // One pixel of padding keeps linear filtering from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&b->pc, b->pixels.data(), size, size, 0, 1, nullptr)) return false;
    b->range = {};
    b->range.font_size = float(pixelHeight);
    b->range.first_unicode_codepoint_in_range = kFirst;
    b->range.num_chars = kCount;
    b->range.chardata_for_range = packed_->chars;
    const int n = stbtt_PackFontRangesGatherRects(&b->pc, &b->info, &b->range, 1, b->rects);
    stbtt_PackFontRangesPackRects(&b->pc, b->rects, n);
    stbtt_PackEnd(&b->pc);
    bool packed = n == kCount;
    for (int k = 0; k < n; ++k) packed = packed && b->rects[k].was_packed;
    if (packed) break;
    if (size >= 4096) {
      Log::Error("GlRenderer: the font does not fit an atlas at size " + std::to_string(pixelHeight));
      return false;
    }
  }
  atlasSize_ = size;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&b->info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&b->info, float(pixelHeight));
  // The scale makes ascent minus descent equal `pixelHeight`, so a line is that high plus the
  // font's scaled gap.
  ascent_ = float(ascent) * scale;
  descent_ = float(descent) * scale;
  lineGap_ = float(gap) * scale;
  // Moving the pointer leaves the pixel buffer in place, so the pack context's pointer to it stays
  // valid for Render.
  baking_ = std::move(b);
  return true;
}

void FontAtlas::Render(int count) {
  Baking& b = *baking_;
  // The packed range's next glyphs as a range of their own: stb renders a range's rectangles in order.
  stbtt_pack_range part = b.range;
  // With 100 glyphs done, the part starts at code point 132, and the table and rectangles shift by
  // the same 100.
  part.first_unicode_codepoint_in_range = kFirst + b.next;
  part.num_chars = count;
  part.chardata_for_range = packed_->chars + b.next;
  stbtt_PackFontRangesRenderIntoRects(&b.pc, &b.info, &part, 1, b.rects + b.next);
  b.next += count;
}

namespace {
// é (233) gives slot 201; € lies outside the range and gives 31, the slot of '?'.
int Slot(char32_t c) {
  int i = int(c) - kFirst;
  return i >= 0 && i < kCount ? i : int('?') - kFirst;
}
}  // namespace

// Needs a packed atlas; Layout checks that before calling.
float FontAtlas::LineWidth(const std::u32string& line) const {
  float w = 0;
  for (char32_t c : line) w += packed_->chars[Slot(c)].xadvance;
  return w;
}

std::vector<GlyphQuad> FontAtlas::Layout(const std::string& text, Rect rect, TextAnchor alignment) const {
  std::vector<GlyphQuad> out;
  if (!packed_) return out;
  std::vector<std::u32string> lines(1);
  for (char32_t c : DecodeUtf8(text)) {
    if (c == U'\n') lines.emplace_back();
    else if (c != U'\r') lines.back() += c;
  }
  const float blockH = lineHeight() * float(lines.size());
  // In a rectangle from 0 to 100, a 40 pixel block aligned at 0.5 gets its top at 70 and its
  // bottom at 30.
  const float top = rect.y + rect.height - AnchorAlignY(alignment) * (rect.height - blockH);
  for (size_t l = 0; l < lines.size(); ++l) {
    const float baseline = std::round(top - ascent_ - lineHeight() * float(l));
    float x = std::round(rect.x + AnchorAlignX(alignment) * (rect.width - LineWidth(lines[l])));
    float y = 0;  // stb measures down from the baseline
    for (char32_t c : lines[l]) {
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(packed_->chars, atlasSize_, atlasSize_, Slot(c), &x, &y, &q, 1);
      // Skipped only after the call above, which has already moved `x` past the space.
      if (c == U' ') continue;
      // Flips y: with the baseline at 50, stb's -12 to 3 becomes 47 to 62, and the t coordinates
      // swap to match.
      out.push_back({q.x0, baseline - q.y1, q.x1, baseline - q.y0, q.s0, q.t1, q.s1, q.t0});
    }
  }
  return out;
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = uint8_t(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: for é (C3 A9), 3 shifted by 6 plus 41 gives 233.
    char32_t c = extra == 0 ? b : char32_t(b & (0x3F >> extra));
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      if (i + size_t(k) >= text.size() || (uint8_t(text[i + size_t(k)]) & 0xC0) != 0x80) {
        bad = true;
        break;
      }
      c = (c << 6) | (uint8_t(text[i + size_t(k)]) & 0x3F);
    }
    if (bad) {
      out += U'\uFFFD';
      // Steps over the lead byte alone, so a valid character right after a cut-off sequence is
      // still decoded.
      ++i;
      continue;
    }
    out += c;
    i += size_t(extra) + 1;
  }
  return out;
}
