// The interface drawn over the 3D test scene: element colours at their rectangles, text,
// fills, gradient materials, scroll clipping and the canvas mapping after a resize.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/DataFolder.h"
#include "platform/ui/Sprite.h"
#include "stb_image_write.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "tests/platform/render/RenderFixture.h"

namespace {
namespace fs = std::filesystem;

// Compares red, green and blue one by one and ignores alpha. The default tolerance is about 15
// steps of an 8-bit channel, enough for rounding and blending, yet far below the gap between the
// test colours.
bool Near(const Color& a, const Color& b, float tol = 0.06f) {
  return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}
// Cuts the position down to a whole pixel. The tests pass canvas positions straight in, which
// works only while one canvas unit is one pixel and image rows count upwards from the bottom.
Color At(const RenderImage& img, Vector2 p) { return img.At(int(p.x), int(p.y)); }

// Light pixels (text drawn white) in the band 50 rows either side of `y`.
int Inked(const RenderImage& img, float y) {
  int n = 0;
  for (int row = int(y) - 50; row < int(y) + 50; ++row)
    for (int x = 0; x < img.width; ++x) n += img.At(x, row).r > 0.6f && img.At(x, row).b > 0.6f ? 1 : 0;
  return n;
}

// Fraction of the pixels of `r` (screen pixels) close to `c`.
float Share(const RenderImage& img, const Rect& r, const Color& c) {
  // The outermost pixel on each side is left out, because an edge may be only partly covered. A
  // 240 by 80 rectangle at whole pixels gives 238 by 78 samples.
  int hit = 0, all = 0;
  for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
    for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x, ++all) hit += Near(img.At(x, y), c) ? 1 : 0;
  // A rectangle too small to have an inside gives 0 instead of dividing by zero.
  return all ? float(hit) / float(all) : 0;
}

