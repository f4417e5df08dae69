/*
 * Builds small RIFF WAVE files in memory and checks what ParseWav makes of them. Wav() puts the
 * chunks together from the little byte writers, with an unknown chunk ahead of the format and the
 * data. The first test reads two good files back, and the second feeds in damaged or unsupported
 * ones and expects a refusal with its reason.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/Wav.h"

namespace {
// Lowest byte first, as RIFF wants: 22050 is 0x5622 and goes out as 22 56 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// Takes exactly four characters and no terminator, so "fmt " needs its trailing space.
void Tag(std::vector<uint8_t>& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}
void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& from) {
  for (uint8_t v : from) to.push_back(v);
}

struct Format {
  uint16_t tag = 1, channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 8;
};
// With dataFirst the data should have an even length, as no pad byte is written after it.
std::vector<uint8_t> Wav(Format f, std::vector<uint8_t> data, bool dataFirst = false) {
  std::vector<uint8_t> fmt, chunk, body;
  Tag(fmt, "fmt ");
  // The bytes of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
  Put32(fmt, 16);
  Put16(fmt, f.tag);
  Put16(fmt, f.channels);
  Put32(fmt, f.rate);
  // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
  Put32(fmt, f.rate * f.channels * f.bits / 8);
  Put16(fmt, uint16_t(f.channels * f.bits / 8));
  Put16(fmt, f.bits);
  Tag(chunk, "data");
  Put32(chunk, uint32_t(data.size()));
  Append(chunk, data);
  Tag(body, "WAVE");
  // An unknown chunk first: readers must skip what they do not know.
  Tag(body, "LIST");
  // The size leaves out the pad byte: three bytes count, and the fourth brings the next chunk to
  // an even offset.
  Put32(body, 3);
  Append(body, {1, 2, 3, 0});
  const auto& first = dataFirst ? chunk : fmt;
  const auto& second = dataFirst ? fmt : chunk;
  Append(body, first);
  Append(body, second);
  std::vector<uint8_t> out;
  Tag(out, "RIFF");
  Put32(out, uint32_t(body.size()));
  Append(out, body);
  return out;
}
}  // namespace

TEST(Wav, ReadsMonoEightBitAndStereoSixteenBitPastUnknownChunks) {
  WavSound s;
  std::string error;
  ASSERT_TRUE(ParseWav(Wav({}, std::vector<uint8_t>(2205, 128)), s, error)) << error;
  EXPECT_EQ(s.channels, 1);
  EXPECT_EQ(s.sampleRate, 22050);
  EXPECT_EQ(s.bitsPerSample, 8);
  EXPECT_EQ(s.samples.size(), 2205u);
  EXPECT_NEAR(s.Seconds(), 0.1f, 1e-6f);

  // A partial last frame (odd byte count of 16-bit stereo) is dropped.
  ASSERT_TRUE(
      ParseWav(Wav({.channels = 2, .rate = 44100, .bits = 16}, std::vector<uint8_t>(4 * 441 + 3, 0)), s, error));
  // Of the 1767 bytes, 441 whole frames of 4 bytes stay, which is 0.01 s at 44100.
  EXPECT_EQ(s.samples.size(), 4u * 441);
  EXPECT_NEAR(s.Seconds(), 0.01f, 1e-6f);
}

TEST(Wav, RefusesWhatItCannotPlayWithAReason) {
  const std::vector<uint8_t> good = Wav({}, {128, 130});
  std::vector<uint8_t> truncated = good;
  // The data chunk still declares two bytes, but one is left.
  truncated.resize(truncated.size() - 1);
  std::vector<uint8_t> notRiff = good;
  std::memcpy(notRiff.data(), "RIFX", 4);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a RIFF WAVE file"},
      {"not riff", notRiff, "not a RIFF WAVE file"},
      {"compressed", Wav({.tag = 2}, {1, 2}), "only uncompressed PCM is supported"},
      {"24 bits", Wav({.bits = 24}, {1, 2, 3}), "unsupported format"},
      {"six channels", Wav({.channels = 6}, {1}), "unsupported format"},
      {"rate 0", Wav({.rate = 0}, {1}), "unsupported format"},
      {"data before format", Wav({}, {1, 2}, true), "the data chunk comes before the format chunk"},
      {"truncated data", truncated, "a chunk runs past the end of the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WavSound s;
    std::string error;
    EXPECT_FALSE(ParseWav(c.bytes, s, error));
    // A match at position 0 means the message starts with the reason; it may go on with details.
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
  }
}
