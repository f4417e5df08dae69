// The shipped game as the window shows it: the idle screen over the track, Play clicked through
// SDL mouse events, and the picture draining of colour while the game runs in slow motion.
#include <algorithm>
#include <set>

#include "game/effects/HapticManager.h"
#include "game/level/Ground.h"
#include "tests/e2e_window/WindowSession.h"

using picture::Inside;

namespace {
constexpr int kIdleFrames = 120;
constexpr int kRaceFrameLimit = 3000;

/// The block the racer's front is on or about to reach, or null past the last one.
const Ground* BlockAhead(const LevelGenerator& generator, float z) {
  for (const Handle<Ground>& h : generator.InstantiatedBlocks()) {
    const Ground* g = h.Get();
    if (g && g->Collider && g->Collider->bounds().Max().z > z) return g;
  }
  return nullptr;
}

bool Masked(const std::vector<Rect>& mask, int x, int y) {
  return std::ranges::any_of(mask, [&](const Rect& r) { return Inside(r, x, y); });
}

/// Colourfulness of the pixels outside the mask.
float ColourfulnessOutside(const RenderImage& img, const std::vector<Rect>& mask) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (Masked(mask, x, y)) continue;
      const Color& c = img.At(x, y);
      sum += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
      ++n;
    }
  return n ? float(sum / n) : 0.0f;
}
}  // namespace

class WindowGameTest : public WindowSession {
 protected:
  SceneObject* IdleElement(const char* name) {
    SceneObject* o = engine.FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
};

TEST_F(WindowGameTest, IdleScreenIsDrawnOverTheTrack) {
  StartGame();
  while (renderer->framesDrawn() < kIdleFrames) Frame();
  ASSERT_EQ(Manager()->GameState(), GameStates::Idle);
  const RenderImage img = Picture();
  ASSERT_EQ(img.width, window.width());
  ASSERT_EQ(img.height, window.height());

  // Buttons: the middle of each shows its own colour, where the layout put it.
  for (const char* name : {"Play", "Gallery"}) {
    SCOPED_TRACE(name);
    SceneObject* o = IdleElement(name);
    ASSERT_NE(o, nullptr);
    const Rect r = o->GetComponent<RectTransform>()->GetWorldRect();
    ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= float(img.width) && r.y + r.height <= float(img.height))
        << "off screen at " << r.x << "," << r.y;
    const Color want = o->GetComponent<Image>()->color;
    // Off the caption in the middle: a quarter of the way in from the left edge.
    const Color got = img.At(int(r.x + r.width * 0.15f), int(r.Center().y));
    EXPECT_TRUE(picture::Near(got, want, 0.12f)) << got.r << " " << got.g << " " << got.b;
  }

  // The title's letters are in the title's box, over something that is not their colour.
  {
    const Text* title = IdleElement("Title")->GetComponent<Text>();
    const Rect r = title->sceneObject().GetComponent<RectTransform>()->GetWorldRect();
    int letters = 0, other = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x)
        (picture::Near(img.At(x, y), title->color, 0.1f) ? letters : other)++;
    const int area = letters + other;
    EXPECT_GT(letters, area / 50) << "title letters missing";
    EXPECT_GT(other, area / 2) << "title box filled with its text colour";
  }

  // The 3D view around the interface: the first coloured block's ground, and many colours.
  const std::vector<Rect> mask = InterfaceRects();
  const Ground* first = nullptr;
  for (const Handle<Ground>& h : Generator()->InstantiatedBlocks())
    if (h && h->BlockMonsterType != MonsterType::None) {
      first = h.Get();
      break;
    }
  ASSERT_NE(first, nullptr);
  const MeshRenderer* surface = first->sceneObject().GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(surface, nullptr);
  int ofBlock = 0, open = 0;
  std::set<int> shades;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (Masked(mask, x, y)) continue;
      ++open;
      const Color& c = img.At(x, y);
      if (picture::SameChroma(c, surface->color, 0.12f)) ++ofBlock;
      shades.insert(int(c.r * 15.99f) << 8 | int(c.g * 15.99f) << 4 | int(c.b * 15.99f));
    }
  ASSERT_GT(open, img.width * img.height / 3) << "the interface hides most of the view";
  EXPECT_GT(ofBlock, open / 200) << "no ground of the first block (" << first->Name() << ") in view";
  EXPECT_GE(shades.size(), 12u) << "the 3D view is nearly uniform";
}

TEST_F(WindowGameTest, ClickingPlayInTheWindowStartsTheLevel) {
  StartGame();
  Frames(10);
  SceneObject* play = IdleElement("Play");
  ASSERT_NE(play, nullptr);
  const Vector2 at = play->GetComponent<RectTransform>()->GetWorldRect().Center();

  // The same point upside down misses the button: the window's y runs the other way.
  SdlClick({at.x, float(window.height()) - at.y});
  Frame();
  EXPECT_EQ(Manager()->GameState(), GameStates::Idle);

  SdlClick(at);
  Frame();
  EXPECT_EQ(Manager()->GameState(), GameStates::Playing);
  EXPECT_TRUE(Shown("InGameScreen"));
  EXPECT_FALSE(Shown("IdleScreen"));
}

enum class SlowMotionCause { WrongMonster, Direct };

