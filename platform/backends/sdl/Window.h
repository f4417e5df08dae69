#pragma once
// The SDL window with its GL context, and the mapping of window events to the engine: pointer
// (the mouse, or a touch screen's first finger) and keys to Input (y flipped so the origin is
// bottom left), focus to the application pause, size to the engine's Screen. With no display
// it falls back to SDL's offscreen driver.
// The browser build has its own Window over the page's canvas (platform/backends/web).
#include <string>

#include "platform/render/RenderSurface.h"

class Engine;
struct SDL_Window;

class Window final : public RenderSurface {
 public:
  Window() = default;
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and a GL 3.3 core (else GLES 3.0) context; false with an error line
  /// when no video driver or context can be had.
  bool Open(const WindowSettings& settings = {});
  void Close();
  bool isOpen() const override { return window_ != nullptr || context_ != nullptr; }
  bool isGles() const override { return gles_; }
  /// Name of the SDL video driver in use ("x11", "wayland", "offscreen", ...).
  std::string driver() const;

  /// Feeds pending window events to the engine; false once the user asked to quit.
  bool PumpEvents(Engine& engine);
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool framebufferFollowsSize() const override;
  void Swap() override;
  /// Puts UTF-8 text on the system clipboard (the window must be open); false with a warning
  /// when the clipboard refuses it.
  static bool SetClipboardText(const std::string& text);
  /// Asks for a new window size in screen points; the engine hears of it at the next PumpEvents.
  void Resize(int width, int height);

 private:
  bool CreateWith(const WindowSettings& settings);
  void UpdateSize(Engine* engine);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool sdlStarted_ = false;
  int width_ = 0, height_ = 0;
  // The finger that is the pointer while it touches.
  bool touching_ = false;
  long long finger_ = 0;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;  // the drawable size when the context was made
};
