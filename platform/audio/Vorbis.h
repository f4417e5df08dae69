#pragma once
// Ogg Vorbis through stb_vorbis: a whole file decoded at once (a short effect) or read piece by
// piece (the music, whose decoded form would be megabytes).
#include <cstdint>
#include <string>
#include <vector>

struct PcmSound {
  int channels = 0;
  int sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved
};

/// False with a reason in `error` when the bytes are no Vorbis stream stb_vorbis can decode.
bool DecodeVorbis(const std::vector<uint8_t>& bytes, PcmSound& out, std::string& error);

class VorbisStream {
 public:
  VorbisStream() = default;
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;
  ~VorbisStream();

  /// Keeps the file's bytes (the decoder reads them in place); false with a reason on a bad header.
  bool Open(std::vector<uint8_t> bytes, std::string& error);
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  /// Up to `frames` frames into `out` (Channels() samples each); 0 at the end, also where the
  /// rest of the stream cannot be decoded.
  int Read(int16_t* out, int frames);
  /// Back to the first sample; false when the stream cannot seek there.
  bool Rewind();
  /// To frame `frame`; false (staying where it was) past the end or where it cannot seek.
  bool Seek(int64_t frame);

 private:
  std::vector<uint8_t> bytes_;
  struct stb_vorbis* decoder_ = nullptr;
  int channels_ = 0;
  int sampleRate_ = 0;
};
