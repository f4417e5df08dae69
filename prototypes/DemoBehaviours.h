#pragma once
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
// Small demo behaviours: the vibration toggle button, a pointer follower for 3D objects and an
// on-screen cursor.
#include <vector>

#include "platform/ui/Graphic.h"

/// The vibration setting, stored as the integer "Vib" (0 on, anything else off), shown by an
/// image and applied to the haptics switch.
class TogVib : public Behaviour {
  MR_OBJECT(TogVib, Behaviour)
 public:
  Handle<Sprite> IphoneVib;
  Handle<Sprite> IphoneNotVib;
  Handle<Image> IphoneImg;

  static void Reflect(Reflector& r);
  void OnStart() override;
  /// A button on the same object presses the toggle: scene files cannot hold click listeners.
  void OnEnable() override;
  void OnDisable() override;
  /// The toggle button's action: flips the setting, stores it, switches the haptics and, when
  /// turning them on, plays the warning pattern as a sample.
  void Vibration();

 private:
  void Show(const Handle<Sprite>& sprite);
  Handle<Button> m_Button;
  int m_Listener = 0;
};

/// The sound setting, stored as the integer "Sound" (0 on, anything else off) like the vibration
/// setting, shown by an image and applied to the audio's mute switch.
class TogSound : public Behaviour {
  MR_OBJECT(TogSound, Behaviour)
 public:
  Handle<Sprite> SoundOn;
  Handle<Sprite> SoundOff;
  Handle<Image> SoundImg;

  static void Reflect(Reflector& r);
  /// Mutes or unmutes the audio as the stored setting says. The game calls it before its first
  /// scene starts: the title's music begins before the title screen (and this toggle) is shown.
  static void ApplyStoredSetting();
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The toggle button's action: flips the setting, stores it and mutes or unmutes the audio.
  void Sound();

 private:
  void Show(bool on);
  Handle<Button> m_Button;
  int m_Listener = 0;
};

/// Eases towards the world point under the pointer, at a chosen depth.
class MoveWithMouse : public Behaviour {
  MR_OBJECT(MoveWithMouse, Behaviour)
 public:
  float speedMove = 0;
  Vector3 offset;
  bool overrideZ = false;
  float overrideZValue = 0;
  /// Takes the depth from what the pointer's ray hits on the layer of overrideTargetZValue.
  bool overrideTargetZ = false;
  Handle<Transform> overrideTargetZValue;

  static void Reflect(Reflector& r);
  void OnFrame() override;

 private:
  bool m_bReported = false;
};

/// Puts its object at the pointer (offset by x, y pixels), tilts it while the pointer is held
/// and colours its image c[1] while space is held, else c[0].
class CursorMove : public Behaviour {
  MR_OBJECT(CursorMove, Behaviour)
 public:
  float x = 0;
  float y = 0;
  std::vector<Color> c;

  static void Reflect(Reflector& r);
  void OnFrame() override;

 private:
  bool m_bReported = false;
};
