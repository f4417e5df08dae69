/*
 * Opens an SDL window with a GL context and turns SDL's event queue into calls on the engine. Open
 * starts the video subsystem and has CreateWith try the context kinds in turn; Close undoes
 * whatever part was reached, so it serves a failed Open as well as the destructor. PumpEvents
 * refreshes the drawable size before it drains the queue, because the pointer conversions depend
 * on it. The size at creation is kept apart from the current one for framebufferFollowsSize to
 * compare.
 */
#include "platform/backends/sdl/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Maps by keycode, so Key::W is the key that types w in the user's layout, while the browser
// window maps by physical position. PumpEvents drops whatever comes out as Key::None.
Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    default: return Key::None;
  }
}

// Only presence counts: a variable set to an empty string still passes as a display.
bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }
}  // namespace

Window::~Window() { Close(); }

bool Window::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log::Warning(std::string("The clipboard refused the text: ") + SDL_GetError());
  return false;
}

bool Window::Open(const WindowSettings& settings) {
  if (window_) return true;
  // Without a display, and unless a driver was chosen, draw with the offscreen driver.
  if (!HasDisplay() && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // The game ends a run on SIGINT and SIGTERM itself (after the frame, with its summary); SDL's
  // own handlers would turn them into a quit and the status would lose the signal.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The hints above must be set before this call, since SDL reads them while the video subsystem
  // starts.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Window: no video driver: ") + SDL_GetError());
    return false;
  }
  // Set before CreateWith, so that the Close after a failure also shuts the subsystem down.
  sdlStarted_ = true;
  if (CreateWith(settings)) return true;
  // The error is read before Close, whose SDL calls could replace it.
  Log::Error(std::string("Window: cannot create a GL window: ") + SDL_GetError());
  Close();
  return false;
}

bool Window::CreateWith(const WindowSettings& s) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  struct Profile {
    int mask, major, minor;
    bool gles;
  };
  // In order of preference: ES 3.0 is tried only when 3.3 core gives no window or no context.
  static constexpr Profile kProfiles[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                          {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
  for (const Profile& p : kProfiles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.mask);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // SDL chooses the window's pixel format from the GL attributes, so they come first and each
    // profile gets a window of its own.
    window_ =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) continue;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      gles_ = p.gles;
      SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
      SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
      // No engine is known yet; this call only fills width_ and height_, which are then kept as
      // the surface's size.
      UpdateSize(nullptr);
      surfaceWidth_ = width_;
      surfaceHeight_ = height_;
      return true;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  return false;
}

void Window::Close() {
  // The context goes before its window, and both before the subsystem. Clearing the fields makes a
  // second Close, such as the destructor's, do nothing.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  sdlStarted_ = false;
}

std::string Window::driver() const {
  // SDL returns null while no video driver is running, which a std::string cannot be built from.
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

void Window::UpdateSize(Engine* engine) {
  if (!window_) return;
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  if (engine) {
    engine->screen().width = width_;
    engine->screen().height = height_;
  }
}

bool Window::PumpEvents(Engine& engine) {
  UpdateSize(&engine);
  int winW = 1, winH = 1;
  if (window_) SDL_GetWindowSize(window_, &winW, &winH);
  // Window points to drawable pixels, origin moved to the bottom left.
  auto toScreen = [&](int x, int y) {
    // With an 800 x 600 window and a 1600 x 1200 drawable both scales are 2, so a click at (100,
    // 50) becomes (200, 1100).
    float sx = winW > 0 ? float(width_) / float(winW) : 1, sy = winH > 0 ? float(height_) / float(winH) : 1;
    return Vector2{float(x) * sx, float(height_) - float(y) * sy};
  };
  // Finger positions run from 0 to 1 across the window.
  auto fromTouch = [&](float x, float y) { return Vector2{x * float(width_), float(height_) - y * float(height_)}; };
  Input& in = engine.input();
  bool keepGoing = true;
  SDL_Event e;
  // A quit does not end the loop: events queued behind it are still delivered, and the result is
  // returned once the queue is empty.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: keepGoing = false; break;
      // A touch screen's mouse events copy its finger events, which are taken instead.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          in.QueuePointerDown(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          in.QueuePointerUp(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) in.QueuePointerMove(toScreen(e.motion.x, e.motion.y));
        break;
      // The first finger down is the pointer until it lifts; fingers made up from the mouse are not.
      case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || touching_) break;
        touching_ = true;
        finger_ = e.tfinger.fingerId;
        in.QueuePointerDown(fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (touching_ && e.tfinger.fingerId == finger_ && e.tfinger.touchId != SDL_MOUSE_TOUCHID)
          in.QueuePointerMove(fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        // Only the finger that went down first can release the pointer; a second finger lifting
        // changes nothing.
        if (!touching_ || e.tfinger.fingerId != finger_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        touching_ = false;
        in.QueuePointerUp(fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_MOUSEWHEEL: {
        // SDL reports a flipped wheel with opposite signs, so a y of 1 is turned back into -1
        // here.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        in.QueueScroll({float(e.wheel.x) * flip, float(e.wheel.y) * flip});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key queues one press and, later, one release.
        if (e.key.repeat) break;
        if (Key k = KeyOf(e.key.keysym.sym); k != Key::None) in.QueueKey(k, e.type == SDL_KEYDOWN);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetApplicationPaused(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetApplicationPaused(false);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize(&engine);
        break;
      case SDL_APP_WILLENTERBACKGROUND: engine.SetApplicationPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: engine.SetApplicationPaused(false); break;
      default: break;
    }
  }
  return keepGoing;
}

bool Window::framebufferFollowsSize() const {
  // With the offscreen driver this holds only while the drawable has its creation size: made at
  // 800 x 600 and resized to 1024 x 768 it turns false, and true again on going back. With other
  // drivers it is true at any size.
  return (width_ == surfaceWidth_ && height_ == surfaceHeight_) || driver() != "offscreen";
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void Window::Resize(int width, int height) {
  // width_ and height_ keep their old values here until UpdateSize next asks SDL for the drawable
  // size.
  if (window_) SDL_SetWindowSize(window_, width, height);
}
