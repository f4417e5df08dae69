#pragma once
// What a bare SDL + GL program does before its first picture (window, context, clear, swap),
// with the game window's choices (driver, profile, attributes), so that only the game's own
// start work differs. Shared by render_bench's in-process start and the bare program it
// launches.
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace bench {
/// Opens, shows one cleared frame and closes again; `shown` is when the frame was done.
/// False with the reason in `error` when no window or GL 3.3 context can be had.
inline bool BareStart(int width, int height, std::chrono::steady_clock::time_point& shown, std::string& error) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "no video driver";
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
  if (!c) {
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no GL 3.3 context";
    return false;
  }
  glClearColor(0.3f, 0.5f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(w);
  glFinish();
  shown = std::chrono::steady_clock::now();
  SDL_GL_DeleteContext(c);
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}
}  // namespace bench
