/*
 * Writes one of two authored colours straight to the light; when the handle gives no light, both
 * calls do nothing.
 */
#include "game/effects/LightManager.h"

void LightManager::Reflect(Reflector& r) {
  r.Field("m_Light", &LightManager::m_Light, FieldFlags::Authored)
      .Field("m_NormalLight", &LightManager::m_NormalLight, FieldFlags::Authored)
      .Field("m_DarkLight", &LightManager::m_DarkLight, FieldFlags::Authored);
}

void LightManager::SetLightToDark() {
  if (Light* light = m_Light.Get()) light->color = m_DarkLight;
}

void LightManager::SetLightToNormal() {
  if (Light* light = m_Light.Get()) light->color = m_NormalLight;
}
