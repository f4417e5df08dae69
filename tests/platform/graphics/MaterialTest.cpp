// Shaders by name, material properties and per-renderer material copies.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Rendering.h"

namespace {

// Checks shaders, materials and image blits, most of it without an engine. Shader::Find gives one
// shared Shader per exact name, and a Material built on it stores property values by name. A
// MeshRenderer draws with a shared material until material() is called, which gives it a copy of
// its own. Graphics::Blit runs the shader's image pass with the material's values, or copies the
// image when there is no such pass.
TEST(ShaderLookup, FindsTheShadersTheGameNames) {
  static constexpr const char* kNames[] = {"Hidden/Grayscale", "Quillo/Sprites/LinearAlphaGradient",
                                           "Quillo/Sprites/LinearGradient", "Quillo/Sprites/RadialAlphaGradient",
                                           "Standard"};
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    Shader* s = Shader::Find(name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->shaderName(), name);
    EXPECT_EQ(Shader::Find(name), s) << "one shader per name";
  }
}

TEST(ShaderLookup, UnknownAndEmptyNamesFindNothing) {
  EXPECT_EQ(Shader::Find(""), nullptr);
  EXPECT_EQ(Shader::Find("Quillo/Sprites/linearGradient"), nullptr);  // names are exact
}

TEST(ShaderLookup, GradientShadersDeclareTheirArrays) {
  Shader* s = Shader::Find(Shader::kRadialAlphaGradient);
  ASSERT_NE(s, nullptr);
  for (const char* prop : {"_Colors", "_ColorAnchors", "_Alphas", "_AlphaAnchors", "_ColorCount", "_AlphaCount"}) {
    SCOPED_TRACE(prop);
    EXPECT_NE(s->FindProperty(prop), nullptr);
  }
  // Gradient shaders have no image pass, so Blit cannot filter with them; it would copy the image
  // and report, as the last test shows for Standard.
  EXPECT_EQ(s->imagePass(), nullptr);
  ASSERT_NE(Shader::Find(Shader::kGrayscale)->FindProperty("_bwBlend"), nullptr);
}

