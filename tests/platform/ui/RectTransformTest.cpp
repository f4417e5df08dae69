/*
 * Checks where UI rectangles land on the screen: from anchors, pivots, parents and turns, from the
 * canvas's scale and safe area, and after the hierarchy above an element changes. The first tests
 * compare against rectangles worked out by hand for the 540 x 960 screen. Later ones compare a
 * fast answer with a slow one, such as the four corners taken together against one LocalToScreen
 * call per corner, or the root canvas an element reports against a fresh walk up its parents. The
 * last test asks its questions once before each change, so that an outdated answer would show.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "tests/platform/ui/UiFixture.h"

namespace {
// The parent hangs under the fixture's canvas and the child under the parent. Placements are in
// canvas units, while `expected` is the upright rectangle around the child in pixels, given as x,
// y, width and height.
struct RectCase {
  const char* name;
  float canvasScale;
  Placement parent;
  Vector3 parentScale;
  Placement child;
  float childTurnDeg;
  Rect expected;  // screen pixels
};

constexpr Vector3 kOne{1, 1, 1};
// In the off-centre case the parent's lower-left corner is at (270, 480), so its upper-right is at
// (470, 580). The child's own corner lies 5 inside that, at (465, 575), and taking off 50 x 20
// gives (415, 555). In the stretched case the anchors span 135..405, and 270 - 20 leaves 250
// starting at 145.
static constexpr RectCase kRectCases[] = {
    {"centred in a full-screen parent",
     1,
     kStretch,
     kOne,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
     0,
     {220, 455, 100, 50}},
    {"lower-left anchor and pivot with an offset",
     1,
     kStretch,
     kOne,
     {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}},
     0,
     {10, 20, 30, 40}},
    {"upper-right corner of an off-centre parent",
     1,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}},
     kOne,
     {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 20}},
     0,
     {415, 555, 50, 20}},
    {"stretched anchors shrunk by sizeDelta",
     1,
     kStretch,
     kOne,
     {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
     0,
     {145, 20, 250, 920}},
    {"canvas scale doubles every length",
     2,
     kStretch,
     kOne,
     {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 30}},
     0,
     {20, 20, 40, 60}},
    {"parent scale applies about the parent pivot",
     1,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}},
     {2, 2, 1},
     {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}},
     0,
     {170, 380, 20, 20}},
    {"quarter turn swaps the covered extent",
     1,
     kStretch,
     kOne,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
     90,
     {245, 430, 50, 100}},
};
}  // namespace

TEST_F(UiTest, WorldRectFollowsAnchorsPivotsAndTheParentChain) {
  for (const RectCase& c : kRectCases) {
    SCOPED_TRACE(c.name);
    canvas->scaleFactor = c.canvasScale;
    RectTransform* parent = Add("Parent", c.parent);
    // The scale works about the parent's pivot: 100 x 100 centred on (270, 480) grows to 200 x 200
    // from (170, 380), and a 10 unit child in its corner becomes 20 pixels wide.
    parent->transform().SetLocalScale(c.parentScale);
    RectTransform* child = Add("Child", c.child, &parent->sceneObject());
    child->transform().SetLocalEulerAngles({0, 0, c.childTurnDeg});
    ExpectRect(child->GetWorldRect(), c.expected);
    // The child goes with its parent, and the canvas is left empty for the next case.
    engine.DestroyImmediate(&parent->sceneObject());
  }
}

TEST_F(UiTest, CanvasRectCoversTheScreenInCanvasUnits) {
  canvas->scaleFactor = 2;
  canvas->SyncRect();
  auto* rt = canvasObject->GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  // The size is kept in canvas units, 540 / 2 by 960 / 2, while the world rectangle is back in
  // pixels.
  EXPECT_EQ(rt->sizeDelta, (Vector2{270, 480}));
  ExpectRect(rt->GetWorldRect(), {0, 0, 540, 960});
}

TEST_F(UiTest, ScaleWithScreenSizeMixesWidthAndHeightRatios) {
  struct Case {
    Vector2 reference;
    float match;
    float expected;
  };
  // For a 1080 x 1080 reference the width ratio is 0.5 and the height ratio 0.889. A match of 0
  // takes the first, 1 the second, and 0.5 their geometric mean, sqrt(0.5 * 0.889) = 0.667. A
  // reference with a zero side gives a scale of 1.
  static constexpr Case kCases[] = {
      {{1080, 1920}, 0, 0.5f},          {{1080, 1920}, 1, 0.5f},          {{1080, 1080}, 0, 0.5f},
      {{1080, 1080}, 1, 960.0f / 1080}, {{1080, 1080}, 0.5f, 0.6666667f}, {{0, 1080}, 0.5f, 1.0f},
  };
  canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  // This setting is on by default and would cap the 0.889 and 0.667 cases at the width's 0.5.
  canvas->fitWidth = false;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.reference.x << "x" << c.reference.y << " match " << c.match);
    canvas->referenceResolution = c.reference;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactorNow(), c.expected, 1e-4f);
  }
}

// The 540x960 screen against references of other shapes: narrower than the reference, the
// width's ratio caps the scale; as wide or wider, the mix stands.
TEST_F(UiTest, FitWidthKeepsTheReferenceWidthOnANarrowerScreen) {
  struct Case {
    Vector2 reference;
    float match;
    float expected;
  };
  // For the 540 x 1200 reference the width ratio is 1 and the height ratio 0.8, so the mix at 0.5
  // is sqrt(0.8) = 0.894. That is below the width ratio, and the cap does not come into play.
  static constexpr Case kCases[] = {
      {{1080, 1080}, 1, 0.5f},          // narrower: 960/1080 would cut the sides
      {{1080, 1080}, 0.5f, 0.5f},       // narrower: the mix (0.667) too
      {{1080, 1080}, 0, 0.5f},          // the width's own ratio, unchanged
      {{1080, 1920}, 1, 0.5f},          // the same shape
      {{540, 1200}, 1, 0.8f},           // wider than the reference: the height's ratio stands
      {{540, 1200}, 0.5f, 0.8944272f},  // wider: the mix stands
  };
  canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  ASSERT_TRUE(canvas->fitWidth) << "on by default";
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.reference.x << "x" << c.reference.y << " match " << c.match);
    canvas->referenceResolution = c.reference;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactorNow(), c.expected, 1e-4f);
  }
}

// Kept to the safe area, the canvas's rectangle, its corners' elements and its scale are the safe
// area's; without the setting (the default) the same screen gives the whole screen.
TEST_F(UiTest, ACanvasKeptToTheSafeAreaLaysOutInsideIt) {
  engine.screen().safeArea = {20, 68, 500, 820};  // a notch above, a home bar below, rounded sides
  RectTransform* topRight = Add("TopRight", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}});
  RectTransform* bottomRow = Add("BottomRow", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}});
  // The safe area is already set here, but keepToSafeArea is not, so the element still touches the
  // screen's own corner at (540, 960).
  ExpectRect(topRight->GetWorldRect(), {440, 910, 100, 50});

  canvas->keepToSafeArea = true;
  canvas->SyncRect();
  ExpectRect(canvasObject->GetComponent<RectTransform>()->GetWorldRect(), {20, 68, 500, 820});
  // The safe area's upper-right corner is (20 + 500, 68 + 820) = (520, 888); less 100 x 50 that is
  // (420, 838).
  ExpectRect(topRight->GetWorldRect(), {420, 838, 100, 50});
  ExpectRect(bottomRow->GetWorldRect(), {20, 68, 500, 60});
  const Rect own = topRight->rect();
  // Corner 2 is the upper-right one. Both ways of finding it must include the safe area's offset.
  EXPECT_EQ(topRight->GetWorldCorners()[2], topRight->LocalToScreen({own.x + own.width, own.y + own.height}));

  // Scaled with the screen, the safe area is what is measured against the reference.
  canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  // 500 / 250 and 820 / 410 are both 2, so the match value does not matter. The 100 x 50 element
  // doubles to 200 x 100 and still ends at (520, 888). There is no further SyncRect call, so the
  // rectangle has to follow the new settings without one.
  canvas->referenceResolution = {250, 410};
  canvas->matchWidthOrHeight = 0.5f;
  EXPECT_FLOAT_EQ(canvas->scaleFactorNow(), 2.0f);
  ExpectRect(topRight->GetWorldRect(), {320, 788, 200, 100});

  // keepToSafeArea stays on: an empty safe area must count as the whole screen and not as a canvas
  // of no size.
  engine.screen().safeArea = {};  // none: the whole screen
  canvas->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  ExpectRect(topRight->GetWorldRect(), {440, 910, 100, 50});
}

TEST_F(UiTest, OffsetsMoveOneCornerAndKeepTheOther) {
  // The off-centre pivot makes this a real test, since moving one corner changes the size and must
  // also shift anchoredPosition by the pivot's share. The box starts at (80, 70), 80 x 40; moving
  // its lower-left corner by (-10, -20) gives (70, 50), 90 x 60.
  RectTransform* rt = Add("Box", {{0, 0}, {0, 0}, {0.25f, 0.75f}, {100, 100}, {80, 40}});
  const Rect before = rt->GetWorldRect();
  rt->SetOffsetMin(rt->offsetMin() - Vector2{10, 20});
  ExpectRect(rt->GetWorldRect(), {before.x - 10, before.y - 20, before.width + 10, before.height + 20});
  const Rect mid = rt->GetWorldRect();
  rt->SetOffsetMax(rt->offsetMax() + Vector2{5, 6});
  ExpectRect(rt->GetWorldRect(), {mid.x, mid.y, mid.width + 5, mid.height + 6});
}

TEST_F(UiTest, AnchoredPosition3DKeepsDepthOnTheTransform) {
  RectTransform* rt = Add("Box", {});
  // x and y go to anchoredPosition and z to the transform's local position; reading the value back
  // must join the two again.
  rt->SetAnchoredPosition3D({12, -7, 3});
  EXPECT_EQ(rt->anchoredPosition, (Vector2{12, -7}));
  EXPECT_EQ(rt->transform().localPosition().z, 3);
  EXPECT_EQ(rt->anchoredPosition3D(), (Vector3{12, -7, 3}));
}

TEST_F(UiTest, RotatedRectHitTestUsesItsOwnShape) {
  RectTransform* rt = Add("Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}});
  // The bar now runs from lower left to upper right. The point (60, -60) from its centre is 85
  // pixels off the bar's axis, far beyond its half height of 10, though inside the bounding box,
  // which reaches 78 each way. (60, 60) is 85 along the axis, within the half length of 100.
  rt->transform().SetLocalEulerAngles({0, 0, 45});
  // Inside the bounding box but off the diagonal bar.
  EXPECT_FALSE(rt->ContainsScreenPoint({270 + 60, 480 - 60}));
  EXPECT_TRUE(rt->ContainsScreenPoint({270 + 60, 480 + 60}));
  EXPECT_TRUE(rt->ContainsScreenPoint({270, 480}));
}

namespace {
// The corners of every element of a hierarchy, against one LocalToScreen per corner.
void ExpectCornersAsLocalToScreen(const RectTransform& rt) {
  const Rect r = rt.rect();
  const std::array<Vector2, 4> want = {rt.LocalToScreen({r.x, r.y}), rt.LocalToScreen({r.x, r.y + r.height}),
                                       rt.LocalToScreen({r.x + r.width, r.y + r.height}),
                                       rt.LocalToScreen({r.x + r.width, r.y})};
  const std::array<Vector2, 4> got = rt.GetWorldCorners();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << rt.sceneObject().Name() << " corner " << i;
    EXPECT_EQ(got[i].y, want[i].y) << rt.sceneObject().Name() << " corner " << i;
  }
}

// Uneven fractions that mix stretched and point anchors, so that a swapped axis or a forgotten
// pivot does not cancel out.
const Placement kOddPlacements[] = {
    {{0.1f, 0.2f}, {0.7f, 0.9f}, {0.3f, 0.6f}, {12.5f, -7.25f}, {-10, 4}},
    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {-33, 21}, {77.7f, 31.3f}},
    {{0, 0}, {1, 0}, {0.5f, 0}, {3, 9}, {-4, 60}},
};
}  // namespace

TEST_F(UiTest, CornersAreThoseOfTheWalkPerCornerForEveryShapeOfHierarchy) {
  // `depth` elements, each under the one before, each shaped by `shape` (its transform, its depth).
  auto chain = [this](const char* name, int depth, const std::function<void(Transform&, int)>& shape) {
    std::vector<RectTransform*> out;
    SceneObject* parent = nullptr;
    for (int i = 0; i < depth; ++i) {
      RectTransform* rt = Add(name, kOddPlacements[i % 3], parent);
      shape(rt->transform(), i);
      out.push_back(rt);
      parent = &rt->sceneObject();
    }
    return out;
  };
  struct Shape {
    const char* name;
    std::function<std::vector<RectTransform*>()> build;
  };
  const Shape shapes[] = {
      {"nested, turned and scaled under the canvas",
       [&chain] {
         // Level 0 is unturned and level 5 is turned by 85 degrees and scaled by (1.5, 0.9).
         // Uneven scales above turned children skew the shape, so corners cannot be had from one
         // corner plus an upright size.
         return chain("level", 6, [](Transform& t, int i) {
           t.SetLocalEulerAngles({0, 0, 17.0f * float(i)});
           t.SetLocalScale({1.0f + 0.1f * float(i), 0.9f, 1});
         });
       }},
      {"a canvas inside the canvas",
       [this] {
         RectTransform* a = Add("outer", kOddPlacements[0]);
         a->sceneObject().AddComponent<Canvas>();
         RectTransform* b = Add("inner", kOddPlacements[1], &a->sceneObject());
         // The fixture's own canvas is checked too, as the element at the top of the chain.
         return std::vector<RectTransform*>{a, b, canvasObject->GetComponent<RectTransform>()};
       }},
      {"no canvas above",
       [this] {
         SceneObject* top = engine.CreateObject("loose");
         RectTransform* a = top->AddComponent<RectTransform>();
         a->sizeDelta = {50, 30};
         RectTransform* b = Add("below loose", kOddPlacements[2], top);
         b->transform().SetLocalEulerAngles({0, 0, 30});
         return std::vector<RectTransform*>{a, b};
       }},
      {"a parent without a rectangle",
       [this] {
         // This object has a plain Transform, so the element below it has no parent rectangle to
         // anchor to, although a canvas stands higher up.
         SceneObject* plain = engine.CreateObject("plain", &canvasObject->transform());
         RectTransform* a = Add("under plain", kOddPlacements[1], plain);
         RectTransform* b = Add("below that", kOddPlacements[0], &a->sceneObject());
         return std::vector<RectTransform*>{a, b};
       }},
      {"deeper than the single walk takes",
       [&chain] { return chain("deep", 40, [](Transform& t, int) {
                    t.SetLocalEulerAngles({0, 0, 3.0f});
                  }); }},
  };
  // A scale that is not a power of two makes products round, so a different order of arithmetic
  // would show in the exact comparison.
  canvas->scaleFactor = 1.37f;
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    // Elements of earlier shapes stay in the scene; the check is on each element's own chain, so
    // they do not affect one another.
    for (RectTransform* rt : shape.build()) ExpectCornersAsLocalToScreen(*rt);
  }
}

namespace {
// Two root canvases, a panel under the first and an element under the panel; each change is
// made after the element and every canvas have answered once, so a kept answer that missed it
// shows.
struct ChainScene {
  Engine& engine;
  SceneObject* outer;
  SceneObject* other;
  SceneObject* panel;
  SceneObject* leaf;
  // A null parent makes a root object. The RectTransform is added before the Canvas, and the
  // engine that created the object owns it.
  SceneObject* Make(const char* name, SceneObject* parent, bool canvas) {
    SceneObject* o = engine.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<RectTransform>();
    if (canvas) o->AddComponent<Canvas>();
    return o;
  }
  // Leaf starts under Panel, which is under Outer; Other stands apart with nothing below it.
  explicit ChainScene(Engine& e) : engine(e) {
    outer = Make("Outer", nullptr, true);
    other = Make("Other", nullptr, true);
    panel = Make("Panel", outer, false);
    leaf = Make("Leaf", panel, false);
  }
};

// The outermost canvas on the chain, asked afresh.
const Canvas* WalkedRootCanvas(const SceneObject& o) {
  const Canvas* found = nullptr;
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (const Canvas* c = t->sceneObject().GetComponent<Canvas>()) found = c;
  return found;
}

// The changes are lambdas without captures, which convert to plain function pointers and let the
// table be constexpr; whatever they need comes through ChainScene.
struct ChainChange {
  const char* name;
  void (*apply)(ChainScene&);
  const char* root;  // the leaf's root canvas object after the change, or null for none
};

// The outermost canvas counts, not the nearest: a canvas added to Panel leaves Outer as the root,
// while putting Outer under Other makes Other the root for the leaf. Deactivating Outer does not
// take away its place as root. After a change that unloads or destroys, some of the scene's
// pointers are dead, so the test goes on to use just `leaf`.
constexpr ChainChange kChainChanges[] = {
    {"the element moved under the other canvas",
     [](ChainScene& s) { s.leaf->transform().SetParent(&s.other->transform(), false); }, "Other"},
    {"the element made a root of its own", [](ChainScene& s) { s.leaf->transform().SetParent(nullptr, false); },
     nullptr},
    {"its parent moved under the other canvas",
     [](ChainScene& s) { s.panel->transform().SetParent(&s.other->transform(), false); }, "Other"},
    {"its canvas put under a new canvas",
     [](ChainScene& s) { s.outer->transform().SetParent(&s.Make("Top", nullptr, true)->transform(), false); }, "Top"},
    {"its canvas put under the other canvas",
     [](ChainScene& s) { s.outer->transform().SetParent(&s.other->transform(), false); }, "Other"},
    {"a canvas added to its parent", [](ChainScene& s) { s.panel->AddComponent<Canvas>(); }, "Outer"},
    {"its canvas's component destroyed",
     [](ChainScene& s) { s.engine.DestroyImmediate(s.outer->GetComponent<Canvas>()); }, nullptr},
    {"its canvas's object deactivated", [](ChainScene& s) { s.outer->SetActive(false); }, "Outer"},
    {"deactivated, moved while inactive and activated again",
     [](ChainScene& s) {
       // The move happens while the leaf is inactive, so an answer kept from before has to be
       // dropped even for an object that is switched off.
       s.leaf->SetActive(false);
       s.leaf->transform().SetParent(&s.other->transform(), false);
       s.leaf->SetActive(true);
     },
     "Other"},
    {"its parent deactivated and destroyed, the element kept under the other canvas",
     [](ChainScene& s) {
       s.panel->SetActive(false);
       // The leaf must leave Panel before Panel is destroyed, or it would be destroyed with it.
       s.leaf->transform().SetParent(&s.other->transform(), false);
       s.engine.DestroyImmediate(s.panel);
     },
     "Other"},
    {"a scene unload that keeps the other canvas with the element",
     [](ChainScene& s) {
       // Once under Other, the leaf survives the unload as part of the marked hierarchy, while
       // Outer and Panel go.
       s.leaf->transform().SetParent(&s.other->transform(), false);
       s.engine.MarkSurvivesLoad(s.other);
       s.engine.UnloadScene();
     },
     "Other"},
    {"a scene unload, then a new scene's canvas taking the kept element",
     [](ChainScene& s) {
       // The leaf is made a root so that it can be kept by itself. The unload removes both old
       // canvases, and Fresh is created afterwards so that it is not swept away with them.
       s.leaf->transform().SetParent(nullptr, false);
       s.engine.MarkSurvivesLoad(s.leaf);
       s.engine.UnloadScene();
       SceneObject* fresh = s.Make("Fresh", nullptr, true);
       s.leaf->transform().SetParent(&fresh->transform(), false);
     },
     "Fresh"},
};
}  // namespace

TEST(RectTransformChain, TheKeptRootCanvasFollowsEveryChangeOfTheChain) {
  for (const ChainChange& change : kChainChanges) {
    SCOPED_TRACE(change.name);
    // A new engine for each change, because some of them unload the scene or destroy parts of it.
    Engine engine;
    engine.screen().width = 540;
    engine.screen().height = 960;
    ChainScene scene(engine);
    RectTransform* leaf = scene.leaf->GetComponent<RectTransform>();
    // These first questions matter: they give the leaf and the canvases the chance to keep an
    // answer that the change then makes out of date.
    ASSERT_EQ(leaf->rootCanvas(), scene.outer->GetComponent<Canvas>());
    for (Canvas* c : engine.FindObjectsOfType<Canvas>(true)) (void)c->isRootCanvas();
    (void)leaf->GetWorldRect();

    change.apply(scene);

    const Canvas* root = leaf->rootCanvas();
    EXPECT_EQ(root, WalkedRootCanvas(*scene.leaf));
    // EXPECT_STREQ accepts null on both sides and fails if one alone is null, which covers the
    // changes that leave the leaf without a canvas.
    EXPECT_STREQ(root ? root->sceneObject().Name().c_str() : nullptr, change.root);
    for (Canvas* c : engine.FindObjectsOfType<Canvas>(true)) {
      SCOPED_TRACE(c->sceneObject().Name());
      // A canvas is a root exactly when the walk from its own object ends at itself, so a nested
      // canvas must have given up the role and a freed one must have taken it.
      EXPECT_EQ(c->isRootCanvas(), WalkedRootCanvas(c->sceneObject()) == c);
    }
    // The rectangle is measured against the canvas found: a root canvas covers the screen.
    if (root) {
      // A root canvas has no parent rectangle to be measured against; at the default scale its
      // width is the screen's 540.
      const RectTransform* rootRect = root->GetComponent<RectTransform>();
      EXPECT_EQ(rootRect->parentRect(), nullptr);
      EXPECT_FLOAT_EQ(rootRect->rect().width, 540.0f);
    }
  }
}
