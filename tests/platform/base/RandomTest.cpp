// The seedable generator: ranges, the unit circle and repeatable sequences.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Random.h"

namespace {
constexpr int kDraws = 20000;

TEST(RandomTest, IntegerRangeExcludesTheTop) {
  struct Case {
    int a, b;
  };
  // The last range is as wide as an int allows: its width, 4294967295, does not fit an int, so a
  // signed subtraction would overflow. The first can give nothing but 0.
  static constexpr Case kCases[] = {{0, 1}, {0, 3}, {-5, 5}, {10, 12}, {-2147483647 - 1, 2147483647}};
  Random::InitState(1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.a << ".." << c.b);
    for (int i = 0; i < kDraws; ++i) {
      int v = Random::Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
    }
  }
}

TEST(RandomTest, EmptyIntegerRangeGivesItsStart) {
  static constexpr int kStarts[] = {0, 7, -3};
  for (int a : kStarts) {
    EXPECT_EQ(Random::Range(a, a), a);
    // An end below the start counts as empty too, and gives the start instead of a value between
    // the two.
    EXPECT_EQ(Random::Range(a, a - 4), a);
  }
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
  struct Case {
    float a, b;
  };
  // The top is allowed here, unlike for integers; {3, 3} can therefore give just 3.
  static constexpr Case kCases[] = {{0, 1}, {-2.5f, 2.5f}, {100, 100.5f}, {3, 3}};
  Random::InitState(2);
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.a << ".." << c.b);
    for (int i = 0; i < kDraws; ++i) {
      float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LE(v, c.b);
    }
  }
  for (int i = 0; i < kDraws; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomTest, InsideUnitCircleAndSphere) {
  Random::InitState(3);
  for (int i = 0; i < kDraws; ++i) {
    // The squared length is at most 1 exactly when the length is, so no root is needed.
    ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
    ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
  }
}

TEST(RandomTest, SameSeedRepeatsTheSequence) {
  // Reseeding restarts the shared generator. Mixing the kinds of draw also checks that each uses
  // up the same amount of the sequence again.
  auto draw = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(float(Random::Range(0, 1000)));
      out.push_back(Random::Range(-1.0f, 1.0f));
      out.push_back(Random::InsideUnitCircle().x);
    }
    return out;
  };
  std::vector<float> first = draw(42);
  EXPECT_EQ(draw(42), first);
  // One difference among the 150 values is enough.
  EXPECT_NE(draw(43), first);
}
}  // namespace
