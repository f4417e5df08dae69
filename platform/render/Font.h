#pragma once
// Text drawing data: a TrueType font baked once per pixel size into a one-channel glyph atlas
// (Latin-1: every letter of the interface's languages, é ü ç ã ñ and the no-break space among
// them; other code points draw as '?'), and the line layout that turns a string into glyph
// quads inside a rectangle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/UiTypes.h"

/// One glyph quad in target pixels (y up) with its atlas coordinates.
struct GlyphQuad {
  float x0, y0, x1, y1;  // lower left, upper right
  float s0, t0, s1, t1;  // atlas coordinates of the same corners
};

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;
  /// Bakes the font at `pixelHeight`; false with an error line when the data is no font.
  bool Bake(const std::vector<uint8_t>& ttf, int pixelHeight);
  enum class BakeState { Partial, Done, Failed };
  /// Bakes in pieces: each call goes up to `steps` further and takes off what it did (a glyph
  /// is a step, the texture's upload the last), so a long bake can be spread over frames. `ttf`
  /// must stay the same bytes from the first call to Done. Laying out waits for Done.
  BakeState BakeSome(const std::vector<uint8_t>& ttf, int pixelHeight, int& steps);
  /// Packs the glyphs as Bake does but makes no texture: enough to lay text out and measure it,
  /// without a GL context.
  bool Pack(const std::vector<uint8_t>& ttf, int pixelHeight);
  /// Lays out `text` (UTF-8, '\n' breaks lines) in `rect` by `alignment`.
  std::vector<GlyphQuad> Layout(const std::string& text, Rect rect, TextAnchor alignment) const;
  /// Width in pixels of one line of text.
  float LineWidth(const std::u32string& line) const;
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  uint32_t texture() const { return texture_; }

 private:
  struct Packed;
  struct Baking;
  bool Begin(const std::vector<uint8_t>& ttf, int pixelHeight);
  void Render(int count);
  std::unique_ptr<Packed> packed_;
  std::unique_ptr<Baking> baking_;
  uint32_t texture_ = 0;
  int atlasSize_ = 0;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

/// UTF-8 to code points; bad bytes read as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
