#include <nibwell/detail/text/spelling.h>

#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace nibwell::detail {
namespace {

TEST(SpellingTest, EditDistanceCountsASwapOfNeighboursAsOneEdit) {
  EXPECT_EQ(editDistance("widht", "width"), 1u);
  EXPECT_EQ(editDistance("", "abc"), 3u);
  EXPECT_EQ(editDistance("kitten", "sitting"), 3u);
  EXPECT_EQ(editDistance("same", "same"), 0u);
}

// A suggestion is made only where it is sure: near enough for the words' lengths, never for a
// single character, the nearest of several, the first of equals.
TEST(SpellingTest, NearestSpellingSuggestsOnlyWhatIsSure) {
  const std::vector<std::string_view> parameters = {"width", "height", "y"};
  struct Case {
    std::string_view word;
    std::string_view expected;
  };
  for (const Case& c :
       {Case{"widht", "width"}, Case{"heigth", "height"}, Case{"hieght", "height"}, Case{"z", ""},
        Case{"depth", ""}, Case{"width", ""}, Case{"wdth", "width"}, Case{"x", ""}}) {
    EXPECT_EQ(nearestSpelling(c.word, parameters), c.expected) << c.word;
  }
  EXPECT_EQ(nearestSpelling("@parm", {"@param", "@brief", "@note"}), "@param");
  EXPECT_EQ(nearestSpelling("@see", {"@param", "@brief", "@note"}), "");
  EXPECT_EQ(nearestSpelling("ab", {"ac", "ad"}), "ac");
}

}  // namespace
}  // namespace nibwell::detail
