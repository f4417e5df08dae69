// The four shuffles: each replayed draw by draw against the engine's seeded
// Random, each giving every order of a small list over many seeded calls.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "library/utilities/ArrayHelper.h"
#include "library/utilities/LINQExtensions.h"
#include "library/utilities/ShuffleListExtensions.h"
#include "library/utilities/Utils.h"
#include "platform/base/Random.h"

namespace {

// The starting order is the identity, so a shuffled vector is itself a record of the permutation
// applied and can serve as a map key.
std::vector<int> Iota(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  return v;
}

// The fresh generator's real draw, as the library makes it from Random.
double RealDraw() { return static_cast<double>(Random::Next() >> 11) * 0x1.0p-53; }

// Counts the orders that `shuffle` produces from 0..n-1 over `calls` seeded calls.
std::map<std::vector<int>, int> Orders(int n, int calls, const std::function<void(std::vector<int>&)>& shuffle) {
  // Seeded once, ahead of the loop, so the counts are the same on every run. Seeding inside the
  // loop would replay the same draws and yield a single order.
  Random::InitState(12345);
  std::map<std::vector<int>, int> counts;
  for (int i = 0; i < calls; ++i) {
    // Each call starts again from the identity. Shuffling the previous result further would blend
    // away the bias that the uneven shuffle's test measures.
    std::vector<int> v = Iota(n);
    shuffle(v);
    ++counts[v];
  }
  return counts;
}

void ExpectEveryOrderEvenly(const std::map<std::vector<int>, int>& counts, int orders, int calls) {
  // An order that never came up has no entry in the map, so the loop below could not notice it;
  // the size check does. On failure it leaves only this helper, not the calling test.
  ASSERT_EQ(static_cast<int>(counts.size()), orders);
  // With 6000 calls over 6 orders, 1000 of each are expected, and each count must lie strictly
  // between 800 and 1200.
  const double expected = static_cast<double>(calls) / orders;
  for (const auto& [order, count] : counts) {
    EXPECT_GT(count, expected * 0.8);
    EXPECT_LT(count, expected * 1.2);
  }
}

// After the call under test, the next raw draw tells how many draws the call made.
void ExpectNextDrawIsNumber(uint64_t seed, int drawsMade) {
  // Read before reseeding, because InitState discards the position the call under test left
  // behind. For seed 31 and one draw, this value must equal the second in the seed's sequence.
  const uint64_t next = Random::Next();
  Random::InitState(seed);
  for (int i = 0; i < drawsMade; ++i) Random::Next();
  EXPECT_EQ(next, Random::Next()) << "expected " << drawsMade << " draws";
}

}  // namespace

TEST(UtilsShuffleMe, IsTheBackwardFisherYatesOverRandom) {
  for (int n : {2, 3, 5, 10, 33}) {
    SCOPED_TRACE(n);
    Random::InitState(77 + n);
    std::vector<int> actual = Iota(n);
    Utils::ShuffleMe(actual);
    // One more raw draw marks where the generator stands. Comparing it with the replay's next draw
    // catches a shuffle that gives the right order but uses too many or too few draws.
    const uint64_t after = Random::Next();

    Random::InitState(77 + n);
    std::vector<int> expected = Iota(n);
    // The upper bound of Range is exclusive: for n = 3 the picks come from 0..2 and then 0..1.
    // Position i may pick itself, which is needed for every order to be equally likely.
    for (int i = n - 1; i >= 1; --i) std::swap(expected[i], expected[Random::Range(0, i + 1)]);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(after, Random::Next());  // n - 1 draws, no more
  }
}

TEST(UtilsShuffleMe, TwoElementsSwapInAboutHalfTheCalls) {
  const auto counts = Orders(2, 4000, [](std::vector<int>& v) { Utils::ShuffleMe(v); });
  ExpectEveryOrderEvenly(counts, 2, 4000);
}

