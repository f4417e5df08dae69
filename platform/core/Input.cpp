/*
 * Turns queued raw events into pointer and key state that holds still for a whole frame. The Queue
 * methods only append; Sample clears the previous frame's edges and scroll, replays the queue in
 * order and empties it. Held state carries over between samples, while pressed and released edges
 * last until the next one.
 */
#include "platform/core/Input.h"

void Input::QueuePointerDown(Vector2 p) { queue_.push_back({Event::Down, p, Key::None}); }
void Input::QueuePointerUp(Vector2 p) { queue_.push_back({Event::Up, p, Key::None}); }
void Input::QueuePointerMove(Vector2 p) { queue_.push_back({Event::Move, p, Key::None}); }
void Input::QueueKey(Key key, bool down) { queue_.push_back({down ? Event::KeyDown : Event::KeyUp, {}, key}); }
void Input::QueueScroll(Vector2 amount) { queue_.push_back({Event::Scroll, amount, Key::None}); }

// A Down and an Up in the same queue set both edges and leave held_ false, so a quick tap is still
// seen.
void Input::Sample() {
  pressedThisFrame_ = releasedThisFrame_ = false;
  scrollDelta_ = {};
  keysDown_.fill(false);
  keysUp_.fill(false);
  for (const Event& e : queue_) {
    switch (e.kind) {
      case Event::Down:
        position_ = pressPosition_ = e.pos;
        // A repeated Down while held moves pressPosition_ but raises no new press edge.
        if (!held_) pressedThisFrame_ = true;
        held_ = true;
        break;
      case Event::Up:
        position_ = e.pos;
        if (held_) releasedThisFrame_ = true;
        held_ = false;
        break;
      case Event::Move: position_ = e.pos; break;
      case Event::Scroll: scrollDelta_ = scrollDelta_ + e.pos; break;
      case Event::KeyDown:
        // Key repeat sends further KeyDown events; only the first, with the key still up, counts
        // as an edge.
        if (!keys_[size_t(e.key)]) keysDown_[size_t(e.key)] = true;
        keys_[size_t(e.key)] = true;
        break;
      case Event::KeyUp:
        if (keys_[size_t(e.key)]) keysUp_[size_t(e.key)] = true;
        keys_[size_t(e.key)] = false;
        break;
    }
  }
  queue_.clear();
}

float Input::GetAxis(std::string_view name) const {
  float v = 0;
  // Opposite keys cancel: Left with D gives 0, while Right with D still gives 1.
  if (name == "Horizontal") {
    if (keys_[size_t(Key::Right)] || keys_[size_t(Key::D)]) v += 1;
    if (keys_[size_t(Key::Left)] || keys_[size_t(Key::A)]) v -= 1;
  } else if (name == "Vertical") {
    if (keys_[size_t(Key::Up)] || keys_[size_t(Key::W)]) v += 1;
    if (keys_[size_t(Key::Down)] || keys_[size_t(Key::S)]) v -= 1;
  }
  return v;
}

bool Input::GetButtonDown(std::string_view name) const { return name == "Jump" && keysDown_[size_t(Key::Space)]; }
bool Input::GetButton(std::string_view name) const { return name == "Jump" && keys_[size_t(Key::Space)]; }

// Held keys and the pointer are dropped without a release edge; both positions keep their last
// values.
void Input::Reset() {
  queue_.clear();
  scrollDelta_ = {};
  held_ = pressedThisFrame_ = releasedThisFrame_ = false;
  keys_.fill(false);
  keysDown_.fill(false);
  keysUp_.fill(false);
}
