/*
 * Forwards each pointer event to its callback list through Relay's switch.
 */
#include "game/ui/UIButton.h"

void UIButton::OnPointerClick(PointerEventData&) { Relay(OnMouseClick); }
void UIButton::OnPointerDown(PointerEventData&) { Relay(OnMouseDown); }
void UIButton::OnPointerUp(PointerEventData&) { Relay(OnMouseUp); }