class SlowMotionPicture : public WindowGameTest, public ::testing::WithParamInterface<SlowMotionCause> {
 protected:
  /// Taps a monster other than the block ahead's (never fire: gates would hold the racer)
  /// until the game slows down; the picture of the last full-speed frame goes to `before`.
  bool EnterMismatchedBlock(RenderImage& before) {
    MonsterType asked = MonsterType::None;
    for (int i = 0; i < kRaceFrameLimit && Manager()->GameState() == GameStates::Playing; ++i) {
      if (engine.timeScale() < 1.0f) return true;
      before = Picture();
      const PlayerBehavior* player = Player();
      const Ground* ahead = BlockAhead(*Generator(), player->transform().position().z + 1.0f);
      if (ahead && ahead->BlockMonsterType != MonsterType::None) {
        const auto& offered = Generator()->AvailabeType;
        auto wrong = std::ranges::find_if(
            offered, [&](MonsterType t) { return t != ahead->BlockMonsterType && t != MonsterType::Fire; });
        if (wrong != offered.end() && *wrong != player->MonsterType && *wrong != asked) {
          asked = *wrong;
          if (ClickMonster(*wrong)) continue;
        }
      }
      Frame();
    }
    return false;
  }
};

TEST_P(SlowMotionPicture, IsGreyerThanTheFrameBefore) {
  StartGame();
  Frames(5);
  ASSERT_TRUE(Click("Play"));
  Frames(30);
  ASSERT_EQ(Manager()->GameState(), GameStates::Playing);
  RenderImage before;
  if (GetParam() == SlowMotionCause::WrongMonster) {
    ASSERT_TRUE(EnterMismatchedBlock(before)) << "the racer never slowed down";
  } else {
    before = Picture();
    HapticManager::Instance()->StartSlowMotion();
  }
  const int gpuSteps = renderer->gpuImageSteps();
  // Deepest slow motion: the blend is at its cap once the scale is at or below 1 - cap.
  ASSERT_TRUE(RunUntil([&] { return engine.timeScale() <= 0.5f; }, 120)) << "scale " << engine.timeScale();
  Frame();
  const RenderImage after = Picture();

  const std::vector<Rect> mask = InterfaceRects();
  const float full = ColourfulnessOutside(before, mask), slow = ColourfulnessOutside(after, mask);
  EXPECT_GT(full, 0.1f) << "the picture before is already grey";
  EXPECT_LT(slow, 0.8f * full) << "full speed " << full << ", slow motion " << slow;
  EXPECT_LT(picture::Colourfulness(after), picture::Colourfulness(before));
  EXPECT_GT(renderer->gpuImageSteps(), gpuSteps) << "no grey pass ran";
}

INSTANTIATE_TEST_SUITE_P(Causes, SlowMotionPicture,
                         ::testing::Values(SlowMotionCause::WrongMonster, SlowMotionCause::Direct),
                         [](const auto& info) {
                           return info.param == SlowMotionCause::WrongMonster ? std::string("WrongMonster")
                                                                              : std::string("StartSlowMotion");
                         });

TEST_F(WindowGameTest, TitleCaptionAndHintStayClearOfTheFinishGate) {
  StartGame();
  Frames(60);
  ASSERT_EQ(Manager()->GameState(), GameStates::Idle);
  SceneObject* finish = engine.FindObject("FinishLine(Clone)");
  if (!finish) {
    for (const Handle<Ground>& h : Generator()->InstantiatedBlocks())
      if (h && h->CompareTag("FinishLine")) finish = &h->sceneObject();
  }
  ASSERT_NE(finish, nullptr);
  // The gate's poles and banner as the screen shows them: the box round every corner of each
  // part (unit primitives, a cylinder two units tall).
  Rect gate{0, 0, 0, 0};
  bool any = false;
  for (const MeshRenderer* part : finish->GetComponentsInChildren<MeshRenderer>()) {
    if (part->sceneObject().Name().rfind("Pole", 0) != 0 && part->sceneObject().Name() != "Banner") continue;
    const float halfY = part->mesh == PrimitiveMesh::Cylinder ? 1.0f : 0.5f;
    for (float x : {-0.5f, 0.5f})
      for (float y : {-halfY, halfY})
        for (float z : {-0.5f, 0.5f}) {
          const Vector2 p = Project(part->transform().TransformPoint({x, y, z}));
          if (!any) gate = {p.x, p.y, 0, 0};
          const float x0 = std::min(gate.x, p.x), y0 = std::min(gate.y, p.y);
          const float x1 = std::max(gate.x + gate.width, p.x), y1 = std::max(gate.y + gate.height, p.y);
          gate = {x0, y0, x1 - x0, y1 - y0};
          any = true;
        }
  }
  ASSERT_TRUE(any);
  ASSERT_GT(gate.height, 4.0f) << "the gate is not in view";
  for (const char* name : {"Title", "LevelText", "Hint"}) {
    SCOPED_TRACE(name);
    const Rect r = IdleElement(name)->GetComponent<RectTransform>()->GetWorldRect();
    const bool overlap =
        r.x < gate.x + gate.width && gate.x < r.x + r.width && r.y < gate.y + gate.height && gate.y < r.y + r.height;
    EXPECT_FALSE(overlap) << "gate " << gate.x << "," << gate.y << " " << gate.width << "x" << gate.height << "; "
                          << name << " " << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
}
