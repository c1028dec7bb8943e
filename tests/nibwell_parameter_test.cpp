// Tests of the parameter element: the name rule, the description taken by the shared block
// reader, the "@type" look-ahead with the position it gives back, and the fragment.
#include <nibwell/nibwell_parameter.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using nibwell_test::FarOffsetStreamBuf;
using nibwell_test::nextLine;
using nibwell_test::rows;

// Lookups match a C++ type only as an exact key, so " int " finds no entry.
const std::map<std::string, std::string> kParameterTypes = {
    {"int", "int"}, {"double", "float"}, {"std::string", "str"}};

// The description ends at the first line that is a tag or the comment end. Only if that line is
// "@type{...}" does the parameter take its type, and either way the stream goes back so the stop
// line is read next.
TEST(ParameterTest, ReadsNameDescriptionAndTypeAndGivesTheTypeLineBack) {
  struct Case {
    std::string name;
    std::string tagLine;
    std::string input;
    std::string parameterName;
    std::string description;
    std::string type;
    std::string pyType;
    std::optional<std::string> nextLine;
  };
  // Ending the description and finding the type happen at the same stop line: a "@note" or a next
  // "@param" in between hides any later "@type".
  const std::vector<Case> cases = {
      {"two-line description and a type", " * @param count number of items,",
       " *        at most 100.\n * @type{int}\n * @return the old count\n */\n", "count",
       "number of items,\nat most 100.", "int", "int", " * @type{int}"},
      {"type with another Python name", " * @param x the x", " * @type{double}\n */\n", "x",
       "the x", "double", "float", " * @type{double}"},
      {"type line without a line feed", " * @param x the x", " * @type{int}", "x", "the x", "int",
       "int", " * @type{int}"},
      {"type missing from the table", " * @param n the n", " * @type{size_t}\n */\n", "n", "the n",
       "size_t", "", " * @type{size_t}"},
      {"only an exact key is looked up", " * @param n the n", " * @type{ int }\n */\n", "n",
       "the n", " int ", "", " * @type{ int }"},
      // Without a "@type" line the stop line still reaches the comment loop.
      {"no type before the next parameter", " * @param a first",
       " * @param b second\n * @type{int}\n */\n", "a", "first", "", "", " * @param b second"},
      {"no type before the comment end", " * @param a first", " */\nvoid f(int a);\n", "a", "first",
       "", "", " */"},
      {"type on the tag line is description", " * @param x the x @type{int}", " */\n", "x",
       "the x @type{int}", "", "", " */"},
      {"type after a note is not seen", " * @param x the x", " * @note n\n * @type{int}\n", "x",
       "the x", "", "", " * @note n"},
      {"name only", " * @param x", " * @type{int}\n */\n", "x", "", "int", "int", " * @type{int}"},
      {"nothing after the tag", " * @param", " * @type{int}\n */\n", "", "", "int", "int",
       " * @type{int}"},
      // Only a space ends the name.
      {"tab inside the name", " * @param count\titems in total", " */\n", "count\titems",
       "in total", "", "", " */"},
      // The tag line is cleaned once: a "* " of the text is not decoration.
      {"text keeps its own star", " * @param x the product a * b", " */\n", "x",
       "the product a * b", "", "", " */"},
      {"a closing tag line keeps its own star", " * @param x f* the flattening */", "", "x",
       "f* the flattening", "", "", std::nullopt},
      {"carriage returns", " * @param count\r", " * @type{int}\r\n */\r\n", "count", "", "int",
       "int", " * @type{int}\r"},
      {"comment end on the tag line", " * @param x the x. */", " * @type{int}\nvoid f();\n", "x",
       "the x.", "", "", " * @type{int}"},
      {"name only before the comment end", " * @param x */", "void f(int x);\n", "x", "", "", "",
       "void f(int x);"},
      {"quotes and backslashes in the description", " * @param s the \"name\", or C:\\",
       " * @type{std::string}\n */\n", "s", "the \\\"name\\\", or C:\\\\", "std::string", "str",
       " * @type{std::string}"},
      {"end of input", " * @param x the x", " *   more  ", "x", "the x\nmore", "", "",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream stream(c.input);
    // The constructor takes the stream after the tag line, the tag line itself and the table for
    // the Python type.
    const NibwellParameter parameter(&stream, c.tagLine, kParameterTypes);
    EXPECT_EQ(parameter.name(), c.parameterName);
    EXPECT_EQ(parameter.description().str(), c.description);
    // A "@type" left on the tag line stays in the description and sets no type.
    EXPECT_EQ(parameter.type(), c.type);
    // Without a table entry the Python type stays empty, while the C++ type keeps what the braces
    // held.
    EXPECT_EQ(parameter.pyType(), c.pyType);
    // The stop line is handed back intact, a trailing carriage return included.
    EXPECT_EQ(nextLine(stream), c.nextLine);
  }
}

// The buffer reports stream positions past two gibibytes, so the look-ahead has to go back to a
// large offset.
TEST(ParameterTest, RestoresPositionsBeyondTwoGibibytes) {
  FarOffsetStreamBuf buffer(" * more\n * @type{int}\n */\n");
  std::istream stream(&buffer);
  const NibwellParameter parameter(&stream, " * @param x the x", kParameterTypes);
  EXPECT_EQ(parameter.description().str(), "the x\nmore");
  EXPECT_EQ(parameter.type(), "int");
  // The stream is back at the type line after reading it.
  EXPECT_EQ(nextLine(stream), " * @type{int}");
}

// The fragment opens with the name and the Python type, or the C++ type when there is none, or
// only the name when there is no type. Each description line follows indented four spaces, with a
// line feed on all but the last, and then a closing "\n" row.
TEST(ParameterTest, FragmentShowsNameTypeAndDescription) {
  struct Case {
    std::string tagLine;
    std::string input;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {" * @param count number of items,", " *        at most 100.\n * @type{int}\n",
       rows({R"("count: int\n")", R"("    number of items,\n")", R"("    at most 100.")",
             R"("\n")"})},
      {" * @param x the x", " * @type{double}\n",
       rows({R"("x: float\n")", R"("    the x")", R"("\n")"})},
      {" * @param n the n", " * @type{size_t}\n",
       rows({R"("n: size_t\n")", R"("    the n")", R"("\n")"})},
      {" * @param count the count", " */\n",
       rows({R"("count\n")", R"("    the count")", R"("\n")"})},
      // An empty description adds no rows, not even the closing one.
      {" * @param x", " * @type{int}\n", rows({R"("x: int\n")"})},
      {" * @param", " * @type{int}\n", rows({R"(": int\n")"})},
      {" * @param", " */\n", rows({R"("\n")"})},
      {" * @param s a \"name\"", " */\n", rows({R"("s\n")", R"("    a \"name\"")", R"("\n")"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tag line '" + c.tagLine + "'");
    std::istringstream stream(c.input);
    // Description quotes arrive escaped from the reader and are carried over unchanged, so the
    // fragment does not escape them again.
    EXPECT_EQ(NibwellParameter(&stream, c.tagLine, kParameterTypes).swigDocString(), c.expected);
  }
}

// The setter replaces the C++ type alone; the Python type found while reading stays.
TEST(ParameterTest, TypeSetterChangesOnlyTheCppType) {
  std::istringstream mapped(" * @type{double}\n");
  NibwellParameter withPyType(&mapped, " * @param x", kParameterTypes);
  withPyType.type("long double");
  EXPECT_EQ(withPyType.type(), "long double");
  EXPECT_EQ(withPyType.pyType(), "float");
  // The fragment prefers the Python type, so it still reads "float".
  EXPECT_EQ(withPyType.swigDocString(), rows({R"("x: float\n")"}));

  std::istringstream unmapped(" */\n");
  NibwellParameter withoutPyType(&unmapped, " * @param x", kParameterTypes);
  withoutPyType.type("int");
  EXPECT_EQ(withoutPyType.pyType(), "");
  // With no Python type the fragment shows the newly set C++ type.
  EXPECT_EQ(withoutPyType.swigDocString(), rows({R"("x: int\n")"}));
}

// Equality covers every field, the Python type among them.
TEST(ParameterTest, IsAPlainValueComparedFieldByField) {
  const NibwellParameter empty;
  EXPECT_EQ(empty.name(), "");
  EXPECT_EQ(empty.type(), "");
  EXPECT_EQ(empty.pyType(), "");
  EXPECT_EQ(empty.description(), NibwellDescription());
  // A default parameter's fragment is the bare heading row.
  EXPECT_EQ(empty.swigDocString(), rows({R"("\n")"}));

  // Same name, type and description; only the Python type differs.
  std::istringstream first(" * @type{double}\n");
  const NibwellParameter typed(&first, " * @param x", kParameterTypes);
  std::istringstream second(" * @type{double}\n");
  // An empty table leaves this one without a Python type.
  const NibwellParameter untyped(&second, " * @param x", {});
  EXPECT_NE(typed, untyped);
  const NibwellParameter copy = typed;
  EXPECT_EQ(copy, typed);
}

}  // namespace
