/*
 * Pins the byte format of a save stream and the strictness of its decoder. EncodeSaveStream wraps
 * a UTF-8 text in fixed bytes, a variable-length size and an end byte; DecodeSaveStream must
 * accept exactly that form and otherwise return ok as false with a reason. One known 27-byte
 * stream for "abc" is the reference, and the malformed inputs are mostly cut, altered or rebuilt
 * from it. Existing saves depend on these bytes, so a change in the expected values means a change
 * of the file format.
 */
#include "game/persistence/SaveStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

// Offset 22 holds the length, 23 to 25 the text and 26 the end byte. The tests index into this
// layout, so the offsets and the array have to change together.
const Bytes kAbcStream = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x03, 0x61, 0x62, 0x63, 0x0B};
constexpr std::size_t kLengthOffset = 22;

// The abc stream with its length field and text replaced.
Bytes WithBody(const Bytes& lengthAndText) {
  // Only the part after the fixed bytes is passed in, and the end byte is added here. A case can
  // thus declare a length that disagrees with its text while the rest stays correct.
  Bytes out = lengthAndText;
  out.insert(out.begin(), kAbcStream.begin(), kAbcStream.begin() + kLengthOffset);
  out.push_back(0x0B);
  return out;
}

std::string Hex(const Bytes& bytes) {
  std::string out;
  // Writes each byte as a decimal number followed by a space, so the bytes of {" give "123 34 ".
  for (const auto b : bytes) out += std::to_string(b) + " ";
  return out;
}

TEST(SaveStream, AbcIsTheExact27Bytes) {
  const Bytes encoded = EncodeSaveStream("abc");
  // An ASSERT, because the loop indexes the encoded bytes up to the size of the reference.
  ASSERT_EQ(encoded.size(), 27u);
  for (std::size_t i = 0; i < kAbcStream.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(encoded[i], kAbcStream[i]);
  }
}

TEST(SaveStream, LengthIsSevenBitEncodedLowestGroupFirst) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  // Seven bits go into each byte, and the high bit says that more follow. For 200 the low seven
  // bits are 72 (0x48), stored with the high bit as 0xC8, and 200 >> 7 leaves 0x01. The lengths
  // sit on both sides of the points where another byte is needed, such as 127 and 128.
  const Case cases[] = {{0, {0x00}},
                        {1, {0x01}},
                        {127, {0x7F}},
                        {128, {0x80, 0x01}},
                        {200, {0xC8, 0x01}},
                        {16383, {0xFF, 0x7F}},
                        {16384, {0x80, 0x80, 0x01}},
                        {2097152, {0x80, 0x80, 0x80, 0x01}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const Bytes encoded = EncodeSaveStream(std::string(c.length, 'x'));
    // For 200 this is 22 + 2 + 200 + 1 = 225 bytes.
    ASSERT_EQ(encoded.size(), kLengthOffset + c.prefix.size() + c.length + 1);
    EXPECT_EQ(Bytes(encoded.begin() + kLengthOffset, encoded.begin() + kLengthOffset + c.prefix.size()), c.prefix);
    // With an empty text the end byte follows the length directly.
    EXPECT_EQ(encoded[kLengthOffset + c.prefix.size()], c.length > 0 ? 'x' : 0x0B);
    EXPECT_EQ(encoded.back(), 0x0B);
  }
}

TEST(SaveStream, RoundTripsTexts) {
  std::string big;
  for (int i = 0; big.size() < 16 * 1024; ++i) big += "{\"Field" + std::to_string(i) + "\":\"é漢🎮\"},";
  // The last text contains a zero byte and needs its explicit length; it shows that the declared
  // length, not a terminator, ends the text.
  const std::string cases[] = {
      "", "abc", "{\"Name\":\"Éole\",\"Score\":3}", "漢字 😀 \u00A0", big, std::string("a\0b", 3)};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.size());
    const SaveStreamDecode decoded = DecodeSaveStream(EncodeSaveStream(text));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.text, text);
    EXPECT_TRUE(decoded.error.empty());
  }
}

TEST(SaveStream, EncoderRefusesTextThatIsNotUtf8) {
  // In order: a byte that UTF-8 does not use, a sequence cut short, an overlong form, a surrogate,
  // a value above U+10FFFF and a continuation byte without a lead.
  const std::string cases[] = {"\xFF", "ab\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "x\x80y"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    // An empty result can serve as the failure sign because even an empty text encodes to 24
    // bytes.
    EXPECT_TRUE(EncodeSaveStream(text).empty());
  }
}

TEST(SaveStream, Utf8ValidationBoundaries) {
  struct Case {
    const char* text;
    bool valid;
  };
  static constexpr Case cases[] = {
      {"", true},
      {"\x7F", true},
      {"\xC2\x80", true},           // U+0080, smallest two-byte form
      {"\xC1\xBF", false},          // overlong U+007F
      {"\xE0\xA0\x80", true},       // U+0800
      {"\xE0\x9F\xBF", false},      // overlong U+07FF
      {"\xED\x9F\xBF", true},       // U+D7FF, last before the surrogates
      {"\xED\xA0\x80", false},      // U+D800, a surrogate
      {"\xEE\x80\x80", true},       // U+E000
      {"\xF0\x90\x80\x80", true},   // U+10000
      {"\xF0\x8F\xBF\xBF", false},  // overlong U+FFFF
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF, the last code point
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xE2\x82", false},      // cut short
      {"\xE2\x28\xA1", false},  // bad continuation
      {"\x80", false},          // continuation without a lead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsValidUtf8(c.text), c.valid);
  }
}

