#include "platform/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <AL/alext.h>  // the device clock; the browser's OpenAL has no extensions header
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/audio/Wav.h"
#include "platform/core/Log.h"
#include "platform/data/DataFolder.h"

namespace {
constexpr size_t kEffectVoices = 8;

struct AudioState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::map<std::string, ALuint, std::less<>> buffers;
  std::set<std::string, std::less<>> failed;
  std::array<ALuint, kEffectVoices> voices{};
  size_t nextVoice = 0;
  ALuint music = 0;
  std::string musicName;
  float volume = 1.0f;
  float musicVolume = 1.0f;
  bool muted = false;
  bool paused = false;
  bool warned = false;
  int requested = 0;
  std::string lastEffect;
};
AudioState& State() {
  static AudioState state;
  return state;
}

/// The sound libraries below OpenAL print their own complaints when no device exists; the one
/// warning of Open says it for the game, so their stderr is set aside while the device opens.
ALCdevice* OpenDeviceQuietly() {
#if defined(__EMSCRIPTEN__)
  return alcOpenDevice(nullptr);
#else
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (saved >= 0 && null >= 0) dup2(saved, STDERR_FILENO);
  if (null >= 0) close(null);
  if (saved >= 0) close(saved);
  return device;
#endif
}

void ApplyGain() {
  AudioState& s = State();
  if (!s.context) return;
  alListenerf(AL_GAIN, s.muted ? 0.0f : s.volume);
  if (s.music) alSourcef(s.music, AL_GAIN, s.musicVolume);
}

ALuint Buffer(std::string_view name) {
  AudioState& s = State();
  if (auto it = s.buffers.find(name); it != s.buffers.end()) return it->second;
  if (s.failed.contains(name)) return 0;
  const std::filesystem::path path = ContentFolder::Path() / "sounds" / (std::string(name) + ".wav");
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WavSound wav;
  std::string error = in ? "" : "cannot be read";
  if (error.empty() && !ParseWav(bytes, wav, error)) error = "is not usable: " + error;
  if (!error.empty()) {
    Log::Warning("Audio: " + path.string() + " " + error + "; the sound is skipped");
    s.failed.emplace(name);
    return 0;
  }
  const ALenum format = wav.channels == 1 ? (wav.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                          : (wav.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, format, wav.samples.data(), ALsizei(wav.samples.size()), wav.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("Audio: " + path.string() + " was refused by the sound device; the sound is skipped");
    alDeleteBuffers(1, &buffer);
    s.failed.emplace(name);
    return 0;
  }
  s.buffers.emplace(std::string(name), buffer);
  return buffer;
}

bool Playing(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

#if defined(__EMSCRIPTEN__)
// A browser holds a Web Audio context suspended until the user acts on the page, and only some
// events count: a touch when it ends, a mouse press or a key when it goes down. The toolchain's
// own resume listens once to touchstart, mousedown and keydown, so a first touch may come too
// early and a context suspended again later (a call on a phone) would stay silent: every such
// event resumes what is suspended. A hidden page suspends its sound as its game time stands still.
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, ResumeOnGesture, (), {
  if (Module.mrAudioGestures) return;
  Module.mrAudioGestures = true;
  const contexts = () => Object.values(AL.contexts).map((c) => c.audioCtx);
  const resume = () => {
    if (document.hidden) return;
    for (const ac of contexts()) if (ac.state === "suspended") ac.resume().catch(() => {});
  };
  for (const name of ["touchend", "pointerup", "mousedown", "keydown", "click"])
    window.addEventListener(name, resume, { capture: true, passive: true });
  document.addEventListener("visibilitychange", () => {
    for (const ac of contexts()) {
      if (document.hidden && ac.state === "running") {
        ac.mrHidden = true;
        ac.suspend().catch(() => {});
      } else if (!document.hidden && ac.mrHidden) {
        ac.mrHidden = false;
        ac.resume().catch(() => {});
      }
    }
  });
});
// clang-format on
#endif
}  // namespace

