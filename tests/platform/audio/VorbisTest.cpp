// The shipped sounds as the decoder reads them: every one Ogg Vorbis at 44.1 kHz, the loops as
// long as the game needs them, and a stream read piece by piece giving what a whole decode gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/Vorbis.h"

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened gives an empty vector and no error, so a missing sound is first
// noticed by the decode that follows.
std::vector<uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(Vorbis, EveryShippedSoundIsMonoOggAt44kHzAndTheLoopsAreLongEnough) {
  const fs::path folder = fs::path(MR_CONTENT) / "sounds";
  int count = 0;
  // Each entry of the folder has to decode, so a stray file or a subfolder fails the test too.
  for (const auto& entry : fs::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(entry.path().extension(), ".ogg");
    PcmSound pcm;
    std::string error;
    ASSERT_TRUE(DecodeVorbis(Bytes(entry.path()), pcm, error)) << error;
    EXPECT_EQ(pcm.sampleRate, 44100);
    EXPECT_EQ(pcm.channels, 1);
    ++count;
  }
  // Without this floor an empty folder would pass, as the loop above would check nothing.
  EXPECT_GE(count, 12);
  struct Loop {
    const char* name;
    double atLeast;
  } loops[] = {{"RaceLoop", 16.0}, {"TitleLoop", 8.0}, {"EndLoop", 4.0}};
  for (const Loop& l : loops) {
    SCOPED_TRACE(l.name);
    PcmSound pcm;
    std::string error;
    ASSERT_TRUE(DecodeVorbis(Bytes(folder / (std::string(l.name) + ".ogg")), pcm, error)) << error;
    // The sounds are mono, so samples over rate is seconds: RaceLoop needs more than 16 * 44100 =
    // 705600 samples.
    EXPECT_GT(double(pcm.samples.size()) / pcm.sampleRate, l.atLeast);
  }
}

TEST(Vorbis, AStreamReadInPiecesAndRewoundGivesTheWholeDecodeAgain) {
  const std::vector<uint8_t> bytes = Bytes(fs::path(MR_CONTENT) / "sounds" / "Win.ogg");
  PcmSound whole;
  std::string error;
  ASSERT_TRUE(DecodeVorbis(bytes, whole, error)) << error;
  VorbisStream stream;
  ASSERT_TRUE(stream.Open(bytes, error)) << error;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    std::vector<int16_t> read, piece(1000);
    // The last piece is usually shorter than 1000, so just the n samples that were read are
    // appended; the rest of the buffer still holds the piece before.
    for (int n; (n = stream.Read(piece.data(), 1000)) > 0;) read.insert(read.end(), piece.begin(), piece.begin() + n);
    EXPECT_EQ(read, whole.samples);
    ASSERT_TRUE(stream.Rewind());
  }
  ASSERT_TRUE(stream.Seek(int64_t(whole.samples.size() / 2)));
  std::vector<int16_t> half(whole.samples.size());
  const int n = stream.Read(half.data(), int(half.size()));
  // Seeking to the rounded-down half leaves the larger part: of 1001 samples, 500 are skipped and
  // 501 remain. One sample either way is allowed.
  EXPECT_NEAR(n, int(whole.samples.size() - whole.samples.size() / 2), 1);
  EXPECT_FALSE(stream.Seek(int64_t(whole.samples.size()) + 10)) << "a place past the end";
}
