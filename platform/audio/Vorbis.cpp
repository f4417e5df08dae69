/*
 * Turns Ogg Vorbis bytes held in memory into 16-bit interleaved samples. VorbisStream wraps one
 * stb_vorbis decoder: Open must succeed before Read, Rewind or Seek can do anything, and a failed
 * Open leaves no decoder behind. DecodeVorbis is built on it, opening a stream over a copy of the
 * bytes and reading until nothing more comes.
 */
#include "platform/audio/Vorbis.h"

#include <climits>
#include <cstdlib>

// The decoder's implementation is compiled here, once; stdio is not needed (files are read by the caller).
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis.h"

namespace {
std::string Reason(int code) {
  switch (code) {
    case VORBIS_outofmem: return "out of memory";
    case VORBIS_unexpected_eof: return "the file ends too early";
    case VORBIS_invalid_setup:
    case VORBIS_invalid_first_page:
    case VORBIS_invalid_stream_structure_version:
    case VORBIS_bad_packet_type: return "the Vorbis headers are damaged";
    case VORBIS_missing_capture_pattern: return "not an Ogg file";
    case VORBIS_invalid_stream: return "the Ogg stream is damaged";
    case VORBIS_cant_find_last_page: return "the last page is missing";
    default: return "the Vorbis stream cannot be decoded (stb_vorbis error " + std::to_string(code) + ")";
  }
}
}  // namespace

bool DecodeVorbis(const std::vector<uint8_t>& bytes, PcmSound& out, std::string& error) {
  VorbisStream stream;
  if (!stream.Open(bytes, error)) return false;
  out.channels = stream.Channels();
  out.sampleRate = stream.SampleRate();
  out.samples.clear();
  std::vector<int16_t> chunk(size_t(4096 * out.channels));
  // Read counts frames, the vector counts samples: 4096 stereo frames add 8192 values.
  for (int n; (n = stream.Read(chunk.data(), 4096)) > 0;)
    out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + n * out.channels);
  if (out.samples.empty()) {
    error = "no sound could be decoded";
    return false;
  }
  return true;
}

VorbisStream::~VorbisStream() {
  if (decoder_) stb_vorbis_close(decoder_);
}

bool VorbisStream::Open(std::vector<uint8_t> bytes, std::string& error) {
  if (decoder_) stb_vorbis_close(decoder_);
  decoder_ = nullptr;
  // The old decoder has to be closed before this, since it reads from the buffer replaced here.
  bytes_ = std::move(bytes);
  // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
  if (bytes_.size() > size_t(INT_MAX)) {
    error = "the file is too large";
    return false;
  }
  int code = 0;
  decoder_ = stb_vorbis_open_memory(bytes_.data(), int(bytes_.size()), &code, nullptr);
  if (!decoder_) {
    error = Reason(code);
    return false;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(decoder_);
  channels_ = info.channels;
  sampleRate_ = int(info.sample_rate);
  if ((channels_ != 1 && channels_ != 2) || sampleRate_ < 1000 || sampleRate_ > 192000) {
    error = "unsupported format (mono or stereo, 1 to 192 kHz)";
    stb_vorbis_close(decoder_);
    decoder_ = nullptr;
    return false;
  }
  return true;
}

int VorbisStream::Read(int16_t* out, int frames) {
  if (!decoder_ || frames <= 0) return 0;
  // The last argument is the room in shorts, while the result is in frames.
  return stb_vorbis_get_samples_short_interleaved(decoder_, channels_, out, frames * channels_);
}

bool VorbisStream::Rewind() { return decoder_ && stb_vorbis_seek_start(decoder_) != 0; }

bool VorbisStream::Seek(int64_t frame) {
  // With 1000 frames, 999 is the last one accepted. stb_vorbis reports an unknown length as 0,
  // which refuses every frame. The check also keeps the cast to unsigned below from losing bits.
  if (!decoder_ || frame < 0 || frame >= int64_t(stb_vorbis_stream_length_in_samples(decoder_))) return false;
  return stb_vorbis_seek(decoder_, unsigned(frame)) != 0;
}
