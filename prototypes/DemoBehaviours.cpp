/*
 * Two toggle buttons each keep their setting as an integer preference, show the matching sprite
 * and pass the setting to the haptics or the audio mute switch. Starting applies the stored value,
 * and a press reads the store again, flips it and applies the result, so no second copy of the
 * state can drift from it. Enabling hooks the action to the button and disabling unhooks it. The
 * two pointer behaviours work afresh each frame: one eases towards a world point at a chosen
 * depth, the other jumps straight to the pointer.
 */
#include "prototypes/DemoBehaviours.h"

#include "platform/audio/Audio.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Raycast.h"
#include "platform/graphics/Rendering.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr const char* kVibKey = "Vib";
constexpr const char* kSoundKey = "Sound";
constexpr float kRayLength = 100;
constexpr float kPressedTilt = 40;
}  // namespace

void TogVib::Reflect(Reflector& r) {
  r.Field("IphoneVib", &TogVib::IphoneVib)
      .Field("IphoneNotVib", &TogVib::IphoneNotVib)
      .Field("IphoneImg", &TogVib::IphoneImg);
}

void TogVib::Show(const Handle<Sprite>& sprite) {
  // A missing image is only logged; the callers go on to store and apply the setting, so the
  // toggle works without its picture.
  if (Image* image = IphoneImg.Get()) image->sprite = sprite;
  else Log::Error("TogVib: IphoneImg is not set", this);
}

void TogVib::OnStart() {
  const bool off = StoredPreferences::GetInt(kVibKey, 0) != 0;
  Show(off ? IphoneNotVib : IphoneVib);
  Haptics::SetEnabled(!off);
}

void TogVib::OnEnable() {
  // A listener id of 0 means not hooked. The check keeps a repeated enable from adding a second
  // listener, which would flip the setting twice per press.
  if (m_Listener) return;
  m_Button = GetComponent<Button>();
  if (Button* b = m_Button.Get()) m_Listener = b->onClick.AddListener([this] { Vibration(); });
}

void TogVib::OnDisable() {
  // The handle is resolved again because the button may be gone by now; the id is cleared either
  // way so that the next enable can hook up afresh.
  if (Button* b = m_Button.Get(); b && m_Listener) b->onClick.RemoveListener(m_Listener);
  m_Listener = 0;
}

void TogVib::Vibration() {
  // Any nonzero value counts as off, but a press writes only 0 or 1: a stored 5 becomes 0 on the
  // first press and 1 on the next.
  if (StoredPreferences::GetInt(kVibKey, 0) != 0) {
    Show(IphoneVib);
    StoredPreferences::SetInt(kVibKey, 0);
    Haptics::SetEnabled(true);
    Haptics::Warning();
  } else {
    Show(IphoneNotVib);
    Haptics::SetEnabled(false);
    StoredPreferences::SetInt(kVibKey, 1);
  }
}

void TogSound::Reflect(Reflector& r) {
  r.Field("SoundOn", &TogSound::SoundOn).Field("SoundOff", &TogSound::SoundOff).Field("SoundImg", &TogSound::SoundImg);
}

void TogSound::Show(bool on) {
  if (Image* image = SoundImg.Get()) image->sprite = on ? SoundOn : SoundOff;
  else Log::Error("TogSound: SoundImg is not set", this);
}

void TogSound::ApplyStoredSetting() { Audio::SetMuted(StoredPreferences::GetInt(kSoundKey, 0) != 0); }

void TogSound::OnStart() {
  Show(StoredPreferences::GetInt(kSoundKey, 0) == 0);
  ApplyStoredSetting();
}

void TogSound::OnEnable() {
  if (m_Listener) return;
  m_Button = GetComponent<Button>();
  if (Button* b = m_Button.Get()) m_Listener = b->onClick.AddListener([this] { Sound(); });
}

void TogSound::OnDisable() {
  if (Button* b = m_Button.Get(); b && m_Listener) b->onClick.RemoveListener(m_Listener);
  m_Listener = 0;
}

