// Tests of the return element: its description taken by the shared block reader from the
// "@return" line, and the Returns-section fragment.
#include <nibwell/nibwell_return.h>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using nibwell_test::nextLine;
using nibwell_test::rows;

// The description is read as for a parameter, but the fragment always ends with a closing "\n"
// row, an empty description included.
TEST(ReturnTest, ReadsTheDescriptionAndRendersItWithAClosingRow) {
  struct Case {
    std::string name;
    std::string tagLine;
    std::string input;
    std::string description;
    std::string fragment;
    std::optional<std::string> nextLine;
  };
  const std::vector<Case> cases = {
      {"one line", " * @return the old count", " */\nvoid g();\n", "the old count",
       rows({R"("    the old count")", R"("\n")"}), " */"},
      {"continuation lines", " * @return first", " *   second\n * @note n\n */\n", "first\nsecond",
       rows({R"("    first\n")", R"("    second")", R"("\n")"}), " * @note n"},
      // No test for an empty description: the fragment still has both rows.
      {"nothing after the tag", " * @return", " */\n", "", rows({R"("    ")", R"("\n")"}), " */"},
      // The tag line is cleaned here and again by the description reader.
      {"text keeps its own star", " * @return width * height", " */\n", "width * height",
       rows({R"("    width * height")", R"("\n")"}), " */"},
      {"a line without decoration keeps its star", "   @return f* the flattening", " */\n",
       "f* the flattening", rows({R"("    f* the flattening")", R"("\n")"}), " */"},
      {"comment end on the tag line", " * @return the x. */", "int f();\n", "the x.",
       rows({R"("    the x.")", R"("\n")"}), "int f();"},
      {"quotes and backslashes", " * @return the \"old\" count in C:\\", " */\n",
       "the \\\"old\\\" count in C:\\\\", rows({R"("    the \"old\" count in C:\\")", R"("\n")"}),
       " */"},
      {"end of input", " * @return x ", "", "x ", rows({R"("    x ")", R"("\n")"}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream stream(c.input);
    // The constructor takes the stream after the tag line and the tag line itself.
    const NibwellReturn result(&stream, c.tagLine);
    EXPECT_EQ(result.description().str(), c.description);
    // Reading never sets a return type.
    EXPECT_EQ(result.type(), "");
    // Each description line becomes a row indented four spaces; the quotes and backslashes escaped
    // by the reader are not escaped twice.
    EXPECT_EQ(result.swigDocString(), c.fragment);
    // The stop line, or the first line after a closing tag line, is read next.
    EXPECT_EQ(nextLine(stream), c.nextLine);
  }
}

// The type feeds equality but not the fragment.
TEST(ReturnTest, TypeSetterDoesNotChangeTheFragment) {
  std::istringstream stream(" */\n");
  NibwellReturn result(&stream, " * @return the count");
  const std::string fragment = result.swigDocString();
  const NibwellReturn before = result;
  result.type("int");
  EXPECT_EQ(result.type(), "int");
  EXPECT_EQ(result.swigDocString(), fragment);
  // The new type alone makes the record differ from its copy.
  EXPECT_NE(result, before);
}

TEST(ReturnTest, DefaultIsEmpty) {
  const NibwellReturn result;
  EXPECT_EQ(result.description(), NibwellDescription());
  EXPECT_EQ(result.type(), "");
  // Even an empty return renders an indented empty row and the closing row.
  EXPECT_EQ(result.swigDocString(), rows({R"("    ")", R"("\n")"}));
}

}  // namespace
