#pragma once
// The haptics plugin: success, failure and warning patterns and a plain vibration, behind one
// global on/off switch (on at start; the vibration toggle writes it). This build drives no
// motor on any platform: each call is only recorded (SdkRecorder, sdk "haptics", memory only).
// While off, pattern calls are still recorded, marked suppressed, so tests can tell "played"
// from "asked for but muted".
class Haptics {
 public:
  static void Success();
  static void Failure();
  static void Warning();
  static void Vibrate();

  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  /// Back to on.
  static void Reset();
};
