#pragma once
// The shipped game in a real window (an X display, Xvfb or SDL's offscreen driver), drawn by
// the GL renderer and read back frame by frame. Clicks go in as SDL mouse events, so the
// window's mapping of points to the engine's pointer is part of what is driven. Tests skip
// when no window or GL context can be had.
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/data/EngineScenes.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Mat4.h"
#include "platform/backends/sdl/Window.h"
#include "tests/e2e/GameSession.h"

namespace picture {

/// Mean over the pixels of max - min channel: 0 for a grey picture.
inline float Colourfulness(const RenderImage& img) {
  double sum = 0;
  for (const Color& c : img.pixels) sum += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
  return img.pixels.empty() ? 0.0f : float(sum / double(img.pixels.size()));
}

inline bool Near(const Color& a, const Color& b, float tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// Same hue and saturation whatever the lighting: both scaled so their brightest channel is 1.
inline bool SameChroma(const Color& pixel, const Color& surface, float tolerance) {
  const float p = std::max({pixel.r, pixel.g, pixel.b}), s = std::max({surface.r, surface.g, surface.b});
  if (p < 0.1f || s <= 0) return false;
  return Near({pixel.r / p, pixel.g / p, pixel.b / p, 1}, {surface.r / s, surface.g / s, surface.b / s, 1}, tolerance);
}

inline bool Inside(const Rect& r, int x, int y) {
  return float(x) >= r.x && float(x) < r.x + r.width && float(y) >= r.y && float(y) < r.y + r.height;
}

}  // namespace picture

class WindowSession : public GameSession {
 protected:
  void SetUp() override {
    if (!window.Open({.vsync = false, .hidden = true})) GTEST_SKIP() << "no display or GL context";
    renderer = std::make_unique<GlRenderer>(window);
    if (!renderer->Init()) GTEST_SKIP() << "GL 3.3 / GLES 3.0 shaders unavailable";
    renderer->SetPresent(false);
    GameSession::SetUp();
    engine.Attach(renderer.get());
    window.PumpEvents(engine);  // the engine's screen takes the window's size
  }
  void TearDown() override {
    engine.Attach<GlRenderer>(nullptr);
    GameSession::TearDown();
  }

  void StartGame() {
    ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
    ASSERT_TRUE(RunUntil([&] { return engine.Get<EngineScenes>().activeSceneIndex() == 1 && Manager(); }, 30));
  }

  RenderImage Picture() const {
    RenderImage img;
    EXPECT_TRUE(renderer->ReadFrame(img));
    return img;
  }

  /// A mouse press, move (left button held) or release at a point of the engine's screen
  /// (origin bottom left), queued as an SDL event in window coordinates.
  void PushSdlMouse(Uint32 type, Vector2 at) {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    int winW = window.width(), winH = window.height();
    if (w) SDL_GetWindowSize(w, &winW, &winH);
    const int x = int(at.x * float(winW) / float(window.width()));
    const int y = int((float(window.height()) - at.y) * float(winH) / float(window.height()));
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = w ? SDL_GetWindowID(w) : 0;
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = w ? SDL_GetWindowID(w) : 0;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  /// A left press and release at a point of the engine's screen, fed in by the window's own
  /// event pump.
  void SdlClick(Vector2 at) {
    PushSdlMouse(SDL_MOUSEBUTTONDOWN, at);
    PushSdlMouse(SDL_MOUSEBUTTONUP, at);
    ASSERT_TRUE(window.PumpEvents(engine));
    Frame();
  }

  /// Screen pixel of a world point in the main camera's view (origin bottom left).
  Vector2 Project(Vector3 p) const {
    const Camera* camera = Camera::main();
    if (!camera) return {};
    const Transform& t = camera->transform();
    const float w = float(window.width()), h = float(window.height());
    const Mat4 vp =
        Mat4::Perspective(camera->fieldOfViewFor(w / h), w / h, camera->nearClipPlane, camera->farClipPlane) *
        Mat4::View(t.position(), t.rotation());
    const Vector4 c = vp * Vector4{p.x, p.y, p.z, 1};
    return {(c.x / c.w + 1) * 0.5f * w, (c.y / c.w + 1) * 0.5f * h};
  }

  /// Screen rectangles of the interface's drawn parts, leaving out the full-screen ones, so
  /// what is left of the picture is the 3D view.
  std::vector<Rect> InterfaceRects() const {
    std::vector<Rect> out;
    for (const Graphic* g : engine.FindObjectsOfType<Graphic>()) {
      const RectTransform* rt = g->sceneObject().GetComponent<RectTransform>();
      if (!rt || !g->enabled() || !g->sceneObject().activeInHierarchy()) continue;
      const Rect r = rt->GetWorldRect();
      if (r.width >= 0.9f * float(window.width()) && r.height >= 0.9f * float(window.height())) continue;
      out.push_back(r);
    }
    return out;
  }

  Window window;
  std::unique_ptr<GlRenderer> renderer;
};