TEST(UtilsShuffleMe, GivesEveryOrderEvenly) {
  ExpectEveryOrderEvenly(Orders(3, 6000, [](std::vector<int>& v) { Utils::ShuffleMe(v); }), 6, 6000);
  ExpectEveryOrderEvenly(Orders(4, 24000, [](std::vector<int>& v) { Utils::ShuffleMe(v); }), 24, 24000);
}

TEST(UtilsShuffleMe, ShufflesArraysAndSpansToo) {
  Random::InitState(5);
  std::array<std::string, 4> names{"a", "b", "c", "d"};
  Utils::ShuffleMe(names);
  std::vector<int> v = Iota(6);
  // The span is a view of v, so the shuffle writes into v's last four elements, and the two in
  // front must keep their values.
  Utils::ShuffleMe(std::span(v).subspan(2));
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[1], 1);
  // Sorting a copy shows that no name was lost or doubled, without depending on the order this
  // seed gives.
  std::array<std::string, 4> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<std::string, 4>{"a", "b", "c", "d"}));
}

TEST(ShuffleListExtensionsListShuffle, IsTheBackwardFisherYatesOverRandom) {
  for (int n : {2, 3, 7, 20}) {
    SCOPED_TRACE(n);
    Random::InitState(900 + n);
    std::vector<int> actual = Iota(n);
    ShuffleListExtensions::Shuffle(actual);
    const uint64_t after = Random::Next();

    Random::InitState(900 + n);
    std::vector<int> expected = Iota(n);
    // Here m is the number of elements still open, so the picks are those of the ShuffleMe replay
    // with m = i + 1. For n = 3 they come from 0..2, then 0..1.
    for (int m = n; m >= 2; --m) std::swap(expected[Random::Range(0, m)], expected[m - 1]);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(after, Random::Next());
  }
}

TEST(ShuffleListExtensionsListShuffle, GivesEveryOrderEvenly) {
  ExpectEveryOrderEvenly(Orders(3, 6000, [](std::vector<int>& v) { ShuffleListExtensions::Shuffle(v); }), 6, 6000);
}

TEST(ShuffleListExtensionsArrayShuffle, IsTheForwardFisherYatesOverRealDraws) {
  for (int n : {2, 3, 7, 20}) {
    SCOPED_TRACE(n);
    Random::InitState(400 + n);
    std::vector<int> actual = Iota(n);
    // Wrapping the vector in a span selects the array shuffle, which walks forward and uses real
    // draws. Passing the vector itself would run the list shuffle and break the replay.
    ShuffleListExtensions::Shuffle(std::span(actual));
    const uint64_t after = Random::Next();

    Random::InitState(400 + n);
    std::vector<int> expected = Iota(n);
    // A real draw is below 1, so the offset stays below n - i and the index below n. With n = 3, i
    // = 1 and a draw of 0.75, the offset is int(1.5) = 1 and position 2 is picked. At i = n - 1
    // the offset is 0, yet the draw is still spent.
    for (int i = 0; i < n; ++i) std::swap(expected[i + static_cast<int>(RealDraw() * (n - i))], expected[i]);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(after, Random::Next());  // n draws: the last one, for i = n - 1, too
  }
}

TEST(ShuffleListExtensionsArrayShuffle, GivesEveryOrderEvenly) {
  ExpectEveryOrderEvenly(Orders(3, 6000, [](std::vector<int>& v) { ShuffleListExtensions::Shuffle(std::span(v)); }), 6,
                         6000);
  // A second tally for the std::array call. It asks only that all six orders turn up, at about 100
  // of each in 600 calls.
  std::map<std::array<int, 3>, int> counts;
  Random::InitState(3);
  for (int i = 0; i < 600; ++i) {
    std::array<int, 3> a{0, 1, 2};
    ShuffleListExtensions::Shuffle(a);  // a std::array is an array
    ++counts[a];
  }
  EXPECT_EQ(counts.size(), 6u);
}

TEST(ShuffleListExtensionsArrayShuffle, OneElementIsUnchangedAfterOneDraw) {
  Random::InitState(31);
  std::array<std::string, 1> one{"only"};
  ShuffleListExtensions::Shuffle(one);
  EXPECT_EQ(one[0], "only");
  // Nothing between the seeding and this check may draw, or the count would be off.
  ExpectNextDrawIsNumber(31, 1);
}