TEST(SaveStream, EveryTruncationFails) {
  for (std::size_t n = 0; n < kAbcStream.size(); ++n) {
    SCOPED_TRACE(n);
    // The span views the first n bytes without copying. n stops at 26, so the complete stream is
    // not among the cases.
    const SaveStreamDecode decoded = DecodeSaveStream(std::span(kAbcStream.data(), n));
    EXPECT_FALSE(decoded.ok);
    EXPECT_FALSE(decoded.error.empty());
    EXPECT_TRUE(decoded.text.empty());
  }
}

TEST(SaveStream, EveryChangedRecordByteFails) {
  // Offsets 22..25 are the length and text; every other byte is fixed by the format.
  for (std::size_t i = 0; i < kAbcStream.size(); ++i) {
    // A changed text byte can still be a valid text: 'a' (0x61) ^ 0x01 is 0x60, another ASCII
    // character, and would decode without fault.
    if (i >= kLengthOffset && i < kAbcStream.size() - 1) continue;
    // Flips the lowest bit, the highest bit and all bits; none of the masks is zero, so the byte
    // really changes.
    for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
      SCOPED_TRACE(std::to_string(i) + " ^ " + std::to_string(flip));
      Bytes changed = kAbcStream;
      changed[i] ^= flip;
      EXPECT_FALSE(DecodeSaveStream(changed).ok);
    }
  }
}

TEST(SaveStream, MalformedBodiesFail) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes trailing = kAbcStream;
  trailing.push_back(0x00);
  Bytes twoStreams = kAbcStream;
  twoStreams.insert(twoStreams.end(), kAbcStream.begin(), kAbcStream.end());
  // Each length case isolates one rule. 0x83 0x00 does decode to the true length 3, but uses a
  // byte more than needed. In the fifth byte only three bits are left before int32 overflows, so
  // 0x07 is the largest value allowed and 0x08 would mean 2^31. A length one too short leaves 'c'
  // where the end byte should be.
  const Case cases[] = {
      {"trailing byte", trailing},
      {"two streams", twoStreams},
      {"length one too long", WithBody({0x04, 'a', 'b', 'c'})},
      {"length one too short", WithBody({0x02, 'a', 'b', 'c'})},
      {"huge length", WithBody({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'})},
      {"non-minimal length", WithBody({0x83, 0x00, 'a', 'b', 'c'})},
      {"six length bytes", WithBody({0x83, 0x80, 0x80, 0x80, 0x80, 0x00, 'a', 'b', 'c'})},
      {"fifth group above int32", WithBody({0x83, 0x80, 0x80, 0x80, 0x08, 'a', 'b', 'c'})},
      {"fifth group with continuation", WithBody({0x83, 0x80, 0x80, 0x80, 0x81, 'a', 'b', 'c'})},
      {"invalid UTF-8", WithBody({0x03, 'a', 0xC0, 0xAF})},
      {"surrogate", WithBody({0x03, 0xED, 0xA0, 0x80})},
      {"no end record", Bytes(kAbcStream.begin(), kAbcStream.end() - 1)},
      {"garbage", {'{', '"', 'a', '"', ':', '1', '}'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + Hex(c.bytes));
    const SaveStreamDecode decoded = DecodeSaveStream(c.bytes);
    EXPECT_FALSE(decoded.ok);
    EXPECT_FALSE(decoded.error.empty());
  }
}

TEST(SaveStream, ReasonsNameTheFault) {
  // After the length byte only four bytes remain, the three letters and the end byte, so a
  // declared 5 does not fit.
  EXPECT_EQ(DecodeSaveStream(WithBody({0x05, 'a', 'b', 'c'})).error,
            "la longueur déclarée (5 octets) dépasse la fin du flux");
  // One byte too many swallows the end record.
  EXPECT_EQ(DecodeSaveStream(WithBody({0x04, 'a', 'b', 'c'})).error, "fin de message manquante");
  // The position in the message is where the data ran out, here inside the fixed bytes.
  EXPECT_EQ(DecodeSaveStream(std::span(kAbcStream.data(), 10)).error, "flux tronqué à l'octet 10");
  Bytes wrongRecord = kAbcStream;
  wrongRecord[17] = 0x05;
  EXPECT_EQ(DecodeSaveStream(wrongRecord).error, "octet inattendu à la position 17");
  EXPECT_EQ(DecodeSaveStream(WithBody({0x83, 0x00, 'a', 'b', 'c'})).error, "longueur 7 bits non minimale");
}

TEST(SaveStream, LargestFiveByteLengthIsReadNotAllocated) {
  // A declared length of int32 max with almost no data must fail on the bounds check alone.
  const SaveStreamDecode decoded = DecodeSaveStream(WithBody({0xFF, 0xFF, 0xFF, 0xFF, 0x07}));
  EXPECT_FALSE(decoded.ok);
  EXPECT_EQ(decoded.error, "la longueur déclarée (2147483647 octets) dépasse la fin du flux");
}
}  // namespace
