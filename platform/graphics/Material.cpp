/*
 * Keeps a fixed table of built-in shaders, lets materials carry named values for them, and runs a
 * shader's image pass over pixels in plain C++. A Shader with neither properties nor a pass of its
 * own borrows both from the built-in of the same name. SetShader fills a material with the
 * shader's declared properties, and the getters then search five lists, one per value kind. Blit
 * fetches the pass through the material's shader and hands the material to it, which is how a
 * value set by name reaches the pixels.
 */
#include "platform/graphics/Material.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/graphics/Rendering.h"

namespace {
using K = ShaderPropertyKind;

// Luma weights of the grey the black-and-white blend mixes towards.
Color Greyed(Color c, float blend) {
  // The weights add up to 1, so white stays white. A blend of 0 returns the colour itself and 1
  // the grey: pure red at 0.5 has grey 0.299 and gives (0.6495, 0.1495, 0.1495). Alpha passes
  // through.
  float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {c.r + (grey - c.r) * blend, c.g + (grey - c.g) * blend, c.b + (grey - c.b) * blend, c.a};
}

std::vector<ShaderProperty> GradientProperties() {
  return {{"_Colors", K::ColorArray}, {"_ColorAnchors", K::FloatArray},
          {"_Alphas", K::FloatArray}, {"_AlphaAnchors", K::FloatArray},
          {"_ColorCount", K::Int},    {"_AlphaCount", K::Int},
          {"_Color", K::Color}};
}

template <class V>
V* FindValue(std::vector<V>& list, std::string_view name) {
  for (auto& v : list)
    if (v.name == name) return &v;
  return nullptr;
}
template <class V>
const V* FindValue(const std::vector<V>& list, std::string_view name) {
  for (const auto& v : list)
    if (v.name == name) return &v;
  return nullptr;
}
// Replacing in place adds no second entry for a name, which matters because FindValue stops at the
// first match. The same name can still sit in two lists of different kinds.
template <class V, class T>
void Put(std::vector<V>& list, std::string_view name, T value) {
  if (V* v = FindValue(list, name)) v->value = std::move(value);
  else list.push_back({std::string(name), std::move(value)});
}
template <class V, class T>
void PutArray(std::vector<V>& list, std::string_view name, T values) {
  if (V* v = FindValue(list, name)) v->values = std::move(values);
  else list.push_back({std::string(name), std::move(values)});
}
}  // namespace

// The built-in shaders, made on first use and kept for the whole run.
struct ShaderTable {
  // Each shader has its own allocation, so pointers given out by Find stay valid while the vector
  // grows.
  std::vector<std::unique_ptr<Shader>> shaders;

  static ShaderTable& Get() {
    static ShaderTable table;
    return table;
  }
  ShaderTable() {
    Add(Shader::kStandard, {{"_Color", K::Color}}, nullptr);
    Add(Shader::kSpritesDefault, {{"_Color", K::Color}}, nullptr);
    Add(Shader::kGrayscale, {{"_bwBlend", K::Float, 0}},
        [](const RenderImage& src, RenderImage& dst, const Material& m) {
          float blend = Mathf::Clamp01(m.GetFloat("_bwBlend"));
          // The loop below writes as many pixels as src has, so dst needs its size first. src and
          // dst must be different images, which Blit sees to.
          dst.Resize(src.width, src.height);
          for (size_t i = 0; i < src.pixels.size(); ++i) dst.pixels[i] = Greyed(src.pixels[i], blend);
        });
    Add(Shader::kLinearAlphaGradient, GradientProperties(), nullptr);
    Add(Shader::kLinearGradient, GradientProperties(), nullptr);
    Add(Shader::kRadialAlphaGradient, GradientProperties(), nullptr);
  }
  void Add(const char* name, std::vector<ShaderProperty> props, Shader::ImagePass pass) {
    auto s = std::make_unique<Shader>();
    s->SetName(name);
    s->shaderName_ = name;
    s->properties_ = std::move(props);
    s->pass_ = std::move(pass);
    shaders.push_back(std::move(s));
  }
};

Shader* Shader::Find(std::string_view name) {
  for (auto& s : ShaderTable::Get().shaders)
    if (s->shaderName_ == name) return s.get();
  return nullptr;
}

std::vector<std::string> Shader::BuiltinNames() {
  std::vector<std::string> out;
  for (auto& s : ShaderTable::Get().shaders) out.push_back(s->shaderName_);
  return out;
}

// A shader that has properties or a pass is its own answer, which holds for every entry in the
// table. One with only a name is looked up, and an unknown name gives back the shader itself, so
// the result is never null.
const Shader* Shader::Builtin() const {
  if (!properties_.empty() || pass_) return this;
  const Shader* b = Find(shaderName_);
  return b ? b : this;
}

const std::vector<ShaderProperty>& Shader::properties() const { return Builtin()->properties_; }

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const auto& p : properties())
    if (p.name == name) return &p;
  return nullptr;
}

const Shader::ImagePass* Shader::imagePass() const {
  const Shader* b = Builtin();
  return b->pass_ ? &b->pass_ : nullptr;
}

// ---- Material ----

Material::Material(Shader* shader) {
  if (!shader) {
    Log::Error("Material: cannot create a material without a shader");
    return;
  }
  SetShader(shader);
}

