// The browser's Window: the page's canvas with a WebGL 2 context, its events mapped to the
// engine as the SDL window does. The page's style sheet sizes the canvas (the whole page, from
// the first paint, so nothing moves); it is drawn at the device pixel ratio. Touch and the
// left mouse button become the one pointer; the page hidden pauses the application.
//
// Browser callbacks run between frames, so they queue into the engine's Input directly; the
// visibility change reaches the engine at once, since a hidden page gets no frames.
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/backends/web/Window.h"

namespace {
constexpr const char* kCanvas = "#canvas";

struct WebState {
  Engine* engine = nullptr;
  double cssWidth = 1, cssHeight = 1;  // the canvas's size in CSS pixels
  int pixelWidth = 1, pixelHeight = 1;
  long touchId = -1;  // the touch that drives the pointer, -1 for none
  bool mouseHeld = false;
  Vector2 lastMouse;
  bool hidden = false;
};
WebState g_web;

// The page's safe-area insets in CSS pixels (left, top, right, bottom): the paddings of its
// #safe probe, which the style sheet sets from env(safe-area-inset-*); zeros without one.
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, ReadSafeInsets, (double* out), {
  const probe = document.getElementById("safe");
  const style = probe ? getComputedStyle(probe) : null;
  const names = ["paddingLeft", "paddingTop", "paddingRight", "paddingBottom"];
  for (let k = 0; k < 4; ++k) HEAPF64[(out >> 3) + k] = style ? parseFloat(style[names[k]]) || 0 : 0;
});
// clang-format on

Vector2 ToScreen(double cssX, double cssY) {
  const double sx = g_web.pixelWidth / g_web.cssWidth, sy = g_web.pixelHeight / g_web.cssHeight;
  return Vector2{float(cssX * sx), float(g_web.pixelHeight - cssY * sy)};
}

Key KeyOf(const char* code) {
  struct Row {
    const char* code;
    Key key;
  };
  static constexpr Row kKeys[] = {{"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
                                  {"ArrowDown", Key::Down}, {"Space", Key::Space},      {"KeyW", Key::W},
                                  {"KeyA", Key::A},         {"KeyS", Key::S},           {"KeyD", Key::D},
                                  {"Escape", Key::Escape},  {"Enter", Key::Return}};
  for (const Row& r : kKeys)
    if (std::strcmp(code, r.code) == 0) return r.key;
  return Key::None;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (!g_web.engine) return EM_FALSE;
  Input& in = g_web.engine->input();
  if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {  // released outside the canvas: released here
    if (g_web.mouseHeld) in.QueuePointerUp(g_web.lastMouse);
    g_web.mouseHeld = false;
    return EM_FALSE;
  }
  const Vector2 at = ToScreen(e->targetX, e->targetY);
  g_web.lastMouse = at;
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    in.QueuePointerMove(at);
    return EM_TRUE;
  }
  if (e->button != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !g_web.mouseHeld) in.QueuePointerDown(at);
  else if (type == EMSCRIPTEN_EVENT_MOUSEUP && g_web.mouseHeld) in.QueuePointerUp(at);
  g_web.mouseHeld = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  if (!g_web.engine) return EM_TRUE;
  Input& in = g_web.engine->input();
  for (int k = 0; k < e->numTouches; ++k) {
    const EmscriptenTouchPoint& t = e->touches[k];
    if (!t.isChanged) continue;
    const Vector2 at = ToScreen(t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (g_web.touchId != -1) continue;  // a second finger does not move the pointer
      g_web.touchId = t.identifier;
      in.QueuePointerDown(at);
    } else if (t.identifier == g_web.touchId) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        in.QueuePointerMove(at);
      } else {
        in.QueuePointerUp(at);
        g_web.touchId = -1;
      }
    }
  }
  return EM_TRUE;  // no emulated mouse events, no scrolling or zooming
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  if (!g_web.engine || e->repeat) return EM_FALSE;
  const Key k = KeyOf(e->code);
  if (k == Key::None) return EM_FALSE;
  g_web.engine->input().QueueKey(k, type == EMSCRIPTEN_EVENT_KEYDOWN);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  g_web.hidden = e->hidden;
  if (g_web.engine) g_web.engine->SetApplicationPaused(e->hidden);
  return EM_FALSE;
}
}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& settings) {
  if (context_) return true;
  (void)settings;  // the page decides the size; the title is the page's
  // The page makes the canvas's context before its first paint with these same attributes
  // (web/main.js), and this call gets that one back.
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_FALSE;
  attributes.alpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_TRUE;  // tests and screenshots read the canvas back
  // The renderer uses WebGL 2 itself only; turning every extension on costs the start-up a task.
  attributes.enableExtensionsByDefault = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    Log::Error("Window: this browser gives no WebGL 2 context");
    return false;
  }
  emscripten_webgl_make_context_current(context);
  context_ = reinterpret_cast<void*>(context);
  gles_ = true;
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseleave_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) g_web.hidden = visibility.hidden;
  UpdateSize(nullptr);
  return true;
}

void Window::Close() {
  if (!context_) return;
  g_web.engine = nullptr;
  emscripten_html5_remove_all_event_listeners();
  emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(context_)));
  context_ = nullptr;
}

std::string Window::driver() const { return "webgl2"; }

void Window::UpdateSize(Engine* engine) {
  double cssW = 0, cssH = 0;
  if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW <= 0 || cssH <= 0) {
    cssW = 540;
    cssH = 960;
  }
  const double ratio = emscripten_get_device_pixel_ratio();
  const int pixelW = std::max(1, int(std::lround(cssW * ratio))), pixelH = std::max(1, int(std::lround(cssH * ratio)));
  const bool resized = pixelW != width_ || pixelH != height_;
  if (resized) {
    emscripten_set_canvas_element_size(kCanvas, pixelW, pixelH);
    // The notch and the rounded corners move with the orientation: read again with the size.
    double insets[4];
    ReadSafeInsets(insets);
    const float l = float(insets[0] * ratio), t = float(insets[1] * ratio), r = float(insets[2] * ratio),
                b = float(insets[3] * ratio);
    const bool any = l > 0 || t > 0 || r > 0 || b > 0;
    safeArea_ = any ? Rect{l, b, std::max(0.0f, float(pixelW) - l - r), std::max(0.0f, float(pixelH) - t - b)} : Rect{};
  }
  g_web.cssWidth = cssW;
  g_web.cssHeight = cssH;
  g_web.pixelWidth = width_ = pixelW;
  g_web.pixelHeight = height_ = pixelH;
  if (engine) {
    engine->screen().width = width_;
    engine->screen().height = height_;
    engine->screen().safeArea = safeArea_;
  }
}

bool Window::PumpEvents(Engine& engine) {
  if (g_web.engine != &engine) {
    g_web.engine = &engine;
    engine.SetApplicationPaused(g_web.hidden);
  }
  UpdateSize(&engine);
  return true;  // a page is closed, not quit: preferences are written as they change
}

bool Window::framebufferFollowsSize() const { return true; }  // the canvas's drawing buffer is resized with it

void Window::Swap() {}  // the browser shows the frame when the main loop's callback returns

// The page's size decides the canvas's; UpdateSize follows it every frame.
void Window::Resize(int, int) {}
