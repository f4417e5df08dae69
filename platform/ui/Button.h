#pragma once
// A pressable element: a click runs the onClick listeners in the order they were added,
// unless the button is not interactable (or disabled, or inactive).
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Multicast.h"
#include "platform/ui/PointerEvents.h"

class Button : public Behaviour, public IPointerClickHandler {
  MR_OBJECT(Button, Behaviour)
 public:
  bool interactable = true;
  /// The background image the button shows (its sprite is swapped by callers).
  Handle<Image> targetGraphic;
  /// Listeners are runtime-only: copies of a button start without any.
  Multicast<> onClick;

  static void Reflect(Reflector& r) {
    r.Field("interactable", &Button::interactable).Field("targetGraphic", &Button::targetGraphic);
  }
  /// True when a click would run the listeners now.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  /// A click from code: the same rules as a pointer click.
  void Press() {
    if (IsInteractable()) onClick.Invoke();
  }
  void OnPointerClick(PointerEventData&) override { Press(); }
};

/// On a button's object: the button clicks when the pointer goes down on it, not when it is let
/// go, so a control played in a hurry (the monster buttons) answers at the touch; the release
/// then clicks nothing.
class PressToClick : public Behaviour, public IPointerDownHandler {
  MR_OBJECT(PressToClick, Behaviour)
 public:
  void OnPointerDown(PointerEventData& data) override;
};