class UiRender : public RenderScene {
 protected:
  void SetUp() override {
    RenderScene::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it must be checked here
    // before the engine is used.
    if (IsSkipped()) return;
    canvasObject = engine.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
  }
  // An element centred at `pos` (canvas units from the lower left) of `size`.
  template <class T>
  T* Add(const char* name, Vector2 pos, Vector2 size, SceneObject* parent = nullptr) {
    // Without a parent the element hangs under the canvas, which is why SetUp has to create the
    // canvas first.
    SceneObject* o = engine.CreateObject(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = o->AddComponent<RectTransform>();
    // Both anchors sit on one point, so sizeDelta is the whole size. Under the canvas that point
    // is the lower left corner; under another parent it is the parent's centre, and `pos` becomes
    // an offset from there.
    rt->anchorMin = rt->anchorMax = parent ? Vector2{0.5f, 0.5f} : Vector2{0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o->AddComponent<T>();
  }
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UiRender, ImageSliderAndTextDrawOverTheScene) {
  Sprite yellow;
  yellow.color = {1, 1, 0, 1};
  Image* panel = Add<Image>("Panel", {120, 800}, {160, 100});
  // The image keeps a pointer to the local sprite, so the sprite has to live until the frame is
  // drawn.
  panel->sprite = &yellow;

  Slider* slider = Add<Slider>("Slider", {270, 200}, {400, 40});
  Image* back = slider->sceneObject().AddComponent<Image>();
  back->color = {0, 0, 1, 1};
  Image* fill = Add<Image>("Fill", {0, 0}, {0, 0}, &slider->sceneObject());
  fill->color = {1, 0, 1, 1};
  // Replaces the centre anchors set by Add. Stretched from corner to corner with a zero sizeDelta,
  // the fill takes its size from the slider alone.
  fill->rectTransform()->anchorMin = {0, 0};
  fill->rectTransform()->anchorMax = {1, 1};
  slider->fillRect = fill->rectTransform();
  // The slider spans x 70 to 470, so half of it ends at 270. The probes at 170 and 370 lie in the
  // middle of each half.
  slider->SetValue(0.5f);  // the fill covers the left half

  Text* label = Add<Text>("Label", {400, 800}, {240, 80});
  label->text = "Score 42";
  label->fontSize = 40;
  label->alignment = TextAnchor::MiddleCenter;

  RenderImage img = Frame();
  EXPECT_TRUE(Near(At(img, {120, 800}), {1, 1, 0, 1})) << "panel colour in its rectangle";
  // The panel spans y 750 to 850, so this probe is 20 pixels above its top edge.
  EXPECT_FALSE(Near(At(img, {120, 870}), {1, 1, 0, 1})) << "and not above it";
  EXPECT_TRUE(Near(At(img, {170, 200}), {1, 0, 1, 1})) << "slider fill on the left half";
  EXPECT_TRUE(Near(At(img, {370, 200}), {0, 0, 1, 1})) << "slider background on the right half";
  EXPECT_GT(PixelAt(img, 0).g, 0.3f) << "the green box still shows where no element covers it";

  const Rect textRect = label->rectTransform()->GetWorldRect();
  // The label's colour is never set, so the first share counts on text being white by default. The
  // second needs the label to stand over empty background and not over one of the boxes.
  const float bright = Share(img, textRect, {1, 1, 1, 1}), dark = Share(img, textRect, camera->backgroundColor);
  EXPECT_GT(bright, 0.03f) << "glyph pixels";
  EXPECT_GT(dark, 0.3f) << "background between glyphs";
}

struct AlignCase {
  TextAnchor alignment;
  // Used as a sign: the measured offset times `side` is positive when the text lies on the
  // expected side.
  int side;  // -1 left of the centre, 0 about the centre, 1 right
};
constexpr AlignCase kAlignments[] = {{TextAnchor::MiddleLeft, -1},
                                     {TextAnchor::MiddleCenter, 0},
                                     {TextAnchor::MiddleRight, 1},
                                     {TextAnchor::UpperLeft, -1}};

TEST_F(UiRender, TextFollowsItsAlignment) {
  Text* label = Add<Text>("Label", {270, 700}, {500, 100});
  label->text = "Go";
  label->fontSize = 30;
  // Alignment moves the text inside the rectangle and not the rectangle itself, so one reading
  // serves all cases.
  const Rect r = label->rectTransform()->GetWorldRect();
  for (const AlignCase& c : kAlignments) {
    SCOPED_TRACE(int(c.alignment));
    label->alignment = c.alignment;
    RenderImage img = Frame();
    double sumX = 0;
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x)
        if (img.At(x, y).r > 0.6f) sumX += x, ++n;
    // Stops the test when hardly any text was drawn, which also keeps the division below away from
    // zero.
    ASSERT_GT(n, 20);
    // The mean x of the bright pixels, measured from the rectangle's centre. The edges are 250
    // pixels away, so a short word set against one of them lies well past the limit of 150.
    const float offset = float(sumX / n) - r.Center().x;
    if (c.side == 0) EXPECT_LT(std::abs(offset), 20);
    else EXPECT_GT(offset * float(c.side), 150);
  }
}

// Text is laid out once and kept while nothing about it changes; each change shows at once.
TEST_F(UiRender, TextShowsEveryChangeOfStringPlaceAndVisibility) {
  Text* label = Add<Text>("Label", {270, 700}, {500, 100});
  label->text = "I";
  label->fontSize = 30;
  label->alignment = TextAnchor::MiddleCenter;
  // Draws a new frame on each call, then counts the bright pixels and returns their mean x through
  // the argument. It scans the full width, so a label that moved sideways is still counted whole.
  auto ink = [&](double& meanX) {
    const RenderImage img = Frame();
    double sum = 0;
    int n = 0;
    for (int y = 650; y < 750; ++y)  // the label's band, above the boxes
      for (int x = 0; x < img.width; ++x)
        if (img.At(x, y).r > 0.6f && img.At(x, y).b > 0.6f) sum += x, ++n;
    // With no ink the mean is reported as 0, so it means something only when the count is not
    // zero.
    meanX = n ? sum / n : 0;
    return n;
  };
  double x0 = 0, x = 0;
  const int one = ink(x0);
  ASSERT_GT(one, 10);
  EXPECT_EQ(ink(x), one) << "the same text drawn again";
  label->text = "IIIIII";
  // Asks for more than four times the ink of one letter, not exactly six, which leaves room for
  // small differences in how the letters land on pixels.
  EXPECT_GT(ink(x), 4 * one) << "six letters";
  label->text = "I";
  EXPECT_EQ(ink(x), one);
  label->rectTransform()->anchoredPosition = {170, 700};
  // The move is a whole 100 pixels, so the glyph should cover its pixels just as before and the
  // count can be compared exactly.
  EXPECT_EQ(ink(x), one);
  EXPECT_NEAR(x, x0 - 100, 2) << "moved with its rectangle";
  label->sceneObject().SetActive(false);
  EXPECT_EQ(ink(x), 0);
  label->sceneObject().SetActive(true);
  // Neither the text nor the place changed while the label was inactive, so showing it again must
  // bring back the same ink.
  EXPECT_EQ(ink(x), one);
}

// With the bakes limited, a frame leaves out the texts whose size is not baked yet and says so;
// one size more a frame until all are there. A family whose file is missing is drawn with the
// default font's atlas once its file was looked for.
TEST_F(UiRender, LimitedFontBakesLeaveTextsOutUntilTheirSizeIsBaked) {
  struct Label {
    const char* font;
    int size;
    float y;
  };
  // The missing family first: drawn before the others, it must not take their bake every frame.
  const Label labels[] = {{"NoSuchFont", 30, 800}, {"", 30, 600}, {"", 44, 400}};
  for (const Label& l : labels) {
    Text* t = Add<Text>("Label", {270, l.y}, {500, 120});
    t->text = "IIII";
    t->font = l.font;
    t->fontSize = l.size;
    t->alignment = TextAnchor::MiddleCenter;
  }
  renderer->LimitFontBakes(0);
  RenderImage img = Frame();
  EXPECT_TRUE(renderer->textsWaiting());
  for (const Label& l : labels) EXPECT_EQ(Inked(img, l.y), 0) << l.size << " " << l.font;
  renderer->LimitFontBakes(1);
  int frames = 0, shown = 0;
  LogCapture cap;  // the missing font's error line
  do {
    img = Frame();
    ++frames;
    int now = 0;
    for (const Label& l : labels) now += Inked(img, l.y) > 10 ? 1 : 0;
    EXPECT_GE(now, shown) << "a text once shown stays";
    shown = now;
  } while (renderer->textsWaiting() && frames < 10);
  EXPECT_FALSE(renderer->textsWaiting());
  // The missing family's lookup bakes the default's 30 for it and the plain 30, then the 44.
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(shown, 3);
  renderer->LimitFontBakes(-1);
}

// Baked a few glyphs a frame, a size's texts stay out until the whole size is baked, then look
// exactly as baked at once.
TEST_F(UiRender, FontSizesBakedInPiecesShowTheirTextsOnlyWhenWholeAndAsBakedAtOnce) {
  const std::pair<int, float> sizes[] = {{30, 700}, {44, 400}};
  for (const auto& [size, y] : sizes) {
    Text* t = Add<Text>("Label", {270, y}, {500, 120});
    t->text = "AWg?\u00e9";
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
  }
  renderer->LimitFontBakes(0);
  Frame();
  renderer->LimitFontBakes(8);
  renderer->LimitFontBakeSteps(40);
  std::vector<std::vector<int>> seen(2);
  int frames = 0;
  do {
    const RenderImage img = Frame();
    ++frames;
    for (size_t k = 0; k < 2; ++k) seen[k].push_back(Inked(img, sizes[k].second));
  } while (renderer->textsWaiting() && frames < 40);
  EXPECT_FALSE(renderer->textsWaiting());
  // 224 glyphs and an upload a size, 40 steps a frame: at least 12 frames for the two.
  EXPECT_GE(frames, 12);
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(sizes[k].first);
    ASSERT_GT(seen[k].back(), 10);
    EXPECT_EQ(seen[k].front(), 0) << "not shown in the first frame of its bake";
    for (int n : seen[k]) EXPECT_TRUE(n == 0 || n == seen[k].back()) << "shown in part: " << n;
  }
  renderer->LimitFontBakes(-1);
  renderer->LimitFontBakeSteps(-1);
  const RenderImage pieces = Frame();

