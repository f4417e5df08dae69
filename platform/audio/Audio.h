#pragma once
// Sounds and music: WAV files under the content folder's sounds/ (name without extension),
// one-shot effects and one looping music track, behind a master volume and a mute switch.
// Where no audio device opens (headless machines, CI), Open warns once and every other call
// does nothing, so the game runs silently. The API names no OpenAL type, so another platform
// can implement it over its own OpenAL. In the browser build the device is the page's Web
// Audio, which the browser holds suspended until the player's first touch, click or key.
#include <string>
#include <string_view>

class Audio {
 public:
  /// Opens the default device; false (with one warning) when there is none. Opening twice
  /// keeps the first device.
  static bool Open();
  /// Stops everything and releases the device and the loaded sounds.
  static void Close();
  static bool IsOpen();

  /// Plays a sound once; a sound that cannot be loaded is reported once and then skipped.
  static void PlayEffect(std::string_view name);
  /// Loops a music track; the track already playing is left alone, another one replaces it.
  static void PlayMusic(std::string_view name);
  static void StopMusic();
  /// The looping track's name, "" when none.
  static std::string Music();

  /// Master volume in [0, 1] (clamped).
  static void SetVolume(float volume);
  static float Volume();
  /// Music volume in [0, 1] relative to the master volume.
  static void SetMusicVolume(float volume);
  /// Muted: nothing is heard and no effect starts; the music pauses in its place and unmuting
  /// resumes it.
  static void SetMuted(bool muted);
  static bool IsMuted();
  /// Paused (a paused game): every playing sound and the music hold where they are and resuming
  /// goes on from there; effects started meanwhile (a menu's clicks) play. Independent of the
  /// mute switch.
  static void SetPaused(bool paused);
  static bool IsPaused();

  /// Seconds of sound the device has mixed since Open: where a sound started now begins in
  /// the output (a recording's timeline). -1 without a device or where the device has no clock.
  static double DeviceSeconds();

  /// Effects started since the last Open (counted even when muted or without a device, so
  /// tests can tell which steps asked for sound).
  static int EffectsRequested();
  static std::string LastEffect();
};
