/*
 * Holds the GLSL text of one vertex stage and two fragment stages that pair with it. The vertex
 * stage moves pixel positions into clip space and passes on the coordinates and tint; either
 * fragment stage then multiplies texel, uColor and tint. The plain stage matches the full one only
 * while nothing is cut by a fill and no gradient is set, so the drawing code has to choose by
 * that. No source has a #version line, so one must be put in front before compiling.
 */
#pragma once
// The interface program: positions in target pixels, the element's own rectangle fraction
// (fill tests and gradients read it), texture coordinates and a colour per corner.
namespace ui_shaders {
// On a 540 pixel wide target, x = 270 becomes 270 / 540 * 2 - 1 = 0, the middle; uScreen must not
// be zero. Since vColor is flat, one vertex decides a triangle's tint, so all corners of a quad
// need the same aColor.
inline constexpr const char* kVertex = R"(
in vec2 aPos;
in vec2 aUv;
in vec2 aTex;
in vec4 aColor;  // a quad's own tint over uColor: white but for batched quads of many colours
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vTex;
flat out vec4 vColor;  // one colour per quad: nothing to blend across it
void main() {
  vUv = aUv;
  vTex = aTex;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// An unset uFill reads 0 and an unset uFillAmount 0, which discards everything, so unfilled draws
// must set uFill to -1. Radial example: start 90, clockwise, span 360, amount 0.25 keeps the top
// right quarter: a point right of the centre gives 90 <= 90, one to the left 270. The centre
// itself is kept because atan(0, 0) is undefined. Ramps need ascending anchors and hold their end
// values outside them; t = 0.3 between anchors 0.2 and 0.6 mixes a quarter of the second colour.
inline constexpr const char* kFragment = R"(
in vec2 vUv;
in vec2 vTex;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uMode;        // 0 picture, 1 glyph coverage in the red channel
uniform int uFill;        // -1 none, 0 horizontal, 1 vertical, 2 radial
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uClockwise;
uniform vec2 uRadialCentre;
uniform float uStartDeg;
uniform float uSpanDeg;
uniform int uGradient;    // 0 none, 1 linear with alpha, 2 linear, 3 radial with alpha
uniform vec4 uColors[16];
uniform float uColorAnchors[16];
uniform float uAlphas[16];
uniform float uAlphaAnchors[16];
uniform int uColorCount;
uniform int uAlphaCount;
out vec4 fragColor;

bool Covers(vec2 uv) {
  if (uFill < 0 || uFillAmount >= 1.0) return true;
  if (uFillAmount <= 0.0) return false;
  if (uFill == 0) return uFillOrigin == 1 ? uv.x >= 1.0 - uFillAmount : uv.x <= uFillAmount;
  if (uFill == 1) return uFillOrigin == 1 ? uv.y >= 1.0 - uFillAmount : uv.y <= uFillAmount;
  vec2 d = uv - uRadialCentre;
  if (dot(d, d) < 1e-12) return true;
  float along = (uClockwise != 0 ? -1.0 : 1.0) * (degrees(atan(d.y, d.x)) - uStartDeg);
  return mod(along, 360.0) <= uSpanDeg * uFillAmount;
}

vec4 ColorRamp(float t) {
  if (uColorCount <= 0) return vec4(1.0);
  vec4 c = uColors[0];
  if (t <= uColorAnchors[0]) return c;
  for (int i = 1; i < min(uColorCount, 16); ++i) {
    float a0 = uColorAnchors[i - 1];
    float a1 = uColorAnchors[i];
    if (t <= a1) return mix(uColors[i - 1], uColors[i], a1 > a0 ? clamp((t - a0) / (a1 - a0), 0.0, 1.0) : 1.0);
    c = uColors[i];
  }
  return c;
}

float AlphaRamp(float t) {
  if (uAlphaCount <= 0) return 1.0;
  float a = uAlphas[0];
  if (t <= uAlphaAnchors[0]) return a;
  for (int i = 1; i < min(uAlphaCount, 16); ++i) {
    float a0 = uAlphaAnchors[i - 1];
    float a1 = uAlphaAnchors[i];
    if (t <= a1) return mix(uAlphas[i - 1], uAlphas[i], a1 > a0 ? clamp((t - a0) / (a1 - a0), 0.0, 1.0) : 1.0);
    a = uAlphas[i];
  }
  return a;
}

void main() {
  if (!Covers(vUv)) discard;
  vec4 tex = texture(uTex, vTex);
  vec4 c = uMode == 1 ? vec4(1.0, 1.0, 1.0, tex.r) : tex;
  // Each ramp written once, and its loop bounded by the count: a loop of constant bounds is
  // unrolled wherever it is called, and a larger program takes longer to build at the start.
  if (uGradient >= 1 && uGradient <= 3) {
    float t = uGradient == 3 ? clamp(length(vUv - vec2(0.5)) * 2.0, 0.0, 1.0) : vUv.x;
    vec4 g = ColorRamp(t);
    if (uGradient != 2) g.a *= AlphaRamp(t);
    c *= g;
  }
  fragColor = c * uColor * vColor;
}
)";
// The same picture for the common case, no fill and no gradient: a software GL runs both
// branches of every uniform test for each pixel, so the full program costs the whole shader.
inline constexpr const char* kPlainFragment = R"(
in vec2 vUv;
in vec2 vTex;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uMode;        // 0 picture, 1 glyph coverage in the red channel
out vec4 fragColor;
void main() {
  vec4 tex = texture(uTex, vTex);
  vec4 c = uMode == 1 ? vec4(1.0, 1.0, 1.0, tex.r) : tex;
  fragColor = c * uColor * vColor;
}
)";
}  // namespace ui_shaders
