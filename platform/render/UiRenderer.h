#pragma once
// Draws the interface over the scene, in the target's pixels (origin bottom left), in the
// event system's draw order. Every element is one quad (text: one quad per glyph) through a
// single program: the texture (sprite picture, glyph atlas or plain white), the tint, the
// fill test of filled images (the same rule as Image::FillCovers, done per fragment) and the
// gradient shaders' colour ramps. Scroll views clip what lies inside their viewport with the
// scissor box.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/UiTypes.h"

class Engine;
class Graphic;
class Image;
class Text;
class Material;
class Sprite;
class FontAtlas;

namespace gl {
class ProgramCache;
}

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Builds the program and buffers; false with an error line on failure.
  bool Init(bool gles, gl::ProgramCache* cache = nullptr);
  /// Asks for Init's programs' compiles ahead (gl::StartProgram).
  static void StartProgramCompiles(bool gles);
  /// Draws every canvas of `engine` into the bound framebuffer of `w` x `h` pixels.
  void Draw(Engine& engine, int w, int h);

  /// Flat quads for other passes (particle billboards): Begin, any number of quads, End,
  /// which draws them all at once, in the order given.
  void Begin(int w, int h);
  void DrawSolid(const std::array<Vector2, 4>& corners, Color color);
  /// The picture (an image file under the content folder, "" for none) that the quads from now
  /// on show, corner to corner, tinted by their colour.
  void SetQuadTexture(const std::string& file);
  void End();

  /// At most `count` new font sizes baked in each Draw from now on (negative: no limit); a text
  /// whose size must wait is left out of that frame. For frames behind a loading screen, so the
  /// bakes of the first one are spread over several short tasks.
  void LimitFontBakes(int count) { bakeLimit_ = count; }
  /// With the bakes limited, at most `steps` glyphs (and atlas uploads) baked in each Draw
  /// (negative: whole sizes); a size baked in part is finished by later Draws, and its texts
  /// are left out until then.
  void LimitFontBakeSteps(int steps) { bakeSteps_ = steps; }
  /// Whether the last Draw left a text out for want of its font size.
  bool textsWaiting() const { return textsWaiting_; }
  /// Quads drawn by the last Draw (for the benchmark's report).
  int quadsDrawn() const { return quads_; }
  /// Draw calls since the start.
  long drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    float x, y, u, v, s, t;
    float r = 1, g = 1, b = 1, a = 1;
  };
  void DrawImage(const Image& image, const std::array<int, 4>* clip);
  void DrawText(const Text& text, const std::array<int, 4>* clip);
  void SetClip(const std::array<int, 4>* clip);
  void SetMaterial(const Material* material, Color& tint);
  void Submit(const std::vector<Vertex>& vertices);
  // The full program's uniforms, kept so a draw can take the plain program instead.
  void SetFill(int fill);
  void SetGradient(int kind);
  void SetMode(int mode);
  void SetColor(float r, float g, float b, float a);
  void Use(uint32_t program);
  void BindTexture(uint32_t texture);
  uint32_t TextureFor(const Sprite* sprite);
  uint32_t TextureFor(const std::string& file);
  void FlushSolids();
  const FontAtlas* FontFor(const std::string& name, int pixelHeight);
  /// The bytes of a family's font file, read at its first use; nullptr when it has none.
  const std::vector<uint8_t>* FontBytes(const std::string& family);
  /// Bakes a part of the size within the Draw's steps left; true once it is baked.
  bool BakeSomeOf(const std::string& name, int pixelHeight);
  bool FontBaked(const std::string& name, int pixelHeight) const;

  uint32_t program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
  int uScreen_ = -1, uColor_ = -1, uMode_ = -1, uFill_ = -1, uFillAmount_ = -1, uFillOrigin_ = -1;
  int uClockwise_ = -1, uRadialCentre_ = -1, uStartDeg_ = -1, uSpanDeg_ = -1, uGradient_ = -1;
  int uColors_ = -1, uColorAnchors_ = -1, uAlphas_ = -1, uAlphaAnchors_ = -1, uColorCount_ = -1, uAlphaCount_ = -1;
  int width_ = 0, height_ = 0, quads_ = 0;
  int bakeLimit_ = -1, bakesThisDraw_ = 0, bakeSteps_ = -1, bakeStepsLeft_ = 0;
  bool textsWaiting_ = false;
  long drawCalls_ = 0;
  uint32_t plain_ = 0;
  int pScreen_ = -1, pColor_ = -1, pMode_ = -1;
  int fill_ = -1, gradient_ = 0, mode_ = 0;
  std::array<float, 4> color_{1, 1, 1, 1};
  // What the GL holds, so unchanged state is not sent again; forgotten at Begin, since other
  // passes bind their own programs and textures in between.
  struct Sent {
    int fill = -2, gradient = -1, mode = -1;
    std::array<float, 4> color{-1, -1, -1, -1};
  };
  Sent sentFull_, sentPlain_;
  uint32_t current_ = 0, boundTexture_ = 0;
  bool scissor_ = false;
  std::array<int, 4> scissorBox_{-1, -1, -1, -1};
  std::map<std::string, uint32_t> textures_;  // content path -> texture (0: could not load)
  std::map<std::string, std::vector<uint8_t>> fontFiles_;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontAtlas>> fonts_;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontAtlas>> baking_;  // baked in part
  std::vector<Vertex> scratch_;
  std::vector<Vertex> solids_;  // DrawSolid quads waiting for End
  uint32_t solidsTexture_ = 0;  // what they show; 0 for plain white
  struct TextRun {
    std::string text;
    Rect rect;
    TextAnchor alignment{};
    const FontAtlas* font = nullptr;
    std::vector<Vertex> vertices;
    bool used = false;
  };
  std::unordered_map<const Text*, TextRun> textRuns_;  // the last layout of each text drawn
};