TEST(LINQExtensionsShuffle, SwapsEachElementWithAnyPosition) {
  for (int n : {2, 3, 9}) {
    SCOPED_TRACE(n);
    Random::InitState(60 + n);
    std::vector<int> list = Iota(n);
    LINQExtensions::Shuffle(list);
    // The array has nine slots to hold the largest n in the loop; a larger n needs a larger array.
    // Only the first n slots are shuffled and compared.
    std::array<int, 9> arr{};
    std::iota(arr.begin(), arr.end(), 0);
    LINQExtensions::Shuffle(std::span(arr).first(static_cast<std::size_t>(n)));
    const uint64_t after = Random::Next();

    Random::InitState(60 + n);
    std::vector<int> expectedList = Iota(n), expectedArr = Iota(n);
    // Every step picks from the whole range 0..n-1, not just the part still open. The list replay
    // must come before the array replay, because both shuffles above drew from one seeded stream
    // in that order.
    for (int i = 0; i < n; ++i) std::swap(expectedList[i], expectedList[Random::Range(0, n)]);
    for (int i = 0; i < n; ++i) std::swap(expectedArr[i], expectedArr[Random::Range(0, n)]);
    EXPECT_EQ(list, expectedList);
    EXPECT_EQ(std::vector<int>(arr.begin(), arr.begin() + n), expectedArr);
    EXPECT_EQ(after, Random::Next());
  }
}

TEST(LINQExtensionsShuffle, ReachesEveryOrderButNotEvenly) {
  // 27 equally likely draw paths over 6 orders: 4/27 or 5/27 each.
  const int calls = 27000;
  const auto counts = Orders(3, calls, [](std::vector<int>& v) { LINQExtensions::Shuffle(v); });
  // Three steps with three picks each make 27 paths, and 27 does not divide by 6, so the orders
  // cannot be equally likely.
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) {
    // Five paths lead to each of these three orders and four to each of the others: 3 * 5 + 3 * 4
    // = 27.
    const bool five =
        order == std::vector<int>{0, 2, 1} || order == std::vector<int>{1, 0, 2} || order == std::vector<int>{1, 2, 0};
    // The expected counts are 5000 and 4000 with a tolerance of 270, so the two groups cannot be
    // mistaken for each other.
    EXPECT_NEAR(count, calls * (five ? 5.0 : 4.0) / 27.0, calls * 0.01);
  }
}

TEST(Shuffles, LeaveEmptyAndSingleListsUnchanged) {
  std::vector<int> empty, one{42};
  // The seed is set once for all the calls below, since the closing check counts their draws
  // together.
  Random::InitState(8);
  Utils::ShuffleMe(empty);
  Utils::ShuffleMe(one);
  ShuffleListExtensions::Shuffle(empty);
  ShuffleListExtensions::Shuffle(one);
  ShuffleListExtensions::Shuffle(std::span(empty));
  LINQExtensions::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{42});
  ShuffleListExtensions::Shuffle(std::span(one));
  LINQExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{42});
  // Only the array shuffle of one element (a real draw) and the whole-range shuffle (Range(0, 1))
  // draw anything: two draws in all.
  ExpectNextDrawIsNumber(8, 2);
}

TEST(ArrayHelperShuffle, ReturnsAShuffledCopy) {
  const std::vector<int> source = Iota(5);
  std::map<std::vector<int>, int> counts;
  Random::InitState(99);
  for (int i = 0; i < 3000; ++i) {
    // The span covers the first three of five elements, so the result holds three values and has
    // six possible orders.
    std::vector<int> shuffled = OrvaneLibrary::Helpers::ArrayHelper::Shuffle(std::span(source).first(3));
    ++counts[shuffled];
  }
  // The shuffle must work on its own copy; the source still reads 0 to 4 after 3000 calls.
  EXPECT_EQ(source, Iota(5));
  ExpectEveryOrderEvenly(counts, 6, 3000);
}
