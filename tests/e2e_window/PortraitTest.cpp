// The monster buttons as the window draws them: each shows its monster's portrait (the figure,
// shaded by the sun, on a transparent background) and keeps the letter as a corner badge.
#include <algorithm>
#include <map>

#include "game/race/MonsterButton.h"
#include "game/race/RacerSupport.h"
#include "tests/e2e_window/WindowSession.h"

namespace {
/// The image of a named child of a button.
Image* ChildImage(const MonsterButton& button, const char* name) {
  for (Transform* child : button.transform().children())
    if (child->sceneObject().Name() == name) return child->GetComponent<Image>();
  return nullptr;
}

/// A pixel in the figure's colour: the type's hue, shaded by any light.
bool OfFigure(const Color& pixel, const Color& type) { return picture::SameChroma(pixel, type, 0.22f); }
}  // namespace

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
