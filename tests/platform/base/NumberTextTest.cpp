// The browser build's fallbacks for floating-point text against std::to_chars / from_chars:
// the same text, and the same number read back.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/base/NumberText.h"

namespace {
template <class F>
std::string ToChars(F value) {
  // The shortest text of a double takes at most 24 characters, so 64 cannot run out. No terminator
  // is written, so the returned end pointer sets the length.
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The set mixes plain and exponent notation, a negative zero that must keep its sign, and 3e38,
// which still fits a float.
constexpr double kValues[] = {0.0,  1.0,    -2.5,      0.1,   80.0, 62.5, 1e10,      1.0 / 3.0,  114.12775,
                              3e38, 1.5e-7, 1234567.0, 0.001, 1e21, -0.0, 33.333336, 123456789.0};

TEST(NumberText, ShortestByPrintfWritesWhatToCharsWrites) {
  for (double v : kValues) {
    SCOPED_TRACE(ToChars(v));
    const float f = static_cast<float>(v);
    // Float and double are checked apart because their shortest texts differ: the float 0.1 is
    // "0.1", but widened to double it needs 0.10000000149011612.
    EXPECT_EQ(number_text::ShortestByPrintf(f), ToChars(f));
    EXPECT_EQ(number_text::ShortestByPrintf(v), ToChars(v));
  }
}

TEST(NumberText, ParseByStrtodFollowsFromChars) {
  struct Case {
    const char* text;
    bool ok;
    size_t used;
    float value;
  };
  // strtod itself would accept a leading plus or space; from_chars refuses both, so the fallback
  // must too. "1e3x" stops before the x, with 3 characters used.
  static constexpr Case kCases[] = {{"2.5", true, 3, 2.5f},  {"-0.125", true, 6, -0.125f}, {"1e3x", true, 3, 1000.0f},
                                    {"+1", false, 0, 0.0f},  {" 1", false, 0, 0.0f},       {"", false, 0, 0.0f},
                                    {"abc", false, 0, 0.0f}, {"7", true, 1, 7.0f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    float fallback = 0, standard = 0;
    bool ok = false;
    const char* end = number_text::ParseByStrtod(text.data(), text.data() + text.size(), fallback, ok);
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), standard);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(ok, ec == std::errc());
    EXPECT_EQ(size_t(end - text.data()), c.used);
    // On failure both ends stay at the start of the text, hence used = 0 in those cases.
    EXPECT_EQ(end, ptr);
    if (c.ok) {
      EXPECT_EQ(fallback, c.value);
      EXPECT_EQ(fallback, standard);
    }
  }
}
}  // namespace
