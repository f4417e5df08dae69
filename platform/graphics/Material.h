#pragma once
// Shaders and materials as data. A shader is a named program the renderer knows; the headless
// build keeps only its name, its declared properties and, for full-screen image shaders, a CPU
// form of the image pass so post-processing works (and is testable) without a GPU.
// A material is a shader plus named property values; renderers hand out per-object copies.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/base/Math.h"

struct RenderImage;
class Material;

enum class ShaderPropertyKind : int32_t { Float, Int, Color, FloatArray, ColorArray };

struct ShaderProperty {
  std::string name;
  ShaderPropertyKind kind = ShaderPropertyKind::Float;
  float defaultFloat = 0;
  Color defaultColor = Color::White();
};

/// A shader by name. Built-in shaders live for the whole run; a content asset of type Shader
/// with a `shaderName` field stands for the built-in of that name (scene files refer to it).
class Shader : public DataAsset {
  MR_OBJECT(Shader, DataAsset)
 public:
  /// Full-screen pass: reads the source image, writes the destination through the material.
  using ImagePass = std::function<void(const RenderImage& source, RenderImage& destination, const Material&)>;

  static constexpr const char* kGrayscale = "Hidden/Grayscale";
  static constexpr const char* kLinearAlphaGradient = "Quillo/Sprites/LinearAlphaGradient";
  static constexpr const char* kLinearGradient = "Quillo/Sprites/LinearGradient";
  static constexpr const char* kRadialAlphaGradient = "Quillo/Sprites/RadialAlphaGradient";
  static constexpr const char* kStandard = "Standard";
  static constexpr const char* kSpritesDefault = "Sprites/Default";

  /// The built-in shader of that name, or null (no log: callers decide what a miss means).
  static Shader* Find(std::string_view name);
  /// Names of every built-in shader, in registration order.
  static std::vector<std::string> BuiltinNames();

  /// The shader's name (for content assets: the built-in it stands for).
  const std::string& shaderName() const { return shaderName_; }
  const std::vector<ShaderProperty>& properties() const;
  const ShaderProperty* FindProperty(std::string_view name) const;
  /// Null for shaders that only draw geometry.
  const ImagePass* imagePass() const;

  static void Reflect(Reflector& r) { r.Field("shaderName", &Shader::shaderName_, FieldFlags::Authored); }

 private:
  friend struct ShaderTable;
  const Shader* Builtin() const;
  std::string shaderName_;
  std::vector<ShaderProperty> properties_;
  ImagePass pass_;
};

/// Named property values over a shader. Unknown names read as 0 / white / empty.
class Material : public DataAsset {
  MR_OBJECT(Material, DataAsset)
 public:
  Material() = default;
  /// A material over `shader` with the shader's declared defaults; a null shader is an error
  /// (logged) and leaves a material that draws nothing special.
  explicit Material(Shader* shader);
  /// An independent copy: same shader, same values, its own storage.
  static std::unique_ptr<Material> CopyOf(const Material& source);

  Shader* shader() const { return shader_.Get(); }
  void SetShader(Shader* shader);

  bool HasProperty(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int32_t value);
  int32_t GetInt(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;
  void SetFloatArray(std::string_view name, std::vector<float> values);
  std::vector<float> GetFloatArray(std::string_view name) const;
  void SetColorArray(std::string_view name, std::vector<Color> values);
  std::vector<Color> GetColorArray(std::string_view name) const;
  /// "_Color", the tint most shaders use.
  Color color() const { return HasProperty("_Color") ? GetColor("_Color") : Color::White(); }
  void SetColor(Color c) { SetColor("_Color", c); }

  struct FloatValue {
    std::string name;
    float value = 0;
    static void Reflect(Reflector& r);
  };
  struct IntValue {
    std::string name;
    int32_t value = 0;
    static void Reflect(Reflector& r);
  };
  struct ColorValue {
    std::string name;
    Color value;
    static void Reflect(Reflector& r);
  };
  struct FloatArrayValue {
    std::string name;
    std::vector<float> values;
    static void Reflect(Reflector& r);
  };
  struct ColorArrayValue {
    std::string name;
    std::vector<Color> values;
    static void Reflect(Reflector& r);
  };

  static void Reflect(Reflector& r);

 private:
  Handle<Shader> shader_;
  std::vector<FloatValue> floats_;
  std::vector<IntValue> ints_;
  std::vector<ColorValue> colors_;
  std::vector<FloatArrayValue> floatArrays_;
  std::vector<ColorArrayValue> colorArrays_;
};

/// Image copies and full-screen passes, on the CPU.
namespace Graphics {
/// Copies `source` into `destination` (resized to match).
void Blit(const RenderImage& source, RenderImage& destination);
/// Draws `source` into `destination` through the material's image pass; a material whose
/// shader has no image pass copies and logs an error once per call.
void Blit(const RenderImage& source, RenderImage& destination, const Material& material);
}  // namespace Graphics
