// Random picks, random removal and removal by index.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "library/utilities/ArrayHelper.h"
#include "library/utilities/LINQExtensions.h"
#include "library/utilities/ShuffleListExtensions.h"
#include "platform/base/Random.h"

using OrvaneLibrary::Helpers::ArrayHelper;

namespace {

// Checks random picks, random removals and removal by index on vectors, arrays and spans. Most
// random tests seed the shared generator, make the call, seed it again with the same number and
// repeat the draw through Random::Range to learn which index was due. This works only while both
// passes draw in the same order and nothing else draws in between. Evenness is checked by counting
// many draws, and failures by comparing the text of the std::out_of_range that OutOfRangeMessage
// catches.
template <class F>
std::string OutOfRangeMessage(F&& call) {
  try {
    call();
  } catch (const std::out_of_range& e) {
    return e.what();
  }
  // Records the failure without ending the function, so a string must still be returned.
  // Exceptions of other types are not caught here and reach the test.
  ADD_FAILURE() << "no std::out_of_range";
  return {};
}

// Every index of a 5-element collection comes out, each in about a fifth of the draws.
template <class Pick>
void ExpectEveryIndexEvenly(Pick&& pick) {
  // The fixed seed gives the same draws on every run, so the bounds below cannot fail by chance
  // now and then.
  Random::InitState(2024);
  std::array<int, 5> counts{};
  const int draws = 5000;
  // The pick must return the index itself, which is why callers use lists holding 0 to 4. at()
  // throws for anything else; a negative value becomes a huge size_t and throws too.
  for (int i = 0; i < draws; ++i) ++counts.at(static_cast<std::size_t>(pick()));
  for (int count : counts) {
    // 5000 draws over 5 indices average 1000, so each count has to lie strictly between 850 and
    // 1150.
    EXPECT_GT(count, draws / 5 * 0.85);
    EXPECT_LT(count, draws / 5 * 1.15);
  }
}

}  // namespace

TEST(RandomPicks, DrawTheIndexFromTheSharedGenerator) {
  const std::vector<std::string> list{"a", "b", "c", "d", "e", "f", "g"};
  const std::array<std::string, 7> arr{"a", "b", "c", "d", "e", "f", "g"};
  Random::InitState(17);
  const std::string item = ShuffleListExtensions::RandomItem(list);
  const std::string itemOfArray = ShuffleListExtensions::RandomItem(arr);
  const std::string element = LINQExtensions::RandomElement(list);
  const std::string elementOfArray = LINQExtensions::RandomElement(std::span(arr));
  const std::string helper = ArrayHelper::GetRandom(arr);
  Random::InitState(17);
  // The upper bound is exclusive, so Range(0, 7) covers indices 0 to 6. These five draws must keep
  // the order of the five calls above, each of which uses exactly one draw.
  EXPECT_EQ(item, list[Random::Range(0, 7)]);
  EXPECT_EQ(itemOfArray, list[Random::Range(0, 7)]);
  EXPECT_EQ(element, list[Random::Range(0, 7)]);
  EXPECT_EQ(elementOfArray, list[Random::Range(0, 7)]);
  EXPECT_EQ(helper, list[Random::Range(0, 7)]);
}

TEST(RandomPicks, SampleEveryElementEvenly) {
  const std::vector<int> list{0, 1, 2, 3, 4};
  ExpectEveryIndexEvenly([&] { return ShuffleListExtensions::RandomItem(list); });
  ExpectEveryIndexEvenly([&] { return LINQExtensions::RandomElement(list); });
  ExpectEveryIndexEvenly([&] { return ArrayHelper::GetRandom(list); });
}

TEST(RandomPicks, EmptyCollectionsFail) {
  const std::vector<int> empty;
  EXPECT_EQ(OutOfRangeMessage([&] { ShuffleListExtensions::RandomItem(empty); }),
            "Cannot select a random item from an empty list");
  EXPECT_EQ(OutOfRangeMessage([&] { ShuffleListExtensions::RandomItem(std::span(empty)); }),
            "Cannot select a random item from an empty list");
  // For these two only the exception type is fixed, not its text.
  EXPECT_THROW(LINQExtensions::RandomElement(empty), std::out_of_range);
  EXPECT_THROW(ArrayHelper::GetRandom(empty), std::out_of_range);
}

