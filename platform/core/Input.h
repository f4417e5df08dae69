#pragma once
// Input as the game reads it: the primary pointer (mouse button 0 or the first touch), keys,
// named axes and buttons. The backend queues raw events; the frame samples them once.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

enum class Key : int32_t { None, Left, Right, Up, Down, Space, W, A, S, D, Escape, Return, Count };

class Input {
 public:
  // Backend side (window events, tests, the autoplay bot).
  void QueuePointerDown(Vector2 screenPos);
  void QueuePointerUp(Vector2 screenPos);
  void QueuePointerMove(Vector2 screenPos);
  void QueueKey(Key key, bool down);
  /// A mouse wheel turn: y > 0 away from the user (scrolls towards the top), x > 0 to the right.
  void QueueScroll(Vector2 amount);
  /// Turns the queued events into this frame's state (called by the engine, phase 2).
  void Sample();

  // Game side.
  bool GetMouseButtonDown(int button) const { return button == 0 && pressedThisFrame_; }
  bool GetMouseButton(int button) const { return button == 0 && held_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && releasedThisFrame_; }
  /// Pixels, origin at the bottom left of the screen.
  Vector2 mousePosition() const { return position_; }
  /// Where the last press happened (differs from mousePosition when the pointer moved since,
  /// also within the frame of the press).
  Vector2 pressPosition() const { return pressPosition_; }
  /// This frame's wheel turns, summed (zero when the wheel did not move).
  Vector2 mouseScrollDelta() const { return scrollDelta_; }
  int touchCount() const { return held_ ? 1 : 0; }
  bool GetKey(Key k) const { return keys_[size_t(k)]; }
  bool GetKeyDown(Key k) const { return keysDown_[size_t(k)]; }
  bool GetKeyUp(Key k) const { return keysUp_[size_t(k)]; }
  /// "Horizontal" and "Vertical" in [-1, 1] from the arrows and WASD.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
  /// "Jump" from space.
  bool GetButtonDown(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  void Reset();

  struct Event {
    enum Kind : int32_t { Down, Up, Move, KeyDown, KeyUp, Scroll } kind;
    Vector2 pos;
    Key key;
  };
  /// The events queued for the coming frame (a recorder reads them, a replay replaces them).
  const std::vector<Event>& Queued() const { return queue_; }
  void ClearQueued() { queue_.clear(); }

 private:
  std::vector<Event> queue_;
  bool held_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
  Vector2 position_, pressPosition_, scrollDelta_;
  std::array<bool, size_t(Key::Count)> keys_{}, keysDown_{}, keysUp_{};
};

enum class ScreenOrientation : int32_t { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The screen the game draws to, in pixels; tests may set every value.
struct Screen {
  int width = 540;
  int height = 960;
  float dpi = 160;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  /// In pixels, origin bottom left; an empty rectangle means the whole screen.
  Rect safeArea{0, 0, 0, 0};
  bool isMobile = false;
  Rect SafeArea() const { return safeArea.width > 0 ? safeArea : Rect{0, 0, float(width), float(height)}; }
};
