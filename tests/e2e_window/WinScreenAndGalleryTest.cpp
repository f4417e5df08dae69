// The monsters' portraits, the winning screen and the gallery as the window draws them: each
// monster button shows its figure with the letter as a corner badge; the bar and the next
// monster's portrait filled as far as the progress says, over its silhouette; the words about
// the next unlock; and the gallery, its locked tiles silhouettes, scrolled by a mouse drag, the
// mouse wheel and a finger, sent in as SDL events.
#include <SDL.h>

#include <algorithm>
#include <map>

#include "game/progression/ProgressManager.h"
#include "game/race/MonsterButton.h"
#include "game/race/RacerSupport.h"
#include "game/ui/MonsterGallery.h"
#include "game/ui/UnlockCaption.h"
#include "game/ui/WinningScreen.h"
#include "platform/ui/ScrollRect.h"
#include "tests/e2e_window/WindowSession.h"

namespace {
float Brightness(const Color& c) { return std::max({c.r, c.g, c.b}); }
/// The image of a named child of a button.
Image* ChildImage(const MonsterButton& button, const char* name) {
  for (Transform* child : button.transform().children())
    if (child->sceneObject().Name() == name) return child->GetComponent<Image>();
  return nullptr;
}

/// A pixel in the figure's colour: the type's hue, shaded by any light.
bool OfFigure(const Color& pixel, const Color& type) { return picture::SameChroma(pixel, type, 0.22f); }
}  // namespace

class WinScreenPicture : public WindowSession {
 protected:
  /// Plays no race: the level is started and won at once with the counter at `level`.
  void WinWithCounter(int32_t level) {
    GameManager::SetLevelIndex(level);
    StartGame();
    Frames(5);
    Manager()->StartLevel();
    Frames(5);
    Manager()->LevelCompleted();
    ASSERT_TRUE(Shown("WinScreen"));
    // The count-up (60 % a second) is over well within two seconds.
    Frames(120);
  }
  Rect RectOf(const char* name) const { return engine.FindObject(name)->GetComponent<RectTransform>()->GetWorldRect(); }

  /// The share of the bar's middle row drawn in the fill's colour.
  float BarFilled(const RenderImage& img) const {
    const Rect bar = RectOf("ProgressBar");
    const Color green = engine.FindObject("ProgressFill")->GetComponent<Image>()->color;
    const int y = int(bar.Center().y);
    int filled = 0, n = 0;
    for (int x = int(bar.x) + 1; x < int(bar.x + bar.width) - 1; ++x, ++n)
      if (picture::Near(img.At(x, y), green, 0.1f)) ++filled;
    return n ? float(filled) / float(n) : 0;
  }

  /// The height, as a share of the picture from its bottom, up to which the next monster's
  /// portrait shows its own colours: above it only its dark silhouette is drawn. -1 when
  /// nothing of the figure's colours is drawn.
  float PictureFilled(const RenderImage& img) const {
    const Rect r = RectOf("NextMonster");
    const Color type = NextMonsterColour();
    int top = -1;
    for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
      for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x)
        if (picture::SameChroma(img.At(x, y), type, 0.22f)) top = y;
    return top < 0 ? -1 : (float(top) + 1 - r.y) / r.height;
  }
  /// How the figure's pixels (those the whole portrait shows in its colours) are drawn now,
  /// below and above the height `filled` (a share of the picture from its bottom), leaving
  /// out a band of `margin` pixels either side: the share in the figure's colours below and
  /// the share in the silhouette's black above (1 where there is no such pixel).
  struct Split {
    float colouredBelow = 1, darkAbove = 1;
  };
  Split SplitAt(const RenderImage& shown, float filled, float margin) {
    const Rect r = RectOf("NextMonster");
    const Color type = NextMonsterColour();
    Image* image = engine.FindObject("NextMonster")->GetComponent<Image>();
    const float had = image->fillAmount();
    image->SetFillAmount(1);
    Frame();
    const RenderImage whole = Picture();
    image->SetFillAmount(had);
    Frame();
    const float line = r.y + filled * r.height;
    int below = 0, colouredBelow = 0, above = 0, darkAbove = 0;
    for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
      for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x) {
        if (!picture::SameChroma(whole.At(x, y), type, 0.22f)) continue;
        const Color& c = shown.At(x, y);
        if (float(y) < line - margin) ++below, colouredBelow += picture::SameChroma(c, type, 0.22f);
        else if (float(y) > line + margin) ++above, darkAbove += Brightness(c) < 0.15f;
      }
    return {below ? float(colouredBelow) / float(below) : 1, above ? float(darkAbove) / float(above) : 1};
  }
  /// The colour of the next unlock's figure.
  Color NextMonsterColour() const {
    const WinningScreen* screen = engine.FindFirstObjectOfType<WinningScreen>();
    const Color colour = FigureColour(screen ? screen->levelProgress.MonsterType : MonsterType::None);
    EXPECT_GT(colour.a, 0) << "no figure for the next monster";
    return colour;
  }
};

