#pragma once
// The browser's window: the page's canvas (#canvas) with a WebGL 2 context, and the mapping of
// its events to the engine as the desktop window does: touch and the left mouse button to the
// one pointer (y flipped so the origin is bottom left), the page hidden to the application
// pause, the canvas size and the page's safe area (env(safe-area-inset-*)) to the engine's Screen.
#include <string>

#include "platform/base/Math.h"
#include "platform/render/RenderSurface.h"

class Engine;

class Window final : public RenderSurface {
 public:
  Window() = default;
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Makes the WebGL 2 context on the canvas; false with an error line when the page has none.
  bool Open(const WindowSettings& settings = {});
  void Close();
  bool isOpen() const override { return context_ != nullptr; }
  bool isGles() const override { return gles_; }
  /// "webgl2".
  std::string driver() const;

  /// Fits the canvas to the page; false once the page asked to quit (never).
  bool PumpEvents(Engine& engine);
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool framebufferFollowsSize() const override;
  void Swap() override;
  /// The page decides the canvas's size: nothing to do.
  void Resize(int width, int height);

 private:
  void UpdateSize(Engine* engine);
  void* context_ = nullptr;
  bool gles_ = false;
  int width_ = 0, height_ = 0;
  Rect safeArea_{0, 0, 0, 0};  // in pixels, origin bottom left; empty: the whole canvas
};
