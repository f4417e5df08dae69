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
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/audio/DeviceConfig.h"
#include "platform/audio/Vorbis.h"
#include "platform/audio/Wav.h"
#include "platform/core/Log.h"
#include "platform/data/DataFolder.h"

namespace {
constexpr size_t kEffectVoices = 8;
// The music's queue: four pieces of 8192 frames, 0.74 s at 44.1 kHz, ride out a long frame.
constexpr size_t kStreamBuffers = 4;
constexpr int kStreamFrames = 8192;

/// The looping track being played: an Ogg decoder or, for a WAV, its samples.
struct MusicStream {
  std::string name;
  std::filesystem::path path;
  std::unique_ptr<VorbisStream> vorbis;
  PcmSound pcm;
  size_t at = 0;  // the next frame of `pcm`
  int channels = 0;
  int rate = 0;
  int silence = 0;       // frames of silence still to come before the music
  int64_t thisPass = 0;  // frames read since the last start from the beginning

  int Read(int16_t* out, int frames) {
    if (vorbis) return vorbis->Read(out, frames);
    const size_t total = pcm.samples.size() / size_t(channels);
    const int n = int(std::min(size_t(frames), total - at));
    std::copy_n(pcm.samples.begin() + std::ptrdiff_t(at * size_t(channels)), size_t(n * channels), out);
    at += size_t(n);
    return n;
  }
  bool Rewind() {
    at = 0;
    return !vorbis || vorbis->Rewind();
  }
  void Skip(int64_t frame) {
    if (vorbis) vorbis->Seek(frame);
    else if (frame >= 0 && size_t(frame) < pcm.samples.size() / size_t(channels)) at = size_t(frame);
  }
};

struct AudioState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::map<std::string, ALuint, std::less<>> buffers;
  std::set<std::string, std::less<>> failed;
  std::array<ALuint, kEffectVoices> voices{};
  size_t nextVoice = 0;
  ALuint music = 0;
  std::array<ALuint, kStreamBuffers> streamBuffers{};
  std::unique_ptr<MusicStream> stream;
  std::vector<int16_t> chunk;  // one piece of the stream, decoded
  std::string musicName;
  float waitingDelay = 0, waitingFrom = 0;  // of a track asked for before Open
  bool paused = false;
  std::vector<ALuint> pausedVoices;
  float volume = 1.0f;
  float musicVolume = 1.0f;
  bool muted = false;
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

/// The file a sound's name stands for: its .ogg where there is one, else its .wav.
std::filesystem::path SoundPath(std::string_view name) {
  const std::filesystem::path folder = ContentFolder::Path() / "sounds";
  std::filesystem::path ogg = folder / (std::string(name) + ".ogg");
  std::error_code ec;
  return std::filesystem::exists(ogg, ec) ? ogg : folder / (std::string(name) + ".wav");
}

bool IsOgg(const std::filesystem::path& path) { return path.extension() == ".ogg"; }

/// A whole sound decoded to 16-bit samples (8-bit WAV samples widened); "" or why not.
std::string Decode(const std::filesystem::path& path, PcmSound& pcm) {
  std::vector<uint8_t> bytes;
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be read";
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::string error;
  if (IsOgg(path)) return DecodeVorbis(bytes, pcm, error) ? "" : "is not usable: " + error;
  WavSound wav;
  if (!ParseWav(bytes, wav, error)) return "is not usable: " + error;
  pcm.channels = wav.channels;
  pcm.sampleRate = wav.sampleRate;
  pcm.samples.clear();
  if (wav.bitsPerSample == 8) {
    for (uint8_t v : wav.samples) pcm.samples.push_back(int16_t((int(v) - 128) * 256));
  } else {
    pcm.samples.resize(wav.samples.size() / 2);
    for (size_t i = 0; i < pcm.samples.size(); ++i)
      pcm.samples[i] = int16_t(uint16_t(wav.samples[2 * i] | (wav.samples[2 * i + 1] << 8)));
  }
  return "";
}

ALenum Format(int channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

ALuint Buffer(std::string_view name) {
  AudioState& s = State();
  if (auto it = s.buffers.find(name); it != s.buffers.end()) return it->second;
  if (s.failed.contains(name)) return 0;
  const std::filesystem::path path = SoundPath(name);
  PcmSound pcm;
  if (const std::string error = Decode(path, pcm); !error.empty()) {
    Log::Warning("Audio: " + path.string() + " " + error + "; the sound is skipped");
    s.failed.emplace(name);
    return 0;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, Format(pcm.channels), pcm.samples.data(), ALsizei(pcm.samples.size() * 2), pcm.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("Audio: " + path.string() + " was refused by the sound device; the sound is skipped");
    alDeleteBuffers(1, &buffer);
    s.failed.emplace(name);
    return 0;
  }
  s.buffers.emplace(std::string(name), buffer);
  return buffer;
}

/// The music source back to no queue and no track.
void EndStream() {
  AudioState& s = State();
  if (s.context) {
    alSourceStop(s.music);
    alSourcei(s.music, AL_BUFFER, 0);
  }
  s.stream.reset();
  s.musicName.clear();
}

/// The track's next piece into `buffer`; false when the track gives no sound at all (a file
/// whose every packet fails), which ends it with one line.
bool FillBuffer(ALuint buffer) {
  AudioState& s = State();
  MusicStream& m = *s.stream;
  s.chunk.resize(size_t(kStreamFrames * m.channels));
  int got = 0;
  while (got < kStreamFrames) {
    int16_t* at = s.chunk.data() + got * m.channels;
    if (m.silence > 0) {
      const int n = std::min(m.silence, kStreamFrames - got);
      std::fill_n(at, n * m.channels, int16_t(0));
      m.silence -= n;
      got += n;
      continue;
    }
    const int n = m.Read(at, kStreamFrames - got);
    if (n > 0) {
      got += n;
      m.thisPass += n;
      continue;
    }
    // The end, or a part that does not decode: once more from the start, unless a whole pass
    // gave nothing.
    if (m.thisPass == 0 || !m.Rewind()) {
      Log::Warning("Audio: " + m.path.string() + " is not usable: no sound could be decoded; the music is silent");
      s.failed.emplace(m.name);
      return false;
    }
    m.thisPass = 0;
  }
  alBufferData(buffer, Format(m.channels), s.chunk.data(), ALsizei(got * m.channels * 2), m.rate);
  return alGetError() == AL_NO_ERROR;
}

/// Opens a track for streaming; null (reported once) when it cannot be.
std::unique_ptr<MusicStream> OpenStream(std::string_view name) {
  AudioState& s = State();
  if (s.failed.contains(name)) return nullptr;
  auto m = std::make_unique<MusicStream>();
  m->name = name;
  m->path = SoundPath(name);
  std::string error;
  if (IsOgg(m->path)) {
    std::vector<uint8_t> bytes;
    std::ifstream in(m->path, std::ios::binary);
    if (!in) error = "cannot be read";
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m->vorbis = std::make_unique<VorbisStream>();
    if (error.empty() && !m->vorbis->Open(std::move(bytes), error)) error = "is not usable: " + error;
    m->channels = m->vorbis->Channels();
    m->rate = m->vorbis->SampleRate();
  } else {
    error = Decode(m->path, m->pcm);
    m->channels = m->pcm.channels;
    m->rate = m->pcm.sampleRate;
    if (error.empty() && m->pcm.samples.empty()) error = "is not usable: it holds no samples";
  }
  if (!error.empty()) {
    Log::Warning("Audio: " + m->path.string() + " " + error + "; the music is silent");
    s.failed.emplace(name);
    return nullptr;
  }
  return m;
}

ALint SourceState(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}
bool Playing(ALuint source) { return SourceState(source) == AL_PLAYING; }

/// The music plays when a track is set and neither the mute nor the pause holds it.
void StartMusicIfHeard() {
  AudioState& s = State();
  if (s.context && s.stream && !s.muted && !s.paused && !Playing(s.music)) alSourcePlay(s.music);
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
#if defined(__EMSCRIPTEN__)
  s.device = OpenDeviceQuietly();
  // The browser's OpenAL refuses attributes it does not know; Web Audio picks its own latency.
  const ALCint* attributes = nullptr;
#else
  {
    // OpenAL Soft reads its configuration once, at the process's first device.
    static bool configured = false;
    std::optional<DeviceConfig::ScopedLowLatency> lowLatency;
    if (!configured) lowLatency.emplace();
    configured = true;
    s.device = OpenDeviceQuietly();
  }
  // The device's rate is the content's, so nothing is resampled. The update asked for is the
  // period the config asks for; OpenAL Soft 1.19 takes its update from the period alone.
  const ALCint attributes[] = {ALC_FREQUENCY, 44100, ALC_REFRESH, 44100 / DeviceConfig::kPeriodFrames, 0};
#endif
  if (s.device) s.context = alcCreateContext(s.device, attributes);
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
  alGenBuffers(ALsizei(s.streamBuffers.size()), s.streamBuffers.data());
  for (ALuint v : s.voices) alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(s.music, AL_SOURCE_RELATIVE, AL_TRUE);
  ApplyGain();
#if defined(__EMSCRIPTEN__)
  ResumeOnGesture();
#endif
  if (!s.musicName.empty()) PlayMusic(std::exchange(s.musicName, {}), s.waitingDelay, s.waitingFrom);
  return true;
}

void Audio::Close() {
  AudioState& s = State();
  if (s.context) {
    EndStream();
    alSourceStopv(ALsizei(s.voices.size()), s.voices.data());
    alDeleteSources(ALsizei(s.voices.size()), s.voices.data());
    alDeleteSources(1, &s.music);
    alDeleteBuffers(ALsizei(s.streamBuffers.size()), s.streamBuffers.data());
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
  // A free voice, else the one that started longest ago; a paused one waits for Resume.
  size_t pick = s.nextVoice;
  for (size_t i = 0; i < s.voices.size(); ++i) {
    const size_t at = (s.nextVoice + i) % s.voices.size();
    const ALint state = SourceState(s.voices[at]);
    if (state != AL_PLAYING && state != AL_PAUSED) {
      pick = at;
      break;
    }
  }
  s.nextVoice = (pick + 1) % s.voices.size();
  const ALuint voice = s.voices[pick];
  std::erase(s.pausedVoices, voice);
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, ALint(buffer));
  alSourcePlay(voice);
}

float Audio::EffectSeconds(std::string_view name) {
  if (!State().context) return 0;
  const ALuint buffer = Buffer(name);
  if (!buffer) return 0;
  ALint bytes = 0, channels = 1, bits = 16, rate = 0;
  alGetBufferi(buffer, AL_SIZE, &bytes);
  alGetBufferi(buffer, AL_CHANNELS, &channels);
  alGetBufferi(buffer, AL_BITS, &bits);
  alGetBufferi(buffer, AL_FREQUENCY, &rate);
  const int frame = std::max(1, channels * bits / 8);
  return rate > 0 ? float(bytes / frame) / float(rate) : 0.0f;
}

void Audio::PlayMusic(std::string_view name, float delaySeconds, float fromSeconds) {
  AudioState& s = State();
  // Before the device opens (the browser opens it at the player's first touch) the track
  // waits for Open.
  if (!s.context) {
    s.musicName = name;
    s.waitingDelay = delaySeconds;
    s.waitingFrom = fromSeconds;
    return;
  }
  // The same track goes on where it is (muted or paused, it stays held there).
  if (s.stream && s.musicName == name) return;
  EndStream();
  s.stream = OpenStream(name);
  if (!s.stream) return;
  s.stream->silence = int(std::clamp(delaySeconds, 0.0f, 10.0f) * float(s.stream->rate));
  if (fromSeconds > 0) s.stream->Skip(int64_t(double(fromSeconds) * s.stream->rate));
  for (ALuint buffer : s.streamBuffers) {
    if (!FillBuffer(buffer)) {
      EndStream();
      return;
    }
    alSourceQueueBuffers(s.music, 1, &buffer);
  }
  s.musicName = name;
  StartMusicIfHeard();
}

void Audio::StopMusic() {
  AudioState& s = State();
  EndStream();
  s.musicName.clear();
}

void Audio::Update() {
  AudioState& s = State();
  if (!s.context || !s.stream) return;
  ALint processed = 0;
  alGetSourcei(s.music, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(s.music, 1, &buffer);
    if (!FillBuffer(buffer)) {
      EndStream();
      return;
    }
    alSourceQueueBuffers(s.music, 1, &buffer);
  }
  // A frame longer than the queue let the source run dry: it stopped, and starts again.
  if (SourceState(s.music) == AL_STOPPED) StartMusicIfHeard();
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
  if (!s.context || !s.stream) return;
  if (muted) alSourcePause(s.music);
  else StartMusicIfHeard();
}
bool Audio::IsMuted() { return State().muted; }

void Audio::Pause() {
  AudioState& s = State();
  if (s.paused) return;
  s.paused = true;
  if (!s.context) return;
  for (ALuint v : s.voices)
    if (Playing(v)) {
      alSourcePause(v);
      s.pausedVoices.push_back(v);
    }
  if (s.stream) alSourcePause(s.music);
}

void Audio::Resume() {
  AudioState& s = State();
  if (!s.paused) return;
  s.paused = false;
  if (!s.context) return;
  for (ALuint v : s.pausedVoices)
    if (SourceState(v) == AL_PAUSED) alSourcePlay(v);
  s.pausedVoices.clear();
  StartMusicIfHeard();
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
