#pragma once
// Relays the pointer events of an interface element (press, release, click) to callbacks that
// receive the button, unless it is switched off. The element needs a graphic to be hit.
#include "platform/core/Component.h"
#include "platform/ui/Multicast.h"
#include "platform/ui/PointerEvents.h"

class UIButton : public Behaviour, public IPointerClickHandler, public IPointerDownHandler, public IPointerUpHandler {
  MR_OBJECT(UIButton, Behaviour)
 public:
  Multicast<UIButton*> OnMouseClick;
  Multicast<UIButton*> OnMouseDown;
  Multicast<UIButton*> OnMouseUp;
  /// When false, no callback is called.
  bool interactable = true;

  static void Reflect(Reflector& r) { r.Field("interactable", &UIButton::interactable); }

  /// Called by the event system; the event data is not read.
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 private:
  void Relay(const Multicast<UIButton*>& callback) {
    if (interactable) callback.Invoke(this);
  }
};