TEST(MaterialProperties, RoundTripEveryKind) {
  Material m(Shader::Find(Shader::kLinearGradient));
  m.SetFloat("_bwBlend", 0.3f);
  m.SetInt("_ColorCount", 3);
  m.SetColor("_Tint", Color{0.1f, 0.2f, 0.3f, 0.4f});
  m.SetFloatArray("_ColorAnchors", {0, 0.5f, 1});
  m.SetColorArray("_Colors", {Color::Red(), Color::Green(), Color::Blue()});
  EXPECT_FLOAT_EQ(m.GetFloat("_bwBlend"), 0.3f);
  EXPECT_EQ(m.GetInt("_ColorCount"), 3);
  EXPECT_EQ(m.GetColor("_Tint"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(m.GetFloatArray("_ColorAnchors"), (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(m.GetColorArray("_Colors"), (std::vector<Color>{Color::Red(), Color::Green(), Color::Blue()}));
  m.SetFloat("_bwBlend", 0.7f);  // overwrite, not a second entry
  EXPECT_FLOAT_EQ(m.GetFloat("_bwBlend"), 0.7f);
  // A shorter array replaces the old one whole: after {0, 0.5, 1} the result is {1}, with no old
  // values left at the end.
  m.SetFloatArray("_ColorAnchors", {1});
  EXPECT_EQ(m.GetFloatArray("_ColorAnchors"), std::vector<float>{1});
}

TEST(MaterialProperties, HasPropertyCoversDeclaredAndSetNames) {
  Material m(Shader::Find(Shader::kGrayscale));
  EXPECT_TRUE(m.HasProperty("_bwBlend")) << "declared by the shader";
  // Declared but not yet set, so it reads as zero.
  EXPECT_FLOAT_EQ(m.GetFloat("_bwBlend"), 0.0f);
  EXPECT_FALSE(m.HasProperty("_Other"));
  // Setting a name the shader does not declare is allowed and makes the property present on this
  // material.
  m.SetColor("_Other", Color::Red());
  EXPECT_TRUE(m.HasProperty("_Other"));
  // Reading an unknown name gives zero or an empty array, so callers that must tell "unset" from
  // "zero" have to ask HasProperty.
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_TRUE(m.GetFloatArray("_Missing").empty());
}

TEST(MaterialProperties, NullShaderIsAnErrorNotACrash) {
  // The capture must exist before the material, because the constructor itself logs the error.
  LogCapture cap;
  Material m(Shader::Find("No/Such/Shader"));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Material: cannot create a material without a shader"));
  EXPECT_EQ(m.shader(), nullptr);
  // Values are kept by the material and not by the shader, so they work without one.
  m.SetFloat("_x", 2);
  EXPECT_FLOAT_EQ(m.GetFloat("_x"), 2.0f);
}

TEST(MaterialCopies, CopyIsIndependent) {
  Material original(Shader::Find(Shader::kLinearGradient));
  original.SetFloatArray("_Alphas", {1, 1});
  auto copy = Material::CopyOf(original);
  EXPECT_EQ(copy->shader(), original.shader());
  EXPECT_EQ(copy->GetFloatArray("_Alphas"), (std::vector<float>{1, 1}));
  // Writes go both ways, one to the copy and one to the original, since shared storage could show
  // in either direction.
  copy->SetFloatArray("_Alphas", {0});
  original.SetInt("_ColorCount", 9);
  EXPECT_EQ(original.GetFloatArray("_Alphas"), (std::vector<float>{1, 1}));
  EXPECT_FALSE(copy->GetInt("_ColorCount") == 9);
}

TEST(MaterialCopies, RenderersGetTheirOwnInstance) {
  Engine engine;
  Material shared(Shader::Find(Shader::kStandard));
  shared.SetColor(Color::Green());
  auto* a = engine.CreateObject("A")->AddComponent<MeshRenderer>();
  auto* b = engine.CreateObject("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(&shared);
  b->SetSharedMaterial(&shared);
  // Until material() is called the renderer uses the shared object itself, so changes to that
  // object reach each renderer that has it.
  EXPECT_EQ(a->activeMaterial(), &shared);

  // This call has an effect: the first one makes the renderer's own copy, and later ones return
  // the same copy.
  Material* own = a->material();
  ASSERT_NE(own, &shared);
  EXPECT_EQ(a->material(), own) << "made once";
  own->SetColor(Color::Red());
  EXPECT_EQ(a->DrawColor(), Color::Red());
  // Red was set on a's copy, so b and the shared material must still be green.
  EXPECT_EQ(b->DrawColor(), Color::Green());
  EXPECT_EQ(shared.color(), Color::Green());
  EXPECT_NE(b->material(), own);
}

TEST(MaterialCopies, RendererWithoutMaterialDrawsItsColour) {
  Engine engine;
  auto* r = engine.CreateObject("A")->AddComponent<MeshRenderer>();
  r->color = Color::Blue();
  EXPECT_EQ(r->DrawColor(), Color::Blue());
  // With no material assigned, material() makes one on the Standard shader instead of returning
  // null.
  ASSERT_NE(r->material(), nullptr);
  EXPECT_EQ(r->material()->shader(), Shader::Find(Shader::kStandard));
  r->material()->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
  // The renderer's colour and the material's colour are multiplied per channel: (0, 0, 1, 1) times
  // (0.5, 0.5, 0.5, 1) gives (0, 0, 0.5, 1).
  EXPECT_EQ(r->DrawColor(), (Color{0, 0, 0.5f, 1}));
}

TEST(GrayscaleBlit, BlendMixesTowardsGrey) {
  static constexpr struct {
    float blend;
    // Pure red has the grey value 0.299, and the blend moves from the colour towards it: at 0.5
    // the result is 1 + 0.5 * (0.299 - 1) = 0.6495. The blend is clamped to 1, so 3 gives the same
    // as 1.
    float expectRed;
  } kCases[] = {{0.0f, 1.0f}, {0.5f, 0.6495f}, {1.0f, 0.299f}, {3.0f, 0.299f}};
  RenderImage src(2, 1, Color::Red());
  // Equal channels are their own grey value, so no blend may change them; the half alpha shows
  // whether alpha is left alone.
  src.At(1, 0) = Color{0.2f, 0.2f, 0.2f, 0.5f};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.blend);
    Material m(Shader::Find(Shader::kGrayscale));
    m.SetFloat("_bwBlend", c.blend);
    // Starts without a size; Blit has to give it the size of the source, which is checked before
    // the pixels are read.
    RenderImage dst;
    Graphics::Blit(src, dst, m);
    ASSERT_EQ(dst.width, 2);
    ASSERT_EQ(dst.height, 1);
    EXPECT_NEAR(dst.At(0, 0).r, c.expectRed, 1e-4);
    // Red's green channel starts at 0 and rises to the grey value: 0.1495 at a blend of 0.5.
    EXPECT_NEAR(dst.At(0, 0).g, 0.299f * Mathf::Clamp01(c.blend), 1e-4);
    EXPECT_NEAR(dst.At(1, 0).r, 0.2f, 1e-5) << "a grey pixel stays grey";
    EXPECT_FLOAT_EQ(dst.At(1, 0).a, 0.5f) << "alpha is kept";
  }
}

TEST(GrayscaleBlit, ShaderWithoutImagePassCopiesAndReports) {
  LogCapture cap;
  Material m(Shader::Find(Shader::kStandard));
  RenderImage src(1, 1, Color::Red()), dst;
  Graphics::Blit(src, dst, m);
  // The target is still filled, so a wrong shader costs the effect and an error line but not the
  // picture.
  EXPECT_EQ(dst.pixels, src.pixels);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Graphics.Blit: the material's shader has no image pass; the image is copied"));
}

}  // namespace