  // A renderer of its own bakes each size at once.
  engine.Attach<GlRenderer>(nullptr);
  renderer = std::make_unique<GlRenderer>(window);
  ASSERT_TRUE(renderer->Init());
  renderer->SetReadBack(true);
  engine.Attach(renderer.get());
  const RenderImage whole = Frame();
  ASSERT_EQ(whole.width, pieces.width);
  ASSERT_EQ(whole.height, pieces.height);
  int differ = 0;
  for (int y = 0; y < whole.height; ++y)
    for (int x = 0; x < whole.width; ++x) {
      const Color a = whole.At(x, y), b = pieces.At(x, y);
      differ += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
    }
  EXPECT_EQ(differ, 0) << "pixels unlike the atlas baked at once";
}

// Amounts where the covered area equals the amount by symmetry (angle and area differ otherwise).
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
};
// A 90 degree fan filled to 0.5 stops on the diagonal and covers half of the square. At 0.25 it
// would stop at 22.5 degrees and cover only about 0.21, so such an amount would fail the area
// check.
constexpr FillCase kFills[] = {{"radial360 quarter", FillMethod::Radial360, 0, 0.25f},
                               {"radial90 half", FillMethod::Radial90, 0, 0.5f},
                               {"radial180 half", FillMethod::Radial180, 2, 0.5f},
                               {"radial360 from the right", FillMethod::Radial360, 3, 0.5f},
                               {"horizontal from the right", FillMethod::Horizontal, 1, 0.3f},
                               {"vertical", FillMethod::Vertical, 0, 0.6f}};

