#pragma once
// The SDL window with its GL context, and the mapping of window events to the engine: pointer
// (the mouse, or a touch screen's first finger) and keys to Input (y flipped so the origin is
// bottom left), focus to the application pause, size to the engine's Screen. With no display
// it falls back to SDL's offscreen driver.
// The browser build implements the same class over the page's canvas (WebWindow.cpp).
#include <string>

class Engine;
struct SDL_Window;

struct WindowSettings {
  int width = 540;  // portrait phone shape
  int height = 960;
  std::string title = "Monster Race";
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // tests draw without showing anything
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and a GL 3.3 core (else GLES 3.0) context; false with an error line
  /// when no video driver or context can be had.
  bool Open(const WindowSettings& settings = {});
  void Close();
  bool isOpen() const { return window_ != nullptr || context_ != nullptr; }
  /// True for a GLES context (shaders pick their dialect from it).
  bool isGles() const { return gles_; }
  /// Name of the SDL video driver in use ("x11", "wayland", "offscreen", ...).
  std::string driver() const;

  /// Feeds pending window events to the engine; false once the user asked to quit.
  bool PumpEvents(Engine& engine);
  /// Drawable size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  /// False when the window's own framebuffer is not of the drawable size: SDL's offscreen
  /// driver keeps the surface it made at the first size. The renderer then draws offscreen.
  bool framebufferFollowsSize() const;
  void Swap();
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
  // The finger that is the pointer while it touches (the browser build has its own).
  [[maybe_unused]] bool touching_ = false;
  [[maybe_unused]] long long finger_ = 0;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;  // the drawable size when the context was made
};
