#pragma once
// Primary-pointer drags in screen pixels: since the press, this frame's movement, a damped sum
// of movements, and the frame movement relative to the screen width. Decay is per frame.
#include "foundation/Singleton.h"

class InputManager : public Singleton<InputManager> {
  MR_OBJECT(InputManager, Singleton<InputManager>)
 public:
  Vector3 Drag() const { return m_Drag * m_Sensitivity; }
  Vector3 RatioDrag() const;
  Vector3 DampedDrag() const { return m_DampedDrag * m_Sensitivity; }
  Vector3 DeltaDrag() const { return m_DeltaDrag * m_Sensitivity; }
  bool IsInputDown() const;
  Vector3 TouchPosition() const;

  void OnFrame() override;
  static void Reflect(Reflector& r);

  float m_Sensitivity = 1.0f;

 private:
  Vector3 m_Drag;
  Vector3 m_DampedDrag;
  Vector3 m_DeltaDrag;
  Vector3 m_LastInputPosition;
  Vector3 m_InputDownPosition;
};