TEST(RemoveRandomFromList, RemovesTheDrawnElementAndClosesTheGap) {
  std::vector<std::string> list{"a", "b", "c", "d", "e"};
  Random::InitState(4);
  const std::string removed = ShuffleListExtensions::RemoveRandom(list);
  Random::InitState(4);
  std::vector<std::string> expected{"a", "b", "c", "d", "e"};
  // Drawn from the size before the removal, 5. The entries are all different, so the erased
  // position can be told from the result.
  const int index = Random::Range(0, 5);
  EXPECT_EQ(removed, expected[static_cast<std::size_t>(index)]);
  expected.erase(expected.begin() + index);
  EXPECT_EQ(list, expected);
}

TEST(RemoveRandomFromList, SamplesEveryElementAndEmptiesTheList) {
  ExpectEveryIndexEvenly([] {
    // A fresh list for each draw: removal shrinks it, and a shared one would run empty after five.
    std::vector<int> list{0, 1, 2, 3, 4};
    return ShuffleListExtensions::RemoveRandom(list);
  });
  std::vector<int> list{0, 1, 2};
  int sum = 0;
  for (int i = 0; i < 3; ++i) sum += ShuffleListExtensions::RemoveRandom(list);
  // 0 + 1 + 2 = 3, as expected when each element comes out once. The list is now empty, so the
  // next removal must throw.
  EXPECT_EQ(sum, 3);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(OutOfRangeMessage([&] { ShuffleListExtensions::RemoveRandom(list); }),
            "Cannot remove a random item from an empty list");
}

TEST(RemoveRandomFromArray, GivesANewArrayAndTheElement) {
  const std::array<std::string, 4> arr{"a", "b", "c", "d"};
  Random::InitState(6);
  // The array overload leaves its source alone and returns the remaining elements as a vector
  // together with the removed one.
  const auto [rest, removed] = ShuffleListExtensions::RemoveRandom(arr);
  Random::InitState(6);
  const int index = Random::Range(0, 4);
  EXPECT_EQ(removed, arr[static_cast<std::size_t>(index)]);
  std::vector<std::string> expected(arr.begin(), arr.end());
  expected.erase(expected.begin() + index);
  EXPECT_EQ(rest, expected);
  EXPECT_EQ(arr, (std::array<std::string, 4>{"a", "b", "c", "d"}));  // unchanged
}

TEST(RemoveRandomFromArray, OneElementGivesAnEmptyArray) {
  std::vector<int> storage{7};
  // The span selects the overload that copies; passing the vector itself would remove from it in
  // place. Hence storage still holds its 7.
  const auto [rest, removed] = ShuffleListExtensions::RemoveRandom(std::span(storage));
  EXPECT_TRUE(rest.empty());
  EXPECT_EQ(removed, 7);
  EXPECT_EQ(storage, std::vector<int>{7});
}

TEST(RemoveRandomFromArray, EmptyArrayFails) {
  std::array<int, 0> empty{};
  EXPECT_EQ(OutOfRangeMessage([&] { ShuffleListExtensions::RemoveRandom(empty); }),
            "Cannot remove a random item from an empty list");
}

TEST(RemoveAt, CopiesAroundTheIndex) {
  struct Row {
    int index;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> source{"a", "b", "c"};
  // First, middle and last index: nothing before the gap, something on both sides, nothing after
  // it.
  const Row rows[] = {{0, {"b", "c"}}, {1, {"a", "c"}}, {2, {"a", "b"}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(ShuffleListExtensions::RemoveAt(source, row.index), row.expected);
    EXPECT_EQ(ShuffleListExtensions::RemoveAt(std::span(source), row.index), row.expected);
  }
  EXPECT_EQ(source, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(ShuffleListExtensions::RemoveAt(std::vector<int>{5}, 0).empty());
}

TEST(RemoveAt, IndexOutsideTheArrayFails) {
  const std::array<int, 3> source{1, 2, 3};
  // Valid indices are 0 to 2, so -1 and 3 are the nearest ones outside. An empty source has none,
  // and even 0 fails.
  EXPECT_THROW(ShuffleListExtensions::RemoveAt(source, -1), std::out_of_range);
  EXPECT_THROW(ShuffleListExtensions::RemoveAt(source, 3), std::out_of_range);
  EXPECT_THROW(ShuffleListExtensions::RemoveAt(std::vector<int>{}, 0), std::out_of_range);
}
