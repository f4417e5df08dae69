/*
 * Draws the interface as textured triangles in target pixels, y upwards. Draw puts the graphics in
 * order, works out the scroll view clip of each and hands it to the image or the text path; both
 * note their state in members and pass vertices to Submit, which picks one of two programs and
 * sends the uniforms that differ from what that program last received. Solid quads take another
 * path: they are queued and leave in one draw when their picture changes or at End. The members
 * that mirror GL state hold between Begin and End, so Init comes first, then Begin, the drawing
 * and End.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Font.h"
#include "platform/render/GlCommon.h"
#include "platform/render/UiShaders.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
using Clip = std::array<int, 4>;  // x, y, width, height in target pixels

// Goes depth first with a parent's graphics ahead of its children's, so children are painted over
// their parent. An inactive object cuts off its whole subtree; whether a single graphic is enabled
// is checked later, in Draw.
void Collect(const SceneObject& object, std::vector<Graphic*>& out) {
  if (!object.activeInHierarchy()) return;
  for (Graphic* g : object.GetComponents<Graphic>()) out.push_back(g);
  for (Transform* child : object.transform().children()) Collect(child->sceneObject(), out);
}

// The event system's order when there is one; the same walk otherwise, so a canvas shows
// before anything can be pressed on it.
std::vector<Graphic*> DrawOrder(Engine& engine) {
  if (EventSystem* es = engine.FindFirstObjectOfType<EventSystem>()) return es->GraphicsInDrawOrder();
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>())
    if (c->isRootCanvas() && c->isActiveAndEnabled()) roots.push_back(c);
  // The sort is stable so that canvases of equal sortingOrder keep the order they were found in,
  // rather than changing places.
  std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic*> out;
  for (Canvas* c : roots) Collect(c->sceneObject(), out);
  return out;
}

Clip PixelBox(const Rect& r) {
  int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
  int x1 = int(std::ceil(r.x + r.width)), y1 = int(std::ceil(r.y + r.height));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Boxes that do not meet give a size of 0, never a negative one, which glScissor rejects: x 0 to
// 10 against x 20 to 25 gives width 0. Draw skips graphics with such a clip.
Clip Intersect(const Clip& a, const Clip& b) {
  int x0 = std::max(a[0], b[0]), y0 = std::max(a[1], b[1]);
  int x1 = std::min(a[0] + a[2], b[0] + b[2]), y1 = std::min(a[1] + a[3], b[1] + b[3]);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The centre is a fraction of the rectangle, (0, 0) being its lower left corner. Angles are in
// degrees with 0 to the right and 90 up.
struct Radial {
  float cx, cy, startDeg, spanDeg;
};
// Where a radial fill turns and starts; mirrors the rule of Image::FillCovers.
Radial RadialFor(FillMethod method, int origin, bool clockwise) {
  // Wraps origins outside 0 to 3, negative ones too: -1 % 4 is -1 in C++, and adding 4 makes it 3.
  origin = ((origin % 4) + 4) % 4;
  const float turn = clockwise ? 1.0f : -1.0f;
  if (method == FillMethod::Radial90) {
    static constexpr float kCorner[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float kMid[4] = {45, -45, -135, 135};
    // The middle angle points from the corner into the rectangle, and the sweep starts 45 degrees
    // to one side of it. For the lower left corner that is 90 (straight up) when clockwise and 0
    // (to the right) otherwise.
    return {kCorner[origin][0], kCorner[origin][1], kMid[origin] + 45 * turn, 90};
  }
  static constexpr float kEdge[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
  static constexpr float kInward[4] = {90, 0, -90, 180};
  // The same rule with a half turn: from the middle of the lower edge, inward is 90, so the sweep
  // starts at 180 when clockwise and at 0 otherwise.
  if (method == FillMethod::Radial180) return {kEdge[origin][0], kEdge[origin][1], kInward[origin] + 90 * turn, 180};
  // A full turn starts at the same angle in both directions, opposite to inward: origin 0 gives
  // 270, straight down from the centre.
  return {0.5f, 0.5f, kInward[origin] + 180, 360};
}

// Sets kind even when the answer is no (to 0); the number goes to the shader as uGradient.
bool IsGradient(const std::string& name, int& kind) {
  kind = name == Shader::kLinearAlphaGradient   ? 1
         : name == Shader::kLinearGradient      ? 2
         : name == Shader::kRadialAlphaGradient ? 3
                                                : 0;
  return kind != 0;
}

// Up to 16 anchors; missing or unusable ones spread evenly (a single key sits at 0).
std::vector<float> Anchors(std::vector<float> given, size_t n) {
  // NaN marks the places that were not given, and the resize also cuts surplus ones. A gap is
  // filled from its own index, not from its neighbours: a lone 0.2 for three keys becomes 0.2,
  // 0.5, 1.
  given.resize(n, std::nanf(""));
  for (size_t k = 0; k < n; ++k)
    if (!std::isfinite(given[k])) given[k] = n > 1 ? float(k) / float(n - 1) : 0.0f;
  return given;
}
}  // namespace

UiRenderer::UiRenderer() = default;

// The GL context that made these objects must still be current here. A texture name of 0 in
// textures_ is a picture that failed to load, so there is nothing to delete.
UiRenderer::~UiRenderer() {
  fonts_.clear();
  baking_.clear();
  for (auto& [path, tex] : textures_)
    if (tex) glDeleteTextures(1, &tex);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
  if (plain_) glDeleteProgram(plain_);
}

namespace {
// The order is that of the floats in a vertex, and Init feeds attribute slots 0 to 3 by position
// in it.
constexpr std::initializer_list<const char*> kAttributes = {"aPos", "aUv", "aTex", "aColor"};
}  // namespace

// Names the same two shader pairs and attributes that Init builds, so a change to one list belongs
// in the other.
void UiRenderer::StartProgramCompiles(bool gles) {
  for (const char* fragment : {ui_shaders::kFragment, ui_shaders::kPlainFragment})
    gl::StartProgram(gles, ui_shaders::kVertex, fragment, kAttributes);
}

bool UiRenderer::Init(bool gles, gl::ProgramCache* cache) {
  if (program_) return true;
  program_ = gl::BuildProgram(gles, ui_shaders::kVertex, ui_shaders::kFragment, kAttributes, "interface", cache);
  if (!program_) return false;
  auto at = [this](const char* n) { return glGetUniformLocation(program_, n); };
  // Uniform locations belong to one linked program, which is why the plain program has its own set
  // below.
  uScreen_ = at("uScreen"), uColor_ = at("uColor"), uMode_ = at("uMode"), uFill_ = at("uFill");
  uFillAmount_ = at("uFillAmount"), uFillOrigin_ = at("uFillOrigin"), uClockwise_ = at("uClockwise");
  uRadialCentre_ = at("uRadialCentre"), uStartDeg_ = at("uStartDeg"), uSpanDeg_ = at("uSpanDeg");
  uGradient_ = at("uGradient"), uColors_ = at("uColors"), uColorAnchors_ = at("uColorAnchors");
  uAlphas_ = at("uAlphas"), uAlphaAnchors_ = at("uAlphaAnchors");
  uColorCount_ = at("uColorCount"), uAlphaCount_ = at("uAlphaCount");
  glUseProgram(program_);
  // glUniform writes to the program in use, so each sampler is set right after its glUseProgram.
  // Unit 0 is the one Begin activates.
  glUniform1i(at("uTex"), 0);
  plain_ = gl::BuildProgram(gles, ui_shaders::kVertex, ui_shaders::kPlainFragment, kAttributes, "interface", cache);
  if (!plain_) return false;
  pScreen_ = glGetUniformLocation(plain_, "uScreen"), pColor_ = glGetUniformLocation(plain_, "uColor");
  pMode_ = glGetUniformLocation(plain_, "uMode");
  glUseProgram(plain_);
  glUniform1i(glGetUniformLocation(plain_, "uTex"), 0);
  glUseProgram(program_);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A vertex is ten floats: slots 0 to 2 take two each at float offsets 0, 2 and 4, and slot 3
  // takes the four of the colour at offset 6.
  for (GLuint k = 0; k < 4; ++k) {
    glEnableVertexAttribArray(k);
    glVertexAttribPointer(k, k < 3 ? 2 : 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(size_t(k) * 2 * sizeof(float)));
  }
  glBindVertexArray(0);

  // One white texel stands in wherever there is no picture, so plain quads need no program of
  // their own.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void UiRenderer::Begin(int w, int h) {
  width_ = w;
  height_ = h;
  // Other code may have bound its own program and texture since the last End, so both records are
  // cleared and the first use binds afresh.
  current_ = 0;
  boundTexture_ = 0;
  sentFull_ = Sent{};
  sentPlain_ = Sent{};
  Use(program_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0.5 leaves
  // 0.75, where the colour factors would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_SCISSOR_TEST);
  scissor_ = false;
  // No clip box has a negative size, so the first clip of the frame differs from this and is sent.
  scissorBox_ = {-1, -1, -1, -1};
  // The screen size goes to both programs, since Submit may switch between them at any draw.
  glUniform2f(uScreen_, float(w), float(h));
  Use(plain_);
  glUniform2f(pScreen_, float(w), float(h));
  SetFill(-1);
  SetGradient(0);
  SetMode(0);
  quads_ = 0;
}

// Solids appear here and not at their DrawSolid call, so an image drawn in between ends up beneath
// them. Their colours sit in the vertices, hence the white uniform colour.
void UiRenderer::FlushSolids() {
  if (solids_.empty()) return;
  BindTexture(solidsTexture_ ? solidsTexture_ : white_);
  SetColor(1, 1, 1, 1);
  Submit(solids_);
  solids_.clear();
}

// Quads already queued belong to the previous picture, so they are drawn before it changes.
// Setting the same picture again keeps the batch together.
void UiRenderer::SetQuadTexture(const std::string& file) {
  const uint32_t texture = file.empty() ? 0 : TextureFor(file);
  if (texture == solidsTexture_) return;
  FlushSolids();
  solidsTexture_ = texture;
}

void UiRenderer::End() {
  // Must come before blending and the vertex array are switched off, as the queued quads need
  // both. The picture is then forgotten, so the next Begin starts with plain quads.
  FlushSolids();
  solidsTexture_ = 0;
  glDisable(GL_SCISSOR_TEST);
  scissor_ = false;
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void UiRenderer::DrawSolid(const std::array<Vector2, 4>& c, Color color) {
  // Kept for End: one draw for all of them, each quad with its colour in its corners.
  const float r = color.r, g = color.g, b = color.b, a = color.a;
  // The picture's corners on the quad's: a plain quad samples the white texture anywhere.
  const Vertex v[6] = {{c[0].x, c[0].y, 0, 0, 0, 0, r, g, b, a}, {c[1].x, c[1].y, 0, 1, 0, 1, r, g, b, a},
                       {c[2].x, c[2].y, 1, 1, 1, 1, r, g, b, a}, {c[0].x, c[0].y, 0, 0, 0, 0, r, g, b, a},
                       {c[2].x, c[2].y, 1, 1, 1, 1, r, g, b, a}, {c[3].x, c[3].y, 1, 0, 1, 0, r, g, b, a}};
  solids_.insert(solids_.end(), v, v + 6);
}

// The setters only note the state; Submit sends what the program drawing needs.
void UiRenderer::SetFill(int fill) { fill_ = fill; }

void UiRenderer::SetGradient(int kind) { gradient_ = kind; }

// Mode 1 is for glyphs and 0 for everything else.
void UiRenderer::SetMode(int mode) { mode_ = mode; }

void UiRenderer::SetColor(float r, float g, float b, float a) { color_ = {r, g, b, a}; }

// Code that sets a uniform directly calls this first, because glUniform acts on the current
// program. A bare glUseProgram between Begin and End would leave current_ stale.
void UiRenderer::Use(uint32_t program) {
  if (current_ == program) return;
  glUseProgram(program);
  current_ = program;
}

// Whoever binds a texture without this method must correct boundTexture_, as TextureFor does after
// a load and FontFor after a bake, or a needed bind would be skipped here.
void UiRenderer::BindTexture(uint32_t texture) {
  if (boundTexture_ == texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  boundTexture_ = texture;
}

void UiRenderer::Submit(const std::vector<Vertex>& v) {
  if (v.empty()) return;
  // Respecifying the whole buffer lets the driver hand out new storage instead of waiting for
  // earlier draws that still read the old one.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STREAM_DRAW);
  // Without a fill or a gradient the plain program draws the same pixels.
  const bool plain = fill_ < 0 && gradient_ == 0;
  // GL keeps uniform values per program, so each has its own record: a colour sent to one leaves
  // the other's as it was.
  Sent& sent = plain ? sentPlain_ : sentFull_;
  Use(plain ? plain_ : program_);
  if (sent.color != color_) {
    glUniform4f(plain ? pColor_ : uColor_, color_[0], color_[1], color_[2], color_[3]);
    sent.color = color_;
  }
  if (sent.mode != mode_) {
    glUniform1i(plain ? pMode_ : uMode_, mode_);
    sent.mode = mode_;
  }
  // The comparison also undoes old state: when a gradient image follows a filled one, the full
  // program still holds that fill and gets -1 here.
  if (!plain && sent.fill != fill_) {
    glUniform1i(uFill_, fill_);
    sent.fill = fill_;
  }
  if (!plain && sent.gradient != gradient_) {
    glUniform1i(uGradient_, gradient_);
    sent.gradient = gradient_;
  }
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
  ++drawCalls_;
  quads_ += int(v.size() / 6);
}

// Null means unclipped. The box is remembered while the test is off, as GL keeps it too, so coming
// back to the same box needs only the enable.
void UiRenderer::SetClip(const Clip* clip) {
  if (!clip) {
    if (scissor_) glDisable(GL_SCISSOR_TEST);
    scissor_ = false;
    return;
  }
  if (!scissor_) glEnable(GL_SCISSOR_TEST);
  scissor_ = true;
  if (scissorBox_ != *clip) glScissor((*clip)[0], (*clip)[1], (*clip)[2], (*clip)[3]);
  scissorBox_ = *clip;
}

void UiRenderer::Draw(Engine& engine, int w, int h) {
  // The baking budgets start afresh with each Draw, and the flag is cleared even when nothing gets
  // drawn.
  bakesThisDraw_ = 0;
  bakeStepsLeft_ = bakeSteps_;
  textsWaiting_ = false;
  if (!program_) return;
  std::vector<Graphic*> graphics = DrawOrder(engine);
  if (graphics.empty()) return;
  // Viewport objects of the scroll views and the pixels they let through.
  std::vector<std::pair<const SceneObject*, Clip>> viewports;
  for (ScrollRect* s : engine.FindObjectsOfType<ScrollRect>()) {
    if (!s->isActiveAndEnabled()) continue;
    // A scroll view without a viewport clips to its own rectangle.
    const RectTransform* view = s->viewport ? s->viewport.Get() : s->GetComponent<RectTransform>();
    if (view) viewports.emplace_back(&view->sceneObject(), PixelBox(view->GetWorldRect()));
  }
  Begin(w, h);
  for (Graphic* g : graphics) {
    if (!g->isActiveAndEnabled() || !g->rectTransform()) continue;
    std::optional<Clip> clip;
    // Starts at the parent, so a graphic on the viewport object itself is not cut by it. Nested
    // scroll views narrow the clip to what all of them show.
    for (const Transform* t = g->transform().parent(); t; t = t->parent())
      for (const auto& [object, box] : viewports)
        if (object == &t->sceneObject()) clip = clip ? Intersect(*clip, box) : box;
    if (clip && ((*clip)[2] == 0 || (*clip)[3] == 0)) continue;
    if (auto* image = dynamic_cast<Image*>(g)) DrawImage(*image, clip ? &*clip : nullptr);
    else if (auto* text = dynamic_cast<Text*>(g)) DrawText(*text, clip ? &*clip : nullptr);
  }
  End();
  // Texts not drawn this time (hidden or gone) give their layout up.
  for (auto it = textRuns_.begin(); it != textRuns_.end();) {
    // Reads the mark and clears it for the next Draw in one step. The key is just an address here,
    // perhaps of a destroyed Text, and is not followed.
    if (!std::exchange(it->second.used, false)) it = textRuns_.erase(it);
    else ++it;
  }
}

// Notes the gradient for the next Submit and multiplies the material's _Color into the tint, so it
// runs before the tint is used.
void UiRenderer::SetMaterial(const Material* m, Color& tint) {
  int kind = 0;
  const Shader* shader = m ? m->shader() : nullptr;
  if (!shader || !IsGradient(shader->shaderName(), kind)) {
    SetGradient(0);
    if (m && m->HasProperty("_Color")) tint = tint * m->GetColor("_Color");
    return;
  }
  std::vector<Color> colors = m->GetColorArray("_Colors");
  std::vector<float> alphas = m->GetFloatArray("_Alphas");
  auto count = [](int declared, size_t have) {
    // A declared count of 0 or less means all there are; one above the array's length is cut to
    // it, so 20 declared with 3 present gives 3.
    size_t n = declared > 0 ? std::min(size_t(declared), have) : have;
    return std::min<size_t>(n, 16);
  };
  size_t nc = count(m->GetInt("_ColorCount"), colors.size()), na = count(m->GetInt("_AlphaCount"), alphas.size());
  std::vector<float> colorAnchors = Anchors(m->GetFloatArray("_ColorAnchors"), nc);
  std::vector<float> alphaAnchors = Anchors(m->GetFloatArray("_AlphaAnchors"), na);
  SetGradient(kind);
  // The plain program may be current, and it has no gradient uniforms. With gradient_ set, Submit
  // stays on this one.
  Use(program_);
  glUniform1i(uColorCount_, GLint(nc));
  glUniform1i(uAlphaCount_, GLint(na));
  if (nc) {
    // Relies on Color being four floats in a row: r, g, b, a.
    glUniform4fv(uColors_, GLsizei(nc), &colors[0].r);
    glUniform1fv(uColorAnchors_, GLsizei(nc), colorAnchors.data());
  }
  if (na) {
    glUniform1fv(uAlphas_, GLsizei(na), alphas.data());
    glUniform1fv(uAlphaAnchors_, GLsizei(na), alphaAnchors.data());
  }
  if (m->HasProperty("_Color")) tint = tint * m->GetColor("_Color");
}

void UiRenderer::DrawImage(const Image& image, const Clip* clip) {
  const Sprite* sprite = image.sprite.Get();
  Color tint = image.color;
  if (sprite) tint = tint * sprite->color;
  SetMaterial(image.material.Get(), tint);
  if (tint.a <= 0) return;
  std::array<Vector2, 4> c = image.rectTransform()->GetWorldCorners();  // LL, UL, UR, LR
  // preserveAspect: the largest centred part of the rectangle with the sprite's shape.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (image.preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
    float w = (c[3] - c[0]).Magnitude(), h = (c[1] - c[0]).Magnitude();
    if (w > 0 && h > 0) {
      // A 100 by 50 sprite (want 2) in a 400 by 100 rectangle (have 4) takes u from 0.25 to 0.75,
      // which is 200 by 100.
      float want = sprite->size.x / sprite->size.y, have = w / h;
      if (have > want) u0 = 0.5f - want / have / 2, u1 = 1 - u0;
      else v0 = 0.5f - have / want / 2, v1 = 1 - v0;
    }
  }
  // Steps along the rectangle's own edges, so a rotated one keeps its shape.
  auto at = [&](float u, float v) { return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v; };
  const Vector2 p00 = at(u0, v0), p01 = at(u0, v1), p11 = at(u1, v1), p10 = at(u1, v0);
  // Pictures load top row first: texture t runs down the image.
  scratch_ = {{p00.x, p00.y, 0, 0, 0, 1}, {p01.x, p01.y, 0, 1, 0, 0}, {p11.x, p11.y, 1, 1, 1, 0},
              {p00.x, p00.y, 0, 0, 0, 1}, {p11.x, p11.y, 1, 1, 1, 0}, {p10.x, p10.y, 1, 0, 1, 1}};
  if (image.type == ImageType::Filled) {
    // The three radial methods share fill 2 and differ only in the centre, start and span that
    // RadialFor gives.
    int fill = image.fillMethod == FillMethod::Horizontal ? 0 : image.fillMethod == FillMethod::Vertical ? 1 : 2;
    Radial r = RadialFor(image.fillMethod, image.fillOrigin, image.fillClockwise);
    SetFill(fill);
    Use(program_);
    glUniform1f(uFillAmount_, image.fillAmount());
    glUniform1i(uFillOrigin_, image.fillOrigin);
    glUniform1i(uClockwise_, image.fillClockwise ? 1 : 0);
    glUniform2f(uRadialCentre_, r.cx, r.cy);
    glUniform1f(uStartDeg_, r.startDeg);
    glUniform1f(uSpanDeg_, r.spanDeg);
  }
  SetClip(clip);
  BindTexture(TextureFor(sprite));
  SetColor(tint.r, tint.g, tint.b, tint.a);
  Submit(scratch_);
  // Without this reset the next unfilled image would be drawn as filled and by the heavier
  // program.
  SetFill(-1);
  SetGradient(0);
}

void UiRenderer::DrawText(const Text& text, const Clip* clip) {
  if (text.text.empty() || text.color.a <= 0) return;
  const RectTransform* rt = text.rectTransform();
  const Canvas* canvas = rt->rootCanvas();
  const float scale = canvas ? canvas->scaleFactorNow() : 1.0f;
  // The font is baked at its size on screen: size 24 at scale 1.5 is 36 pixels. The clamp keeps
  // odd sizes bakeable.
  const int px = std::clamp(int(std::lround(float(text.fontSize) * scale)), 1, 512);
  // A negative bakeLimit_ means no budget: FontFor then bakes the whole atlas on the spot.
  // Otherwise a text whose atlas is not ready is left out of this Draw and textsWaiting_ reports
  // it.
  if (bakeLimit_ >= 0 && !FontBaked(text.font, px)) {
    if (bakesThisDraw_ >= bakeLimit_ || (bakeSteps_ >= 0 && bakeStepsLeft_ <= 0)) {
      textsWaiting_ = true;
      return;
    }
    ++bakesThisDraw_;
    // An unfinished atlas stays in baking_, so a later Draw carries on from there.
    if (bakeSteps_ >= 0 && !BakeSomeOf(text.font, px)) {
      textsWaiting_ = true;
      return;
    }
  }
  const FontAtlas* font = FontFor(text.font, px);
  if (!font) return;
  Color tint = text.color;
  SetMaterial(text.material.Get(), tint);
  // Laid out again only when the string, the rectangle, the alignment or the font changed.
  const Rect rect = rt->GetWorldRect();
  TextRun& run = textRuns_[&text];
  run.used = true;
  // Atlases are kept for the renderer's life, so the pointer identifies both family and size.
  // Colour is not compared because it travels as a uniform: a fading text keeps its layout.
  if (run.font != font || run.text != text.text || run.alignment != text.alignment || run.rect.x != rect.x ||
      run.rect.y != rect.y || run.rect.width != rect.width || run.rect.height != rect.height) {
    run.font = font;
    run.text = text.text;
    run.alignment = text.alignment;
    run.rect = rect;
    run.vertices.clear();
    for (const GlyphQuad& q : font->Layout(text.text, rect, text.alignment)) {
      const Vertex v[6] = {{q.x0, q.y0, 0, 0, q.s0, q.t0}, {q.x0, q.y1, 0, 1, q.s0, q.t1},
                           {q.x1, q.y1, 1, 1, q.s1, q.t1}, {q.x0, q.y0, 0, 0, q.s0, q.t0},
                           {q.x1, q.y1, 1, 1, q.s1, q.t1}, {q.x1, q.y0, 1, 0, q.s1, q.t0}};
      run.vertices.insert(run.vertices.end(), v, v + 6);
    }
  }
  SetClip(clip);
  SetMode(1);
  BindTexture(font->texture());
  if (text.outlineColor.a > 0 && text.outlineWidth > 0) {
    // Eight shifted copies under the glyphs make the ring.
    const float w = text.outlineWidth * scale;
    const Color ring = text.outlineColor;
    // The ring fades with the text: an outline alpha of 0.5 under a tint alpha of 0.5 gives 0.25.
    SetColor(ring.r, ring.g, ring.b, ring.a * tint.a);
    // The diagonals are scaled to length 1, so a width of 2 moves them 1.414 along each axis and
    // the ring is equally thick all round.
    static constexpr float kDirections[8][2] = {{1, 0},
                                                {-1, 0},
                                                {0, 1},
                                                {0, -1},
                                                {0.7071f, 0.7071f},
                                                {-0.7071f, 0.7071f},
                                                {0.7071f, -0.7071f},
                                                {-0.7071f, -0.7071f}};
    for (const auto& d : kDirections) {
      // Each copy starts from the stored layout, so shifts do not add up and the cached vertices
      // stay unshifted.
      scratch_ = run.vertices;
      for (Vertex& v : scratch_) {
        v.x += d[0] * w;
        v.y += d[1] * w;
      }
      Submit(scratch_);
    }
  }
  SetColor(tint.r, tint.g, tint.b, tint.a);
  Submit(run.vertices);
  // Images and solid quads do not set the mode themselves and rely on finding 0.
  SetMode(0);
  SetGradient(0);
}
