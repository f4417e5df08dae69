// An object can carry both kinds of element; the gradient goes to its image, and only to it.
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteRenderer.h"
#include "tests/library/core/OpsFixture.h"

namespace {

using namespace ops_test;
using OrvaneLibrary::Core::Gradient;
using OrvaneLibrary::Core::OrvaneTools;
using UiType = OrvaneLibrary::Core::Actions::GradientUI::GradientType;

using GradientTarget = OpsTest;

// The object carries both elements in either order, so a choice that depended on which component
// was added first would fail one of the two cases.
TEST_F(GradientTarget, TheImageIsPaintedBeforeASpriteRendererOnTheSameObject) {
  struct Case {
    const char* name;
    bool spriteAddedFirst;
  };
  static constexpr Case kCases[] = {{"image added first", false}, {"sprite renderer added first", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = Make(c.name)->sceneObject();
    SpriteRenderer* sprite = c.spriteAddedFirst ? o.AddComponent<SpriteRenderer>() : nullptr;
    Image* image = o.AddComponent<Image>();
    // In the first case the pointer is still null here, which puts the sprite renderer after the
    // image.
    if (!sprite) sprite = o.AddComponent<SpriteRenderer>();
    int done = 0;
    const Gradient g{{{Color::Red(), 0}, {Color::Blue(), 1}}, {{1, 0}, {1, 1}}};
    ASSERT_TRUE(OrvaneTools::GradientImageUI(
        &o.transform(), g, 0.0f, [&] { ++done; }, UiType::Linear));
    // Two colour keys without a delay need two frames, and the third is spare. Expecting exactly
    // one callback also rules out a second assignment for the sprite renderer.
    Frames(3);
    ASSERT_EQ(done, 1);
    ASSERT_TRUE(image->material);
    EXPECT_EQ(image->material->shader()->shaderName(), "Quillo/Sprites/LinearGradient");
    EXPECT_FALSE(sprite->material);
  }
}

}  // namespace
