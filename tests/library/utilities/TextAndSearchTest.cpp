// One-line text, logging and the smallest derived value.
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "library/utilities/ArrayHelper.h"
#include "library/utilities/DictionaryHelper.h"
#include "library/utilities/LINQExtensions.h"
#include "library/utilities/ShuffleListExtensions.h"
#include "platform/core/Log.h"

TEST(ToOneLineString, DefaultsQuoteEachElementAndSeparateWithCommaSpace) {
  const std::vector<std::string> list{"a", "b", "c"};
  const std::string text = LINQExtensions::ToOneLineString(list);
  EXPECT_EQ(text, "\"a\", \"b\", \"c\"");
  // Three quoted letters take 9 characters and two separators take 4.
  EXPECT_EQ(text.size(), 13u);
}

TEST(ToOneLineString, Rows) {
  struct Row {
    std::vector<std::string> list;
    const char* separator;
    // Written whole on both sides of each element and not mirrored, so "<>" around a gives
    // "<>a<>".
    const char* encapsulate;
    const char* expected;
  };
  // In the row with two empty strings among x and y, the text is still empty when x arrives, so no
  // comma precedes it. The second empty string then adds only a comma, and y adds another, giving
  // "x,,y". With quotes as the encapsulation, even an empty first element leaves text behind, so
  // the separator follows it.
  const Row rows[] = {
      {{"1", "2"}, "; ", "", "1; 2"},
      {{}, ", ", "\"", ""},
      {{"x"}, ", ", "'", "'x'"},
      {{"a", "b"}, "", "", "ab"},
      {{"a", "b"}, "", "|", "|a||b|"},
      {{"a", "b"}, "--", "<>", "<>a<>--<>b<>"},
      // The separator depends on the text built so far: an empty first element adds nothing.
      {{"", "x", "", "y"}, ",", "", "x,,y"},
      {{"", ""}, ",", "", ""},
      {{"", "x"}, ", ", "\"", "\"\", \"x\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(LINQExtensions::ToOneLineString(row.list, row.separator, row.encapsulate), row.expected);
  }
}

TEST(ToOneLineString, WritesTheTextFormOfEachElement) {
  EXPECT_EQ(LINQExtensions::ToOneLineString(std::vector<int>{1, 2}, "; ", ""), "1; 2");
  // Floats take their short form: no trailing zero for 1.0f and no extra digits for 0.1f.
  EXPECT_EQ(LINQExtensions::ToOneLineString(std::array<float, 3>{1.5f, 1.0f, 0.1f}, " ", ""), "1.5 1 0.1");
  EXPECT_EQ(LINQExtensions::ToOneLineString(std::list<bool>{true, false}), "\"True\", \"False\"");
  // A null string counts as empty text and still gets its quotes and separator.
  std::vector<const char*> texts{"a", nullptr, "c"};
  EXPECT_EQ(LINQExtensions::ToOneLineString(texts), "\"a\", \"\", \"c\"");
  // The empty optional writes nothing, so the text is still empty when 3 arrives and no comma
  // comes before it.
  std::vector<std::optional<int>> optionals{std::nullopt, 3};
  EXPECT_EQ(LINQExtensions::ToOneLineString(optionals, ",", ""), "3");
}

TEST(ToOneLineString, MissingEncapsulateFails) {
  const std::vector<int> list{1};
  // A null encapsulation is an error, unlike an empty one, which just leaves the elements bare.
  const char* missing = nullptr;
  EXPECT_THROW(LINQExtensions::ToOneLineString(list, ", ", missing), std::invalid_argument);
}

TEST(Print, WritesOneBracketedLine) {
  LogCapture log;
  ShuffleListExtensions::Print(std::vector<int>{1, 2, 3});
  ShuffleListExtensions::Print(std::vector<int>{});
  ShuffleListExtensions::Print(std::array<std::string, 2>{"x", "y"});
  // The null pointer prints as empty text, so this line looks the same as the one for an empty
  // list. The element type cannot be copied, so Print has to read its elements in place.
  ShuffleListExtensions::Print(std::vector<std::unique_ptr<int>>(1));  // one empty element
  OrvaneLibrary::Helpers::ArrayHelper::Print(std::array<int, 2>{4, 5});
  EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"[1, 2, 3]", "[]", "[x, y]", "[]", "[4, 5]"}));
  // The total equals the number of Info lines, so nothing was logged at another level.
  EXPECT_EQ(log.lines.size(), 5u);
}

TEST(FirstByGeneratedValue, SmallestValueWinsAndTiesKeepTheEarlier) {
  const std::vector<std::string> list{"w", "x", "y", "z"};
  const std::map<std::string, int> values{{"w", 3}, {"x", 1}, {"y", 1}, {"z", 2}};
  auto value = [&](const std::string& e) { return values.at(e); };
  // Both x and y have the value 1, and x comes first in the list.
  EXPECT_EQ(LINQExtensions::FirstByGeneratedValue(list, value), "x");
  // The filter sees the derived value, not the element. Without the 1s, w = 3 and z = 2 remain,
  // and z wins.
  EXPECT_EQ(LINQExtensions::FirstByGeneratedValue(list, value, [](const int& v) { return v != 1; }), "z");
  // When nothing passes the filter, the result is a default-constructed element, here an empty
  // string. A caller cannot tell that from a list element that is itself empty.
  EXPECT_EQ(LINQExtensions::FirstByGeneratedValue(list, value, [](const int&) { return false; }), "");
  EXPECT_EQ(LINQExtensions::FirstByGeneratedValue(std::vector<std::string>{}, value), "");
}

TEST(FirstByGeneratedValue, WorksOverAnySequenceAndOrdering) {
  const std::list<int> numbers{5, -3, 8, -3, 0};
  EXPECT_EQ(LINQExtensions::FirstByGeneratedValue(numbers, [](int n) { return n * n; }), 0);
  // The values are compared as text here, and '-' sorts before the digits, so "-3" comes ahead of
  // "0", "5" and "8".
  EXPECT_EQ(LINQExtensions::FirstByGeneratedValue(numbers, [](int n) { return std::to_string(n); }), -3);
  const std::vector<float> distances{2.5f, 0.5f, 4.0f};
  // The filter drops 0.5, the smallest distance, which leaves 2.5 ahead of 4.0.
  EXPECT_EQ(LINQExtensions::FirstByGeneratedValue(
                distances, [](float d) { return d; }, [](const float& d) { return d >= 1.0f; }),
            2.5f);
  std::vector<std::string*> pointers{nullptr};
  EXPECT_EQ(LINQExtensions::FirstByGeneratedValue(
                pointers, [](std::string*) { return 1; }, [](const int&) { return false; }),
            nullptr);
}

TEST(FirstByGeneratedValue, ConverterFailurePropagates) {
  const std::vector<int> list{1, 2};
  EXPECT_THROW(LINQExtensions::FirstByGeneratedValue(list,
                                                     [](int n) -> int {
                                                       // The first element converts normally, so the
                                                       // failure arrives when a best candidate already
                                                       // exists; the exception must still come through
                                                       // instead of that candidate.
                                                       if (n == 2) throw std::runtime_error("bad");
                                                       return n;
                                                     }),
               std::runtime_error);
}

TEST(DictionaryHelper, IsAnEmptyClass) {
  [[maybe_unused]] OrvaneLibrary::Helpers::DictionaryHelper helper;
  // Holds only while the class has no data members and no virtual functions.
  EXPECT_TRUE(std::is_empty_v<OrvaneLibrary::Helpers::DictionaryHelper>);
}
