/*
 * Lets a press on a button run its click at once: it marks the event's click as taken, so the
 * EventSystem skips the click at release, then presses the button.
 */
#include "platform/ui/Button.h"
#include "platform/core/SceneObject.h"

void PressToClick::OnPointerDown(PointerEventData& data) {
  Button* button = GetComponent<Button>();
  if (!button || !button->IsInteractable()) return;
  data.clickTaken = true;
  button->Press();
}