bool Audio::Open() {
  AudioState& s = State();
  s.requested = 0;
  s.lastEffect.clear();
  if (s.context) return true;
  s.device = OpenDeviceQuietly();
  if (s.device) s.context = alcCreateContext(s.device, nullptr);
  if (!s.context || !alcMakeContextCurrent(s.context)) {
    if (s.context) alcDestroyContext(s.context);
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    if (!s.warned) Log::Warning("Audio: no sound device; the game runs silently");
    s.warned = true;
    return false;
  }
  alGenSources(ALsizei(s.voices.size()), s.voices.data());
  alGenSources(1, &s.music);
  alSourcei(s.music, AL_LOOPING, AL_TRUE);
  for (ALuint v : s.voices) alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(s.music, AL_SOURCE_RELATIVE, AL_TRUE);
  ApplyGain();
#if defined(__EMSCRIPTEN__)
  ResumeOnGesture();
#endif
  return true;
}

void Audio::Close() {
  AudioState& s = State();
  if (s.context) {
    alSourceStopv(ALsizei(s.voices.size()), s.voices.data());
    alSourceStop(s.music);
    alDeleteSources(ALsizei(s.voices.size()), s.voices.data());
    alDeleteSources(1, &s.music);
    for (auto& [name, buffer] : s.buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
  }
  const float volume = s.volume, musicVolume = s.musicVolume;
  const bool muted = s.muted, warned = s.warned;
  s = AudioState{};
  s.volume = volume;
  s.musicVolume = musicVolume;
  s.muted = muted;
  s.warned = warned;
}

bool Audio::IsOpen() { return State().context != nullptr; }

void Audio::PlayEffect(std::string_view name) {
  AudioState& s = State();
  ++s.requested;
  s.lastEffect = name;
  // Muted, nothing starts: a source at gain zero still costs a voice (a browser node).
  if (!s.context || s.muted) return;
  const ALuint buffer = Buffer(name);
  if (!buffer) return;
  // A free voice, else the one that started longest ago.
  size_t pick = s.nextVoice;
  for (size_t i = 0; i < s.voices.size(); ++i) {
    const size_t at = (s.nextVoice + i) % s.voices.size();
    if (!Playing(s.voices[at])) {
      pick = at;
      break;
    }
  }
  s.nextVoice = (pick + 1) % s.voices.size();
  const ALuint voice = s.voices[pick];
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, ALint(buffer));
  alSourcePlay(voice);
}

void Audio::PlayMusic(std::string_view name) {
  AudioState& s = State();
  // Muted, the track is set but held; unmuting starts it.
  if (!s.context || (s.musicName == name && (s.muted || s.paused || Playing(s.music)))) return;
  const ALuint buffer = Buffer(name);
  alSourceStop(s.music);
  s.musicName.clear();
  if (!buffer) return;
  alSourcei(s.music, AL_BUFFER, ALint(buffer));
  if (!s.muted && !s.paused) alSourcePlay(s.music);
  s.musicName = name;
}

void Audio::StopMusic() {
  AudioState& s = State();
  if (s.context) alSourceStop(s.music);
  s.musicName.clear();
}

std::string Audio::Music() { return State().musicName; }

void Audio::SetVolume(float volume) {
  State().volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}
float Audio::Volume() { return State().volume; }

void Audio::SetMusicVolume(float volume) {
  State().musicVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void Audio::SetMuted(bool muted) {
  AudioState& s = State();
  s.muted = muted;
  ApplyGain();
  // The music pauses where it is and goes on from there.
  if (!s.context || s.musicName.empty()) return;
  if (muted) alSourcePause(s.music);
  else if (!s.paused && !Playing(s.music)) alSourcePlay(s.music);
}
bool Audio::IsMuted() { return State().muted; }

void Audio::SetPaused(bool paused) {
  AudioState& s = State();
  if (s.paused == paused) return;
  s.paused = paused;
  if (!s.context) return;
  for (const ALuint voice : s.voices) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(voice);
    else if (!paused && state == AL_PAUSED) alSourcePlay(voice);
  }
  if (s.musicName.empty()) return;
  if (paused) alSourcePause(s.music);
  else if (!s.muted && !Playing(s.music)) alSourcePlay(s.music);
}
bool Audio::IsPaused() { return State().paused; }

double Audio::DeviceSeconds() {
#if defined(__EMSCRIPTEN__)
  return -1;
#else
  AudioState& s = State();
  if (!s.device || !alcIsExtensionPresent(s.device, "ALC_SOFT_device_clock")) return -1;
  auto clock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(s.device, "alcGetInteger64vSOFT"));
  if (!clock) return -1;
  ALCint64SOFT nanoseconds = 0;
  clock(s.device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  return double(nanoseconds) / 1e9;
#endif
}

int Audio::EffectsRequested() { return State().requested; }
std::string Audio::LastEffect() { return State().lastEffect; }