TEST_F(UiRender, FilledImagesCoverTheirFillAmountWhereFillCoversSays) {
  Image* image = Add<Image>("Dial", {270, 480}, {200, 200});
  image->color = {1, 1, 1, 1};
  image->type = ImageType::Filled;
  const Rect r = image->rectTransform()->GetWorldRect();
  for (const FillCase& c : kFills) {
    SCOPED_TRACE(c.name);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    RenderImage img = Frame();
    int covered = 0, disagree = 0, all = 0;
    // Every second pixel each way gives 100 by 100 samples. The literal 200 is the size passed to
    // Add and must change with it.
    for (int y = 0; y < 200; y += 2)
      for (int x = 0; x < 200; x += 2, ++all) {
        bool drawn = Near(img.At(int(r.x) + x, int(r.y) + y), {1, 1, 1, 1});
        covered += drawn;
        // FillCovers takes a point in fractions of the rectangle, so the pixel's centre is passed:
        // x = 100 becomes 0.5025. This ties the shape that is drawn to the shape the image
        // reports.
        disagree += drawn != image->FillCovers({(float(x) + 0.5f) / 200, (float(y) + 0.5f) / 200});
      }
    EXPECT_NEAR(float(covered) / float(all), c.amount, 0.03f);
    // Of 10000 samples, fewer than 200 may disagree.
    EXPECT_LT(float(disagree) / float(all), 0.02f) << "only edge pixels may differ";
  }
}

struct GradientCase {
  const char* shader;
  // The points lie slightly inside the rectangle so that they miss its edge pixels. For the radial
  // shader the first colour is at the centre and the last near the top edge.
  Vector2 first, last;  // where the first and the last colour show, in fractions of the rect
};
constexpr GradientCase kGradients[] = {{Shader::kLinearGradient, {0.03f, 0.5f}, {0.97f, 0.5f}},
                                       {Shader::kLinearAlphaGradient, {0.03f, 0.5f}, {0.97f, 0.5f}},
                                       {Shader::kRadialAlphaGradient, {0.5f, 0.5f}, {0.5f, 0.98f}}};