struct FillCase {
  int32_t level;
  float filled;
  const char* caption;
};

class WinScreenFill : public WinScreenPicture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(WinScreenFill, BarAndPictureFillAsFarAsTheProgress) {
  const FillCase c = GetParam();
  WinWithCounter(c.level);
  const WinningScreen* screen = engine.FindFirstObjectOfType<WinningScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_NEAR(screen->Progress(), c.filled * 100, 0.01f);
  const RenderImage img = Picture();
  EXPECT_NEAR(BarFilled(img), c.filled, 0.04f);
  // The portrait in its colours up to the progress, its silhouette above.
  EXPECT_NEAR(PictureFilled(img), c.filled, 0.05f);
  const Split split = SplitAt(img, c.filled, 4);
  EXPECT_GT(split.colouredBelow, 0.97f);
  EXPECT_GT(split.darkAbove, 0.97f);
  EXPECT_EQ(TextOf("NextUnlockText"), c.caption);
  EXPECT_FALSE(Shown("NewMonsterBanner"));
}

// The first row to unlock after the starting monsters opens at counter 2: the wins at 0 and 1
// fill a third and two thirds.
INSTANTIATE_TEST_SUITE_P(Thirds, WinScreenFill,
                         ::testing::Values(FillCase{0, 1 / 3.0f, "Next: Ice in 2 wins"},
                                           FillCase{1, 2 / 3.0f, "Next: Ice in 1 win"}));

TEST_F(WinScreenPicture, TheWinThatUnlocksShowsTheNewMonster) {
  WinWithCounter(2);
  const RenderImage img = Picture();
  EXPECT_GT(BarFilled(img), 0.97f);
  // The whole figure in its colours: none of it is left in silhouette.
  EXPECT_GT(PictureFilled(img), 0.8f);
  EXPECT_GT(SplitAt(img, 1, 0).colouredBelow, 0.97f);
  EXPECT_EQ(TextOf("NextUnlockText"), "New monster: Ice!");
  ASSERT_TRUE(Shown("NewMonsterBanner"));
  EXPECT_TRUE(engine.FindFirstObjectOfType<UnlockCaption>()->newMonsterShown());
  // The banner is drawn: its middle shows its colour, off the label.
  const Rect banner = RectOf("NewMonsterBanner");
  const Color want = engine.FindObject("NewMonsterBanner")->GetComponent<Image>()->color;
  EXPECT_TRUE(picture::Near(img.At(int(banner.x + 6), int(banner.Center().y)), want, 0.15f));
}

