/*
 * Tests the gallery page that shows one tile per row of the progress table, two to a page row,
 * copied from a locked or an unlocked template depending on the level counter. A case sets the
 * table and calls Open, which stores the level, activates the page and runs a frame in which the
 * gallery builds its tiles. That happens once per gallery, so trying another level needs NewPage
 * first. Tiles then lists the result, to be compared with the table by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/MonsterGallery.h"
#include "platform/ui/Canvas.h"
#include "tests/game/support/ProgressionFixture.h"

// Fills in the gallery's private templates and scroll view from outside. The gallery must name
// this struct as a friend, so the two names have to change together.
struct MonsterGalleryTestAccess {
  static void Wire(MonsterGallery& g, MonsterGalleryItem* locked, MonsterGalleryItem* unlocked, SceneObject* row,
                   ScrollRect* scroll) {
    g.m_Locked = locked;
    g.m_Unlocked = unlocked;
    g.m_HorizontalLayout = row;
    g.m_Scroll = scroll;
  }
};

namespace {
RectTransform* AddRect(SceneObject* o, Vector2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  return rt;
}

class MonsterGalleryTest : public ProgressionTest {
 protected:
  MonsterGalleryTest() {
    engine.CreateObject("Canvas")->AddComponent<Canvas>();
    SceneObject* view = engine.CreateObject("Scroll", &engine.FindObject("Canvas")->transform());
    AddRect(view, {200, 100});
    scroll = view->AddComponent<ScrollRect>();
    NewPage();
  }

  /// A page with a gallery that has not started yet (its start step runs once).
  void NewPage() {
    // Removes the old page at once, so its tiles and gallery are gone before the new page is added
    // under the same scroll view.
    if (page) engine.DestroyImmediate(page);
    page = engine.CreateObject("Page", &scroll->transform());
    // Stays inactive until Open, so that the templates are wired and the case has set its table
    // before the gallery starts.
    page->SetActive(false);
    // The page is 600 high in a view of 100, which leaves room to scroll vertically.
    scroll->content = AddRect(page, {200, 600});
    gallery = page->AddComponent<MonsterGallery>();
    MonsterGalleryTestAccess::Wire(*gallery, Tile("LockedTile"), Tile("UnlockedTile"), engine.CreateTemplate("Row"),
                                   scroll);
  }

  MonsterGalleryItem* Tile(const char* name) {
    SceneObject* tile = engine.CreateTemplate(name);
    SceneObject* picture = engine.CreateTemplate("Picture");
    picture->transform().SetParent(&tile->transform(), false);
    auto* item = tile->AddComponent<MonsterGalleryItem>();
    // These fields point at children of the template. A copied tile must point at its own children
    // instead, or all tiles would write to the template's picture and caption.
    item->MonsterSprite = picture->AddComponent<Image>();
    SceneObject* caption = engine.CreateTemplate("Caption");
    caption->transform().SetParent(&tile->transform(), false);
    item->UnlockText = caption->AddComponent<Text>();
    return item;
  }

  void Open(int32_t level) {
    GameManager::SetLevelIndex(level);
    page->SetActive(true);
    engine.RunFrame(1.0f / 60);
  }

  /// The tiles in page order.
  std::vector<MonsterGalleryItem*> Tiles() const {
    std::vector<MonsterGalleryItem*> tiles;
    // The page's children are the rows and their children the tiles. An entry is null when a tile
    // lacks its component.
    for (Transform* row : page->transform().children())
      for (Transform* tile : row->children()) tiles.push_back(tile->GetComponent<MonsterGalleryItem>());
    return tiles;
  }

  ScrollRect* scroll = nullptr;
  SceneObject* page = nullptr;
  MonsterGallery* gallery;
};
}  // namespace

TEST_F(MonsterGalleryTest, FiveRowsFillThreePageRowsOfTwoTwoAndOne) {
  SetTable({-1, -1, 2, 4, 6});
  Open(0);
  const auto& rows = page->transform().children();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->childCount(), 2);
  EXPECT_EQ(rows[1]->childCount(), 2);
  EXPECT_EQ(rows[2]->childCount(), 1);
  // The last row made is the current one, even though it holds only one tile.
  EXPECT_EQ(gallery->CurrentHorizontalLayout(), &rows[2]->sceneObject());
  const std::vector<MonsterGalleryItem*> tiles = Tiles();
  ASSERT_EQ(tiles.size(), 5u);
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(tiles[i], nullptr);
    // The picture goes to the copy's own image, not to the template's.
    ASSERT_TRUE(tiles[i]->MonsterSprite);
    EXPECT_TRUE(tiles[i]->MonsterSprite->transform().IsChildOf(tiles[i]->transform()));
    EXPECT_EQ(tiles[i]->MonsterSprite->sprite.Get(), Picture(i));
  }
}

TEST_F(MonsterGalleryTest, RowsUnlockOnceTheCounterPassesThem) {
  struct Case {
    int32_t level;
    std::vector<bool> unlocked;
  };
  // A row is unlocked when the counter is greater than its UnlockLevel: 0 > -1 opens the first two
  // rows at once, while 4 > 4 fails and 5 > 4 holds.
  const Case cases[] = {
      {0, {true, true, false, false, false}},
      {4, {true, true, false, false, false}},  // the row unlocking at 4 is still locked
      {5, {true, true, true, false, false}},
      {6, {true, true, true, true, false}},
      {7, {true, true, true, true, true}},
  };
  SetTable({-1, -1, 4, 5, 6});
  for (const Case& c : cases) {
    SCOPED_TRACE("L = " + std::to_string(c.level));
    NewPage();
    Open(c.level);
    const std::vector<MonsterGalleryItem*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), c.unlocked.size());
    for (size_t i = 0; i < tiles.size(); ++i)
      EXPECT_EQ(tiles[i]->Name().starts_with("UnlockedTile"), c.unlocked[i]) << "row " << i << ": " << tiles[i]->Name();
  }
}

TEST_F(MonsterGalleryTest, EachTileNamesTheLevelWhoseWinUnlocksIt) {
  // The row of level 4 unlocks with the win of the level captioned "Level 5".
  SetTable({-1, -1, 0, 4, 12});
  Open(1);
  const std::vector<MonsterGalleryItem*> tiles = Tiles();
  ASSERT_EQ(tiles.size(), 5u);
  // The caption shows UnlockLevel + 1, on unlocked and locked tiles alike: 4 gives 5, and the -1
  // of the rows open from the start gives 0.
  const char* want[] = {"Win Level 0", "Win Level 0", "Win Level 1", "Win Level 5", "Win Level 13"};
  for (size_t i = 0; i < tiles.size(); ++i) {
    ASSERT_TRUE(tiles[i]->UnlockText);
    EXPECT_TRUE(tiles[i]->UnlockText->transform().IsChildOf(tiles[i]->transform()));
    EXPECT_EQ(tiles[i]->UnlockText->text, want[i]) << "row " << i;
  }
}

TEST_F(MonsterGalleryTest, OpensScrolledToTheTop) {
  SetTable({-1, -1, 2, 4, 6, 8, 10, 12});
  // Starts at the bottom, where the position is 0, so the 1 read after opening must come from the
  // gallery.
  scroll->SetNormalizedPosition({0, 0});
  ASSERT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  Open(0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(MonsterGalleryTest, MissingTemplatesLeaveTheGalleryEmptyWithAnError) {
  SetTable({-1, 2});
  // Replaces the templates wired by the constructor. This works because the gallery has not
  // started yet and reads them only when Open activates the page.
  MonsterGalleryTestAccess::Wire(*gallery, nullptr, nullptr, nullptr, scroll);
  LogCapture cap;
  Open(0);
  EXPECT_EQ(page->transform().childCount(), 0);
  EXPECT_TRUE(
      cap.Has(LogLevel::Error, "MonsterGallery: Page lacks its tile or row templates; the gallery stays empty"));
}
