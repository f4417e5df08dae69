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

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::Bake(const std::vector<uint8_t>& ttf, int pixelHeight) {
  std::vector<uint8_t> pixels;
  if (!PackPixels(ttf, pixelHeight, pixels)) return false;
  const int size = atlasSize_;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

bool FontAtlas::Pack(const std::vector<uint8_t>& ttf, int pixelHeight) {
  std::vector<uint8_t> pixels;
  return PackPixels(ttf, pixelHeight, pixels);
}

bool FontAtlas::PackPixels(const std::vector<uint8_t>& ttf, int pixelHeight, std::vector<uint8_t>& pixels) {
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    Log::Error("GlRenderer: the font data is not a TrueType font");
    return false;
  }
  packed_ = std::make_unique<Packed>();
  // Square atlas big enough for 224 cells of the pixel size, grown if packing still fails.
  int size = 128;
  while (size < 4096 && float(size) * float(size) < float(kCount) * float(pixelHeight) * float(pixelHeight) * 0.9f)
    size *= 2;
  for (;; size *= 2) {
    pixels.assign(size_t(size) * size_t(size), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, pixels.data(), size, size, 0, 1, nullptr)) return false;
    int ok = stbtt_PackFontRange(&pc, ttf.data(), 0, float(pixelHeight), kFirst, kCount, packed_->chars);
    stbtt_PackEnd(&pc);
    if (ok) break;
    if (size >= 4096) {
      Log::Error("GlRenderer: the font does not fit an atlas at size " + std::to_string(pixelHeight));
      return false;
    }
  }
  atlasSize_ = size;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, float(pixelHeight));
  ascent_ = float(ascent) * scale;
  descent_ = float(descent) * scale;
  lineGap_ = float(gap) * scale;
  return true;
}

namespace {
int Slot(char32_t c) {
  int i = int(c) - kFirst;
  return i >= 0 && i < kCount ? i : int('?') - kFirst;
}
}  // namespace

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
  const float top = rect.y + rect.height - AnchorAlignY(alignment) * (rect.height - blockH);
  for (size_t l = 0; l < lines.size(); ++l) {
    const float baseline = std::round(top - ascent_ - lineHeight() * float(l));
    float x = std::round(rect.x + AnchorAlignX(alignment) * (rect.width - LineWidth(lines[l])));
    float y = 0;  // stb measures down from the baseline
    for (char32_t c : lines[l]) {
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(packed_->chars, atlasSize_, atlasSize_, Slot(c), &x, &y, &q, 1);
      if (c == U' ') continue;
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
      ++i;
      continue;
    }
    out += c;
    i += size_t(extra) + 1;
  }
  return out;
}