void Material::SetShader(Shader* shader) {
  shader_ = shader;
  if (!shader) return;
  // Declared properties start at their defaults; values already set are kept.
  for (const auto& p : shader->properties()) {
    // HasProperty looks in all five lists, so a name held under another kind counts as set. Going
    // from the standard shader to the grayscale one keeps _Color and adds _bwBlend at 0.
    if (HasProperty(p.name)) continue;
    switch (p.kind) {
      case K::Float: SetFloat(p.name, p.defaultFloat); break;
      case K::Int: SetInt(p.name, int32_t(p.defaultFloat)); break;
      case K::Color: SetColor(p.name, p.defaultColor); break;
      case K::FloatArray: SetFloatArray(p.name, {}); break;
      case K::ColorArray: SetColorArray(p.name, {}); break;
    }
  }
}

std::unique_ptr<Material> Material::CopyOf(const Material& source) {
  // Starts from the default constructor: the one taking a shader would log an error when the
  // source has none. The shader is shared, while the lists are copied, so later edits stay
  // separate.
  auto m = std::make_unique<Material>();
  m->SetName(source.Name());
  m->shader_ = source.shader_;
  m->floats_ = source.floats_;
  m->ints_ = source.ints_;
  m->colors_ = source.colors_;
  m->floatArrays_ = source.floatArrays_;
  m->colorArrays_ = source.colorArrays_;
  return m;
}

bool Material::HasProperty(std::string_view name) const {
  return FindValue(floats_, name) || FindValue(ints_, name) || FindValue(colors_, name) ||
         FindValue(floatArrays_, name) || FindValue(colorArrays_, name);
}

void Material::SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
// Its own list wins, then the other number list. After SetInt("n", 3) this returns 3; a later
// SetFloat("n", 5) makes it 5 while GetInt still gives 3.
float Material::GetFloat(std::string_view name) const {
  if (auto* v = FindValue(floats_, name)) return v->value;
  if (auto* v = FindValue(ints_, name)) return float(v->value);
  return 0;
}
void Material::SetInt(std::string_view name, int32_t value) { Put(ints_, name, value); }
int32_t Material::GetInt(std::string_view name) const {
  if (auto* v = FindValue(ints_, name)) return v->value;
  if (auto* v = FindValue(floats_, name)) return int32_t(v->value);
  return 0;
}
void Material::SetColor(std::string_view name, Color value) { Put(colors_, name, value); }
// An unknown name gives white, the neutral tint, not black.
Color Material::GetColor(std::string_view name) const {
  auto* v = FindValue(colors_, name);
  return v ? v->value : Color::White();
}
void Material::SetFloatArray(std::string_view name, std::vector<float> values) {
  PutArray(floatArrays_, name, std::move(values));
}
std::vector<float> Material::GetFloatArray(std::string_view name) const {
  auto* v = FindValue(floatArrays_, name);
  return v ? v->values : std::vector<float>{};
}
void Material::SetColorArray(std::string_view name, std::vector<Color> values) {
  PutArray(colorArrays_, name, std::move(values));
}
std::vector<Color> Material::GetColorArray(std::string_view name) const {
  auto* v = FindValue(colorArrays_, name);
  return v ? v->values : std::vector<Color>{};
}

void Material::FloatValue::Reflect(Reflector& r) {
  r.Field("name", &FloatValue::name).Field("value", &FloatValue::value);
}
void Material::IntValue::Reflect(Reflector& r) { r.Field("name", &IntValue::name).Field("value", &IntValue::value); }
void Material::ColorValue::Reflect(Reflector& r) {
  r.Field("name", &ColorValue::name).Field("value", &ColorValue::value);
}
void Material::FloatArrayValue::Reflect(Reflector& r) {
  r.Field("name", &FloatArrayValue::name).Field("values", &FloatArrayValue::values);
}
void Material::ColorArrayValue::Reflect(Reflector& r) {
  r.Field("name", &ColorArrayValue::name).Field("values", &ColorArrayValue::values);
}

// The strings are the keys in written data, so after a rename ReadFields skips the old key.
// "shader" is bound to the member itself, so storing it does not go through SetShader.
void Material::Reflect(Reflector& r) {
  r.Field("shader", &Material::shader_, FieldFlags::Authored);
  r.Field("floats", &Material::floats_, FieldFlags::Authored);
  r.Field("ints", &Material::ints_, FieldFlags::Authored);
  r.Field("colors", &Material::colors_, FieldFlags::Authored);
  r.Field("floatArrays", &Material::floatArrays_, FieldFlags::Authored);
  r.Field("colorArrays", &Material::colorArrays_, FieldFlags::Authored);
}

// ---- Graphics ----

void Graphics::Blit(const RenderImage& source, RenderImage& destination) {
  if (&source == &destination) return;
  destination.width = source.width;
  destination.height = source.height;
  destination.pixels = source.pixels;
}

void Graphics::Blit(const RenderImage& source, RenderImage& destination, const Material& material) {
  const Shader* shader = material.shader();
  const Shader::ImagePass* pass = shader ? shader->imagePass() : nullptr;
  // Also the path for a material with no shader. The destination still gets the picture, only
  // unfiltered.
  if (!pass) {
    Log::Error("Graphics.Blit: the material's shader has no image pass; the image is copied", &material);
    Blit(source, destination);
    return;
  }
  if (&source == &destination) {  // the pass reads while it writes: work on a copy
    // The grayscale pass resizes dst before it reads src, so reading from a separate copy keeps
    // the input whole.
    RenderImage copy = source;
    (*pass)(copy, destination, material);
    return;
  }
  (*pass)(source, destination, material);
}
