#pragma once
// Switches the scene light between a normal and a dark colour, at once, without a fade.
#include "foundation/Singleton.h"
#include "platform/graphics/Rendering.h"

class LightManager : public Singleton<LightManager> {
  MR_OBJECT(LightManager, Singleton<LightManager>)
 public:
  Handle<Light> m_Light;
  Color m_NormalLight = Color::White();
  Color m_DarkLight{0.2f, 0.2f, 0.3f, 1.0f};

  static void Reflect(Reflector& r);

  void SetLightToDark();
  void SetLightToNormal();
};
