#pragma once
// Pointer events: components implementing these interfaces receive presses, releases and
// clicks from the EventSystem, on the object hit or the nearest ancestor that handles them.
#include "platform/base/Math.h"
#include "platform/core/Object.h"

class SceneObject;

struct PointerEventData {
  /// Screen pixels, origin bottom left.
  Vector2 position;
  Vector2 pressPosition;
  int button = 0;
  /// The object that received the press (null before one).
  Handle<SceneObject> pointerPress;
  /// The topmost hit object under the pointer at the time of the event.
  Handle<SceneObject> pointerCurrentRaycast;
  /// Set by a press handler that already acted as the click: the release then clicks nothing.
  bool clickTaken = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

/// A click: press and release over the same handler.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
