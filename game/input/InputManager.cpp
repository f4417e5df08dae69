/*
 * Samples the primary button and pointer once a frame; OnFrame writes the drags and the getters
 * only scale what it left.
 */
#include "game/input/InputManager.h"
#include "platform/core/Input.h"


void InputManager::Reflect(Reflector& r) {
  r.Field("m_Sensitivity", &InputManager::m_Sensitivity, FieldFlags::Authored);
}

bool InputManager::IsInputDown() const { return input().GetMouseButton(0); }

Vector3 InputManager::TouchPosition() const { return Vector3(input().mousePosition()); }

Vector3 InputManager::RatioDrag() const {
  // Guards the division; on a 1000 pixel screen a movement of 80 gives 80 / 1000 / 0.8 = 0.1.
  float width = float(screen().width);
  if (width <= 0) return {};
  return m_DeltaDrag / width / 0.8f;
}

void InputManager::OnFrame() {
  const Input& input = this->input();
  Vector3 position(input.mousePosition());
  if (input.GetMouseButtonDown(0)) {
    // Both start at the press, so its first movement is zero.
    m_InputDownPosition = position;
    m_LastInputPosition = position;
  }
  if (input.GetMouseButton(0)) {
    m_Drag = position - m_InputDownPosition;
    m_DeltaDrag = position - m_LastInputPosition;
    m_DampedDrag = m_DampedDrag + m_DeltaDrag * m_Sensitivity;
    m_LastInputPosition = position;
  }
  if (input.GetMouseButtonUp(0)) m_DeltaDrag = Vector3::Zero();
  m_Drag = m_Drag * 0.9f;
  m_DampedDrag = m_DampedDrag * 0.9f;
}
