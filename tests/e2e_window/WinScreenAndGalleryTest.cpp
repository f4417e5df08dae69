// The winning screen and the gallery as the window draws them: the bar and the next monster's
// picture filled as far as the progress says, the words about the next unlock, and the gallery
// scrolled by a mouse drag, the mouse wheel and a finger, sent in as SDL events.
#include <SDL.h>

#include <algorithm>

#include "game/progression/ProgressManager.h"
#include "game/ui/MonsterGallery.h"
#include "game/ui/UnlockCaption.h"
#include "game/ui/WinningScreen.h"
#include "platform/ui/ScrollRect.h"
#include "tests/e2e_window/WindowSession.h"

namespace {
float Brightness(const Color& c) { return std::max({c.r, c.g, c.b}); }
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

  /// The share of the picture's rows, counted from the bottom, that are drawn at full
  /// brightness; the whole picture behind is drawn darkened.
  float PictureFilled(const RenderImage& img) const {
    const Rect r = RectOf("NextMonster");
    int rows = 0, filled = 0;
    for (int y = int(r.y) + 2; y < int(r.y + r.height) - 2; ++y, ++rows) {
      int bright = 0, width = 0;
      for (int x = int(r.x) + 2; x < int(r.x + r.width) - 2; ++x, ++width)
        if (Brightness(img.At(x, y)) > 0.6f) ++bright;
      if (bright > width / 4) ++filled;
    }
    return rows ? float(filled) / float(rows) : 0;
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
  EXPECT_NEAR(PictureFilled(img), c.filled, 0.05f);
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
  EXPECT_GT(PictureFilled(img), 0.95f);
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

TEST_F(GalleryScroll, LockedTilesHideTheirLetterAndNameTheirLevel) {
  OpenGallery();
  int locked = 0;
  for (const MonsterGalleryItem* tile : engine.FindObjectsOfType<MonsterGalleryItem>()) {
    if (!tile->sceneObject().activeInHierarchy() || !tile->Name().starts_with("GalleryTileLocked")) continue;
    ++locked;
    ASSERT_TRUE(tile->UnlockText);
    EXPECT_TRUE(tile->UnlockText->text.starts_with("Win Level ")) << tile->UnlockText->text;
    EXPECT_LE(tile->MonsterSprite->color.a, 0.0f);
  }
  EXPECT_GT(locked, 4);
}

TEST_F(GalleryScroll, LockedTilesDrawNeitherLetterNorPictureWhereUnlockedOnesDo) {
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
  // The letter's ink is near black, on a tile of the monster's colour.
  auto dark = [](const Color& c) { return Brightness(c) < 0.15f; };
  auto pixelsOf = [&](const RenderImage& img, const Rect& r, auto&& test) {
    std::vector<std::pair<int, int>> out;
    for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
      for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x)
        if (test(img.At(x, y))) out.emplace_back(x, y);
    return out;
  };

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
      const auto* sprite = dynamic_cast<const Sprite*>(rows[i].MonsterProgressSprite.Get());
      ASSERT_NE(sprite, nullptr);
      const Color tint = sprite->color;
      auto tinted = [&](const Color& c) { return picture::Near(c, tint, 0.06f); };
      Frame();
      const RenderImage shown = Picture();
      if (rows[i].UnlockLevel < GameManager::LevelIndex()) {
        ++unlocked;
        EXPECT_GT(pixelsOf(shown, r, dark).size(), 400u) << "no letter on an unlocked tile";
        EXPECT_GT(pixelsOf(shown, r, tinted).size(), 4000u) << "no picture on an unlocked tile";
        continue;
      }
      ++locked;
      // Where this tile's own letter and picture would be: the form's picture drawn on it.
      const Color hidden = picture->color;
      const Handle<Sprite> had = picture->sprite;
      picture->sprite = const_cast<Sprite*>(sprite);
      picture->color = Color::White();
      Frame();
      const RenderImage revealed = Picture();
      picture->sprite = had;
      picture->color = hidden;
      const auto letter = pixelsOf(revealed, r, dark);
      const auto painted = pixelsOf(revealed, r, tinted);
      ASSERT_GT(letter.size(), 400u);
      ASSERT_GT(painted.size(), 4000u);
      size_t letterShown = 0, pictureShown = 0;
      for (const auto& [x, y] : letter) letterShown += dark(shown.At(x, y));
      for (const auto& [x, y] : painted) pictureShown += tinted(shown.At(x, y));
      EXPECT_EQ(letterShown, 0u) << "of " << letter.size() << " letter pixels";
      EXPECT_LT(pictureShown, painted.size() / 50) << "of " << painted.size() << " picture pixels";
    }
  EXPECT_GT(locked, 0);
  EXPECT_GT(unlocked, 0);
}
