#pragma once
// Sounds and music: Ogg Vorbis (or WAV) files under the content folder's sounds/ (name without
// extension; an .ogg comes before a .wav of the same name), one-shot effects and one looping
// music track, behind a master volume, a mute switch and a pause. An effect is decoded whole
// when first played; the music is decoded a little at a time into a short queue that Update
// keeps filled, so a long track costs a few kilobytes, not megabytes.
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
  /// An effect's length in seconds (loading it); 0 without a device or for a sound that
  /// cannot be loaded.
  static float EffectSeconds(std::string_view name);
  /// Loops a music track, after `delaySeconds` of silence (the music under a jingle), its first
  /// pass from `fromSeconds` in (from the start where the track is shorter); the track already
  /// playing is left alone, another one replaces it. A track that cannot be decoded is reported
  /// once and the music is silent. Asked for before Open, the track starts when the device opens.
  static void PlayMusic(std::string_view name, float delaySeconds = 0, float fromSeconds = 0);
  static void StopMusic();
  /// The looping track's name (or the one waiting for Open), "" when none.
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

  /// Pauses every playing effect and the music where they are (a pause menu); effects started
  /// while paused play (the menu's own clicks), a track asked for waits. Resume goes on from
  /// where each stopped.
  static void Pause();
  static void Resume();
  static bool IsPaused();

  /// Refills the music's queue with the next decoded pieces and restarts it after a stall.
  /// Once a frame: the engine part that RegisterPlatformAudioTypes adds calls it.
  static void Update();

  /// Seconds of sound the device has mixed since Open: where a sound started now begins in
  /// the output (a recording's timeline). -1 without a device or where the device has no clock.
  static double DeviceSeconds();

  /// Effects started since the last Open (counted even when muted or without a device, so
  /// tests can tell which steps asked for sound).
  static int EffectsRequested();
  static std::string LastEffect();
};