void TogSound::Sound() {
  // The new state, not the present one: a stored 1 means muted, so turnOn is true, 0 is written
  // and the audio is unmuted.
  const bool turnOn = StoredPreferences::GetInt(kSoundKey, 0) != 0;
  Show(turnOn);
  StoredPreferences::SetInt(kSoundKey, turnOn ? 0 : 1);
  Audio::SetMuted(!turnOn);
  // A sample of what turning the sound on sounds like.
  if (turnOn) Audio::PlayEffect("Button");
}

void MoveWithMouse::Reflect(Reflector& r) {
  r.Field("speedMove", &MoveWithMouse::speedMove)
      .Field("offset", &MoveWithMouse::offset)
      .Field("overrideZ", &MoveWithMouse::overrideZ)
      .Field("overrideZValue", &MoveWithMouse::overrideZValue)
      .Field("overrideTargetZ", &MoveWithMouse::overrideTargetZ)
      .Field("overrideTargetZValue", &MoveWithMouse::overrideTargetZValue);
}

void MoveWithMouse::OnFrame() {
  const Camera* camera = Camera::main();
  if (!camera) {
    if (!m_bReported) Log::Error("MoveWithMouse: no main camera", this);
    m_bReported = true;
    return;
  }
  const Vector2 pointer = input().mousePosition();
  Transform& t = transform();
  if (overrideTargetZ) {
    if (const Transform* layerOf = overrideTargetZValue.Get()) {
      RaycastHit hit;
      const Ray ray = CameraProjection::ScreenPointToRay(*camera, pointer);
      // Only the reference object's layer is tested, up to kRayLength away. On a miss
      // overrideZValue keeps the depth of the last hit.
      if (Physics::Raycast(ray, hit, kRayLength, LayerMask::Of(layerOf->sceneObject().Layer())))
        overrideZValue = hit.point.z;
    } else if (!m_bReported) {
      Log::Error("MoveWithMouse: overrideTargetZValue is not set", this);
      m_bReported = true;
    }
  } else if (!overrideZ) {
    overrideZValue = t.position().z;
  }
  // The projection needs a distance from the camera, not a world z: a camera at z -10 and a plane
  // at z 5 give 15.
  const float depth = std::fabs(camera->transform().position().z - overrideZValue);
  const Vector3 world = CameraProjection::ScreenToWorldPoint(*camera, {pointer.x, pointer.y, depth});
  const Vector3 goal = Vector3{world.x, world.y, overrideZValue} + offset;
  // The clamp stops a long frame from overshooting the goal. Speed 5 and a frame of 0.02 s cover
  // 0.1 of the remaining way.
  t.SetPosition(Vector3::Lerp(t.position(), goal, Mathf::Clamp01(speedMove * Time::deltaTime())));
}

void CursorMove::Reflect(Reflector& r) {
  r.Field("x", &CursorMove::x).Field("y", &CursorMove::y).Field("c", &CursorMove::c);
}

void CursorMove::OnFrame() {
  // The local hides the accessor of the same name, so the call needs this->.
  const Input& input = this->input();
  const Vector2 pointer = input.mousePosition();
  // x is added but y is subtracted: with x 10 and y 20, a pointer at (100, 200) gives (110, 180).
  const Vector2 at{pointer.x + x, pointer.y - y};
  if (RectTransform* rt = GetComponent<RectTransform>()) rt->PlacePivotAt(at);
  else transform().SetPosition({at.x, at.y, 0});
  transform().SetRotation(Quaternion::Euler(0, 0, input.GetMouseButton(0) ? kPressedTilt : 0));
  const size_t index = input.GetKey(Key::Space) ? 1 : 0;
  Image* image = GetComponent<Image>();
  if (!image) return;
  if (index < c.size()) image->color = c[index];
  else if (!m_bReported) {
    Log::Error("CursorMove: c needs two colours", this);
    m_bReported = true;
  }
}