TEST_F(UiRender, GradientMaterialsShowBothEndColours) {
  Image* image = Add<Image>("Gradient", {270, 480}, {300, 300});
  const Rect r = image->rectTransform()->GetWorldRect();
  for (const GradientCase& c : kGradients) {
    SCOPED_TRACE(c.shader);
    Material m(Shader::Find(c.shader));
    m.SetColorArray("_Colors", {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    m.SetFloatArray("_ColorAnchors", {0, 0.5f, 1});
    // Full alpha at every key keeps the scene behind from mixing into the colours read below.
    m.SetFloatArray("_Alphas", {1, 1, 1, 1, 1});
    m.SetFloatArray("_AlphaAnchors", {0, 0.3f, 0.5f, 0.7f, 1});
    // The two counts must match the lengths of the arrays set above: three colour keys and five
    // alpha keys.
    m.SetInt("_ColorCount", 3);
    m.SetInt("_AlphaCount", 5);
    // The image keeps a pointer, so the material has to outlive the Frame call in the same pass of
    // the loop.
    image->material = &m;
    RenderImage img = Frame();
    auto at = [&](Vector2 f) { return img.At(int(r.x + f.x * r.width), int(r.y + f.y * r.height)); };
    // Halfway between the end points lies close to the green key at 0.5: (0.5, 0.5) for the linear
    // shaders and (0.5, 0.74) for the radial one.
    Color first = at(c.first), last = at(c.last), mid = at({(c.first.x + c.last.x) / 2, (c.first.y + c.last.y) / 2});
    // With straight blending, a point at 0.03 is 6 percent of the way from red to green, so red is
    // about 0.94 and the limit of 0.8 leaves room.
    EXPECT_GT(first.r, 0.8f);
    EXPECT_LT(first.b, 0.2f);
    EXPECT_GT(last.b, 0.8f);
    EXPECT_LT(last.r, 0.2f);
    EXPECT_GT(mid.g, 0.8f) << "the middle key";
  }
}

// A picture from the content folder drawn at an eighth of its size samples its smaller levels:
// a checkerboard of single black and white pixels shows grey, not black (a texture missing
// levels samples as black), white or a moire of both.
TEST_F(UiRender, APictureDrawnSmallShowsTheMeanOfItsPixels) {
  const fs::path content = fs::temp_directory_path() / ("mr_ui_picture_" + std::to_string(::getpid()));
  fs::create_directories(content / "sprites");
  std::vector<uint8_t> board;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int k = 0; k < 4; ++k) board.push_back(k == 3 || (x + y) % 2 ? 255 : 0);
  ASSERT_NE(stbi_write_png((content / "sprites" / "board.png").string().c_str(), 64, 64, 4, board.data(), 64 * 4), 0);
  ContentFolder::SetPath(content);
  Sprite picture;
  picture.texture = "sprites/board.png";
  Image* image = Add<Image>("Board", {270, 480}, {8, 8});
  image->sprite = &picture;
  const Color c = At(Frame(), {270, 480});
  ContentFolder::SetPath({});
  std::error_code ec;
  fs::remove_all(content, ec);
  EXPECT_TRUE(Near(c, {0.5f, 0.5f, 0.5f, 1}, 0.08f)) << c.r << " " << c.g << " " << c.b;
}

TEST_F(UiRender, ScrollViewClipsItsContent) {
  ScrollRect* scroll = Add<ScrollRect>("Scroll", {270, 480}, {200, 100});
  // Four times as tall as the viewport. Unclipped it would span y 280 to 680, while the viewport
  // spans 430 to 530, so both outer probes would hit it if clipping failed.
  Image* item = Add<Image>("Item", {0, 0}, {200, 400}, &scroll->sceneObject());
  item->color = {1, 0.5f, 0, 1};
  scroll->content = item->rectTransform();
  RenderImage img = Frame();
  EXPECT_TRUE(Near(At(img, {270, 520}), {1, 0.5f, 0, 1})) << "inside the viewport";
  EXPECT_FALSE(Near(At(img, {270, 560}), {1, 0.5f, 0, 1})) << "above the viewport: clipped";
  EXPECT_FALSE(Near(At(img, {270, 400}), {1, 0.5f, 0, 1})) << "below the viewport: clipped";
}

// Each kind of interface draw after another kind: the colour, the picture, the fill and the
// clip of one element must not leak into the next, in this frame or in the one after.
enum class Kind { Plain, Filled, Text, Clipped };
struct SequenceCase {
  const char* name;
  Kind kind;
  Vector2 pos, size;
  Color color;
  bool check;  // texts are drawn for the state they leave behind, not looked at
};
// The order matters: each name describes an element by the one before it. The yellow plain element
// at y 590 lies where the clipped item would reach without its clip.
constexpr SequenceCase kSequence[] = {
    {"plain first", Kind::Plain, {70, 700}, {80, 80}, {1, 0, 0, 1}, true},
    {"filled after plain", Kind::Filled, {170, 700}, {80, 80}, {0, 1, 0, 1}, true},
    {"plain after filled, first one's colour", Kind::Plain, {270, 700}, {80, 80}, {1, 0, 0, 1}, true},
    {"text", Kind::Text, {270, 850}, {400, 80}, {1, 1, 1, 1}, false},
    {"plain after text", Kind::Plain, {370, 700}, {80, 80}, {1, 0, 1, 1}, true},
    {"clipped", Kind::Clipped, {270, 480}, {200, 100}, {0, 0, 1, 1}, true},
    {"unclipped after clipped, outside the clip", Kind::Plain, {270, 590}, {100, 40}, {1, 1, 0, 1}, true},
    {"filled after plain, same colour", Kind::Filled, {470, 700}, {80, 80}, {1, 1, 0, 1}, true},
};

TEST_F(UiRender, EachDrawKindLeavesNothingBehindForTheNext) {
  // Gets exactly one entry per row of kSequence, in the same order, so that one index serves both.
  std::vector<Graphic*> graphics;
  for (const SequenceCase& c : kSequence) {
    if (c.kind == Kind::Text) {
      Text* t = Add<Text>(c.name, c.pos, c.size);
      t->text = "Lap 3/3";
      t->fontSize = 48;
      t->color = c.color;
      graphics.push_back(t);
    } else if (c.kind == Kind::Clipped) {
      ScrollRect* scroll = Add<ScrollRect>(c.name, c.pos, c.size);
      Image* item = Add<Image>("Item", {0, 0}, {c.size.x, c.size.y * 4}, &scroll->sceneObject());
      item->color = c.color;
      scroll->content = item->rectTransform();
      // The item is stored and not the scroll view, because the item carries the colour to check.
      graphics.push_back(item);
    } else {
      Image* image = Add<Image>(c.name, c.pos, c.size);
      image->color = c.color;
      if (c.kind == Kind::Filled) {
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Horizontal;
        // A full amount covers the whole rectangle, so the centre and corner probes work as for a
        // plain image.
        image->SetFillAmount(1);
      }
      graphics.push_back(image);
    }
  }
  auto check = [&](const RenderImage& img) {
    for (size_t k = 0; k < std::size(kSequence); ++k) {
      const SequenceCase& c = kSequence[k];
      if (!c.check) continue;
      SCOPED_TRACE(c.name);
      // Read from the element and not from the table, because the second frame uses changed
      // colours. The cast holds since the only Text row has `check` false and was skipped above.
      const Color want = static_cast<Image*>(graphics[k])->color;
      EXPECT_TRUE(Near(At(img, c.pos), want)) << "centre";
      // Four pixels in from the corner. For the clipped row this is y 526, just below the
      // viewport's top at 530.
      EXPECT_TRUE(Near(At(img, c.pos + Vector2{c.size.x / 2 - 4, c.size.y / 2 - 4}), want)) << "corner";
    }
    // This point lies between the viewport's top at 530 and the yellow element's lower edge at
    // 570, so nothing else can hide a leak.
    EXPECT_FALSE(Near(At(img, {270, 545}), {0, 0, 1, 1})) << "the clipped item stays inside its viewport";
  };
  check(Frame());
  // The next frame: new colours where the last frame's state would be the old ones.
  static_cast<Image*>(graphics[0])->color = {0, 1, 1, 1};
  static_cast<Image*>(graphics[2])->color = {0, 1, 0, 1};  // the filled one's colour, drawn plain
  // In the first frame this filled image had the same yellow as the plain one before it; now the
  // two differ.
  static_cast<Image*>(graphics[7])->color = {1, 0, 0, 1};
  check(Frame());
}

TEST_F(UiRender, ResizedWindowKeepsTheCanvasMapping) {
  canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  // 720 by 1280 is 4/3 of this in both directions, so the scale does not depend on which side is
  // matched.
  canvas->referenceResolution = {540, 960};
  Image* target = Add<Image>("Target", {400, 300}, {100, 100});
  target->color = {1, 0, 1, 1};
  window.Resize(720, 1280);
  // Lets the resize reach the window and the engine before either size is read.
  window.PumpEvents(engine);
  if (window.width() != 720) GTEST_SKIP() << "the video driver keeps its window size";
  ASSERT_EQ(engine.screen().height, 1280);

  // A press at the target's centre in window coordinates (y down) lands on it.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 400 * 4 / 3;
  // 300 units up are 400 pixels, and counted from the top of a 1280 pixel window that is 880.
  e.button.y = 1280 - 300 * 4 / 3;
  SDL_PushEvent(&e);
  window.PumpEvents(engine);
  RenderImage img = Frame();
  ASSERT_EQ(img.width, 720);
  // Used below both for the raycast and as an image position, so it has to count y upwards, at
  // about 400 here.
  const Vector2 pointer = engine.input().mousePosition();
  std::vector<Graphic*> hits = engine.FindObjectsOfType<EventSystem>()[0]->RaycastAll(pointer);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front(), target);
  EXPECT_TRUE(Near(At(img, pointer), {1, 0, 1, 1})) << "drawn where the pointer finds it";
  // The target reaches about 67 pixels to each side. At 60 it would be missed if it had stayed 100
  // pixels wide, and 72 is just outside.
  EXPECT_TRUE(Near(At(img, pointer + Vector2{60, 0}), {1, 0, 1, 1})) << "100 units are 133 pixels now";
  EXPECT_FALSE(Near(At(img, pointer + Vector2{72, 0}), {1, 0, 1, 1}));
}

}  // namespace
