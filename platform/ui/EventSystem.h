#pragma once
#include <optional>
// Dispatches the primary pointer to the interface each frame.
//
// Hit test: every root canvas in sortingOrder (ties in creation order), each drawn parent
// first and children in sibling order; the last enabled, active graphic with raycastTarget
// whose rectangle holds the point is the topmost. A press goes to the nearest object (the hit
// one or an ancestor) with a down handler, else with a click handler; the release goes to the
// pressed object; a click follows when the click handler under the release is the one found
// at the press. A press and release in the same frame are handled in that order.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

class Graphic;

class EventSystem : public Behaviour {
  MR_OBJECT(EventSystem, Behaviour)
 public:
  /// Reads the engine's input and dispatches this frame's press and release.
  void OnFrame() override;
  /// Dispatches a press and/or release at a screen point (OnFrame uses this).
  /// `pressPosition` is where a press of this frame happened; `position` where the pointer is now.
  void ProcessPointer(bool pressed, bool released, Vector2 position, std::optional<Vector2> pressPosition = {});

  /// Graphics under a screen point, topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screen) const;
  /// Every graphic of the scene's canvases in draw order (first drawn first).
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  /// True while a press is held on some object.
  bool isPointerPressed() const { return pressed_; }
  const PointerEventData& pointerData() const { return data_; }

 private:
  PointerEventData data_;
  Handle<SceneObject> clickTarget_;
  bool pressed_ = false;
};