class GalleryScroll : public WindowSession {
 protected:
  void OpenGallery() {
    StartGame();
    Frames(5);
    SceneObject* button = engine.FindObject("Gallery");
    ASSERT_NE(button, nullptr);
    SdlClick(button->GetComponent<RectTransform>()->GetWorldRect().Center());
    Frames(2);
    ASSERT_TRUE(Shown("GalleryPanel"));
    scroll = engine.FindFirstObjectOfType<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    content = scroll->content.Get();
    ASSERT_NE(content, nullptr);
  }
  void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(window.PumpEvents(engine));
    Frame();
  }
  /// Window coordinates of a point of the engine's screen (origin bottom left).
  SDL_Point WindowPoint(Vector2 at) const {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    int winW = window.width(), winH = window.height();
    if (w) SDL_GetWindowSize(w, &winW, &winH);
    return {int(at.x * float(winW) / float(window.width())),
            int((float(window.height()) - at.y) * float(winH) / float(window.height()))};
  }
  void Button(Uint32 type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    const SDL_Point p = WindowPoint(at);
    e.button.x = p.x;
    e.button.y = p.y;
    Push(e);
  }
  void Move(Vector2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    const SDL_Point p = WindowPoint(at);
    e.motion.x = p.x;
    e.motion.y = p.y;
    e.motion.state = SDL_BUTTON_LMASK;
    Push(e);
  }
  void Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(e);
  }
  /// A touch screen's finger; positions run from 0 to 1 across the window, from its top left.
  void Finger(Uint32 type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 3;
    e.tfinger.x = at.x / float(window.width());
    e.tfinger.y = (float(window.height()) - at.y) / float(window.height());
    Push(e);
  }
  Vector2 ViewMiddle() const { return scroll->GetComponent<RectTransform>()->GetWorldRect().Center(); }
  /// The gallery's page rows, top first.
  std::vector<Rect> Rows() const {
    std::vector<Rect> rows;
    for (Transform* row : content->transform().children())
      rows.push_back(row->GetComponent<RectTransform>()->GetWorldRect());
    return rows;
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(GalleryScroll, DragAndWheelBringTheLowerRowsAboveTheBackButton) {
  OpenGallery();
  ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
  const std::vector<Rect> rows = Rows();
  ASSERT_GE(rows.size(), 4u);
  const Rect view = scroll->GetComponent<RectTransform>()->GetWorldRect();
  const Rect back = engine.FindObject("CloseGallery")->GetComponent<RectTransform>()->GetWorldRect();
  EXPECT_GE(view.y, back.y + back.height) << "the viewport runs under the Back button";
  EXPECT_LT(Rows()[3].y, view.y) << "the fourth row is already in view";

  // A drag upwards by 200 pixels moves the page up with the pointer.
  const float before = Rows()[0].y;
  Button(SDL_MOUSEBUTTONDOWN, ViewMiddle());
  for (int i = 1; i <= 4; ++i) Move(ViewMiddle() + Vector2{0, 50.0f * float(i)});
  Button(SDL_MOUSEBUTTONUP, ViewMiddle() + Vector2{0, 200});
  EXPECT_NEAR(Rows()[0].y - before, 200, 2);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1);

  // The wheel turned towards the user goes on down to the bottom, where the fourth and the
  // last row lie whole inside the viewport, above the Back button.
  Move(ViewMiddle());
  for (int i = 0; i < 40; ++i) Wheel(-1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
  const Rect last = Rows().back();
  EXPECT_GE(last.y, view.y - 0.5f);
  EXPECT_LE(last.y + last.height, view.y + view.height + 0.5f);

  // And away from the user back to the top.
  for (int i = 0; i < 40; ++i) Wheel(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
  EXPECT_NEAR(Rows()[0].y, before, 0.5f);
}

TEST_F(GalleryScroll, AFingerDragsThePageAndStopsAtItsEnds) {
  OpenGallery();
  ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
  const Rect view = scroll->GetComponent<RectTransform>()->GetWorldRect();
  auto drag = [&](float from, float to) {  // heights in the view, from its middle
    Finger(SDL_FINGERDOWN, ViewMiddle() + Vector2{0, from});
    for (int i = 1; i <= 4; ++i) Finger(SDL_FINGERMOTION, ViewMiddle() + Vector2{0, from + (to - from) * float(i) / 4});
    Finger(SDL_FINGERUP, ViewMiddle() + Vector2{0, to});
  };
  // Upwards by 150 pixels: the page follows the finger.
  const float top = Rows()[0].y;
  drag(0, 150);
  EXPECT_NEAR(Rows()[0].y - top, 150, 2);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
  // Dragged on upwards, it stops with the last row whole at the bottom of the view.
  for (int i = 0; i < 8; ++i) drag(-0.4f * view.height, 0.4f * view.height);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
  const Rect last = Rows().back();
  EXPECT_GE(last.y, view.y - 0.5f);
  EXPECT_LE(last.y + last.height, view.y + view.height + 0.5f);
  // And back down to where it began, no further.
  for (int i = 0; i < 8; ++i) drag(0.4f * view.height, -0.4f * view.height);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
  EXPECT_NEAR(Rows()[0].y, top, 0.5f);
}

TEST_F(GalleryScroll, LockedTilesShowASilhouetteAndNameTheirLevel) {
  OpenGallery();
  int locked = 0;
  for (const MonsterGalleryItem* tile : engine.FindObjectsOfType<MonsterGalleryItem>()) {
    if (!tile->sceneObject().activeInHierarchy() || !tile->Name().starts_with("GalleryTileLocked")) continue;
    ++locked;
    ASSERT_TRUE(tile->UnlockText);
    EXPECT_TRUE(tile->UnlockText->text.starts_with("Win Level ")) << tile->UnlockText->text;
    // The portrait is drawn, opaque, in near black.
    const Color tint = tile->MonsterSprite->color;
    EXPECT_GE(tint.a, 1.0f);
    EXPECT_LT(Brightness(tint), 0.15f);
    EXPECT_NE(tile->MonsterSprite->sprite.Get(), nullptr);
  }
  EXPECT_GT(locked, 4);
}

TEST_F(GalleryScroll, UnlockedTilesShowThePortraitAndLockedOnesItsSilhouette) {
  // A counter at which the first rows are unlocked and the later ones locked (both are
  // counted below, in view without scrolling).
  GameManager::SetLevelIndex(4);
  OpenGallery();
  const std::vector<LevelProgressData>& rows = ProgressManager::Instance()->LevelsProgress;
  const Rect view = scroll->GetComponent<RectTransform>()->GetWorldRect();
  auto inView = [&](const Rect& r) {
    return r.x >= view.x && r.y >= view.y && r.x + r.width <= view.x + view.width &&
           r.y + r.height <= view.y + view.height;
  };
  auto dark = [](const Color& c) { return Brightness(c) < 0.15f; };
  auto pixelsOf = [&](const RenderImage& img, const Rect& r, auto&& test) {
    std::vector<std::pair<int, int>> out;
    for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
      for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x)
        if (test(img.At(x, y))) out.emplace_back(x, y);
    return out;
  };
  std::map<MonsterType, Color> typeColour;
  for (const LevelProgressData& row : rows)
    if (const Color c = FigureColour(row.MonsterType); c.a > 0) typeColour[row.MonsterType] = c;

  size_t index = 0;
  int locked = 0, unlocked = 0;
  for (Transform* row : content->transform().children())
    for (Transform* tileObject : row->children()) {
      const size_t i = index++;
      ASSERT_LT(i, rows.size());
      MonsterGalleryItem* tile = tileObject->GetComponent<MonsterGalleryItem>();
      ASSERT_NE(tile, nullptr);
      Image* picture = tile->MonsterSprite.Get();
      ASSERT_NE(picture, nullptr);
      const Rect r = picture->GetComponent<RectTransform>()->GetWorldRect();
      if (!inView(r)) continue;
      SCOPED_TRACE("tile " + std::to_string(i));
      ASSERT_TRUE(typeColour.contains(rows[i].MonsterType));
      const Color type = typeColour[rows[i].MonsterType];
      auto ofFigure = [&](const Color& c) { return picture::SameChroma(c, type, 0.22f); };
      Frame();
      const RenderImage shown = Picture();
      if (rows[i].UnlockLevel < GameManager::LevelIndex()) {
        ++unlocked;
        EXPECT_GT(pixelsOf(shown, r, ofFigure).size(), 1500u) << "no figure on an unlocked tile";
        continue;
      }
      ++locked;
      // Where the figure would be: the same tile drawn with the portrait in its own colours.
      const Color hidden = picture->color;
      picture->color = Color::White();
      Frame();
      const RenderImage revealed = Picture();
      picture->color = hidden;
      const auto figure = pixelsOf(revealed, r, ofFigure);
      ASSERT_GT(figure.size(), 1500u);
      size_t coloured = 0, black = 0;
      for (const auto& [x, y] : figure) {
        coloured += ofFigure(shown.At(x, y));
        black += dark(shown.At(x, y));
      }
      // Drawn as the figure's shape in black, with none of its colours.
      EXPECT_EQ(coloured, 0u) << "of " << figure.size() << " figure pixels";
      EXPECT_GT(black, figure.size() * 95 / 100) << "of " << figure.size() << " figure pixels";
      // And only its shape: the tile round it keeps its own lighter colour.
      EXPECT_LT(pixelsOf(shown, r, dark).size(), figure.size() * 2) << "the silhouette fills the tile";
    }
  EXPECT_GT(locked, 0);
  EXPECT_GT(unlocked, 0);
}


class MonsterButtonPortrait : public WindowSession {};

TEST_F(MonsterButtonPortrait, EveryButtonShowsItsFigureShadedAndItsLetterInTheCorner) {
  StartGame();
  Frames(5);
  Manager()->StartLevel();
  Frames(30);
  std::vector<MonsterButton*> buttons;
  for (MonsterButton* b : engine.FindObjectsOfType<MonsterButton>())
    if (b->sceneObject().activeInHierarchy()) buttons.push_back(b);
  ASSERT_GE(buttons.size(), 3u);
  const RenderImage img = Picture();
  for (const MonsterButton* button : buttons) {
    SCOPED_TRACE(racer::TypeName(button->SelectedType()));
    const Image* monster = ChildImage(*button, "Monster");
    const Image* element = ChildImage(*button, "Element");
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->sprite.Get(), nullptr);
    // The figure's colour, which the badge's tile wears too.
    const Color type = FigureColour(button->SelectedType());
    ASSERT_GT(type.a, 0);
    const Rect r = monster->GetComponent<RectTransform>()->GetWorldRect();
    const Rect badge = element->GetComponent<RectTransform>()->GetWorldRect();
    int area = 0, figure = 0;
    std::map<int, int> shades;  // brightness level of the figure's pixels -> count
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x) {
        if (picture::Inside(badge, x, y)) continue;
        ++area;
        const Color& c = img.At(x, y);
        if (!OfFigure(c, type)) continue;
        ++figure;
        ++shades[int(std::max({c.r, c.g, c.b}) * 15.99f)];
      }
    ASSERT_GT(area, 0);
    // A figure, not a tile of the type's colour: it covers part of the picture, the button's
    // own background shows round it, and its faces are lit differently.
    EXPECT_GT(figure, area / 12) << "of " << area;
    EXPECT_LT(figure, area * 3 / 4) << "of " << area;
    int lit = 0;
    for (const auto& [level, count] : shades) lit += count >= figure / 50;
    EXPECT_GE(lit, 3) << "the figure's pixels show " << shades.size() << " brightness levels";
    const Color corner = img.At(int(r.x) + 2, int(r.y + r.height) - 3);
    EXPECT_FALSE(OfFigure(corner, type)) << "the picture's top left corner is not the button's background";
    // The badge still shows the letter: black or white ink on the type's colour.
    int tile = 0, ink = 0;
    for (int y = int(badge.y) + 3; y < int(badge.y + badge.height) - 3; ++y)
      for (int x = int(badge.x) + 3; x < int(badge.x + badge.width) - 3; ++x)
        (picture::Near(img.At(x, y), type, 0.12f) ? tile : ink)++;
    EXPECT_GT(tile, 40);
    EXPECT_GT(ink, 20);
  }
}
