#pragma once
// What the renderer draws into: a window's GL context, made current by its backend (the SDL
// window on the desktop, the page's canvas in the browser; see platform/backends/). The
// renderer knows no window system.
#include <string>

/// How a backend opens its surface.
struct WindowSettings {
  int width = 540;  // portrait phone shape
  int height = 960;
  std::string title = "Monster Race";
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // tests draw without showing anything
};

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  virtual bool isOpen() const = 0;
  /// True for a GLES context (shaders pick their dialect from it).
  virtual bool isGles() const = 0;
  /// Drawable size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// False when the surface's own framebuffer is not of the drawable size (SDL's offscreen
  /// driver keeps the surface it made at the first size): the renderer then draws offscreen.
  virtual bool framebufferFollowsSize() const = 0;
  /// Shows the frame drawn.
  virtual void Swap() = 0;
};
