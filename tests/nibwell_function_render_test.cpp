// Tests of the function record's docstring: the single and overload forms, and writing them.
#include <nibwell/nibwell_function.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "nibwell_function_fixture.h"
#include "record_write_checks.h"
#include "test_support.h"

namespace {

using namespace nibwell_function_fixture;
using nibwell_test::examples;
using nibwell_test::expectFailedWritesReturnFalse;
using nibwell_test::expectWriteModesAppendOrTruncate;
using nibwell_test::nextLine;
using nibwell_test::TempDirectory;

// The prefix is available before any rendering, and the single form is that prefix, the shared
// body and a closing ";"; the last check keeps the fixture's constants consistent with each other.
TEST(NibwellFunctionRenderTest, SingleFormOfTheScaledAreaMethod) {
  std::istringstream stream(kScaledAreaComment);
  NibwellFunction record = readFunction(stream, "Rectangle");
  EXPECT_EQ(record.swigDocStringPrefix(), kScaledAreaPrefix);
  record.generateSwigDocString();
  EXPECT_EQ(record.swigDocString(), kScaledAreaSingleForm);
  EXPECT_EQ(kScaledAreaPrefix + kScaledAreaBody + ";", kScaledAreaSingleForm);
}

TEST(NibwellFunctionRenderTest, SingleFormSections) {
  struct Case {
    const char* label;
    std::string comment;  // the lines after "/*!"
    std::string singleForm;
  };
  // Each case is read without a class name, so the directive targets the bare function name. Only
  // the Python example adds an Example section: a C++ example adds none, and a missing Python file
  // still gives the section with an empty literal. An empty @return description gives no Returns
  // section, and a parameter with no description ends at its type line.
  const std::vector<Case> cases = {
      {"no sections", " * @function{reset}\n */\n",
       "%feature(\"docstring\")\nreset\n\"reset()\\n\"\n;"},
      {"three parameters, separators after the first two only", R"( * @function{move} @type{int}
 * @param x Along x.
 * @type{int}
 * @param y Along y.
 * @type{int}
 * @param z
 * @type{double}
 */
)",
       R"swig(%feature("docstring")
move
"move(x, y, z)->int\n"
"\nParameters\n"
"--------------------\n"
"x: int\n"
"    Along x."
"\n"
"\n"
"y: int\n"
"    Along y."
"\n"
"\n"
"z: float\n"
;)swig"},
      {"empty return description, two notes, C++ example only", R"( * @function{f} @type{int}
 * @return
 * @note First note.
 * @note Second note.
 * @CppExample{area.cpp}
 */
)",
       R"swig(%feature("docstring")
f
"f()->int\n"
"\nNote\n"
"--------------------\n"
"    First note."
"\n"
"\nNote\n"
"--------------------\n"
"    Second note."
"\n"
;)swig"},
      // Quotes in tag lines would end the literal early unless escaped.
      {"quotes in description and note, missing example file", R"( * @function{f} @type{int}
 * @brief Returns the "best" match.
 * @note Say "hi" first.
 * @PythonExample{missing.py}
 */
)",
       R"swig(%feature("docstring")
f
"f()->int\n"
"\nDescription\n"
"--------------------\n"
"    Returns the \"best\" match."
"\n"
"\nNote\n"
"--------------------\n"
"    Say \"hi\" first."
"\n"
"\nExample\n"
"--------------------\n"
"    "
;)swig"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::istringstream stream("/*!\n" + c.comment);
    NibwellFunction record = readFunction(stream);
    record.generateSwigDocString();
    EXPECT_EQ(record.swigDocString(), c.singleForm);
  }
}

// Neither overload part ends with ";", and the body ends with the line feed after its last
// literal, so parts can be followed by another version's part.
TEST(NibwellFunctionRenderTest, OverloadFormsOfTheScaledAreaMethod) {
  std::istringstream stream(kScaledAreaComment);
  NibwellFunction record = readFunction(stream, "Rectangle");

  record.generateOverloadedSwigDocString(1);
  EXPECT_EQ(
      record.overloadedSwigDocString(),
      kScaledAreaPrefix + "\n" + overloadBanner(R"("*    Version 1     *\n")") + kScaledAreaBody);

  // Only version 1 carries the directive prefix; later versions begin directly with the banner's
  // leading line feed.
  record.generateOverloadedSwigDocString(2);
  EXPECT_EQ(record.overloadedSwigDocString(),
            "\n" + overloadBanner(R"("*    Version 2     *\n")") + kScaledAreaBody);
}

TEST(NibwellFunctionRenderTest, VersionLines) {
  struct Case {
    int version;
    std::string versionLine;
  };
  // After "Version ", the number is left-aligned in six columns and followed by "*"; 1234567 has
  // seven digits, so it pushes the star one column right of where shorter numbers put it. Zero and
  // negative numbers are formatted the same way.
  const std::vector<Case> cases = {
      {1, R"("*    Version 1     *\n")"},        {12, R"("*    Version 12    *\n")"},
      {100, R"("*    Version 100   *\n")"},      {123456, R"("*    Version 123456*\n")"},
      {1234567, R"("*    Version 1234567*\n")"}, {2, R"("*    Version 2     *\n")"},
      {0, R"("*    Version 0     *\n")"},        {-1, R"("*    Version -1    *\n")"},
  };
  std::istringstream stream("/*!\n * @function{reset}\n */\n");
  const NibwellFunction reset = readFunction(stream);
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    // Each case renders a fresh copy of the unrendered record, so no earlier version's output
    // carries over.
    NibwellFunction record = reset;
    record.generateOverloadedSwigDocString(c.version);
    // Only version 1 opens the directive; no version closes it.
    const std::string opening = c.version == 1 ? "%feature(\"docstring\")\nreset" : "";
    EXPECT_EQ(record.overloadedSwigDocString(),
              opening + "\n" + overloadBanner(c.versionLine) + "\n\"reset()\\n\"\n");
    // Rendering an overload part leaves the single form unrendered.
    EXPECT_EQ(record.swigDocString(), "");
  }
}

TEST(NibwellFunctionRenderTest, RenderingReplacesOnlyItsOwnForm) {
  std::istringstream stream(kScaledAreaComment);
  NibwellFunction record = readFunction(stream, "Rectangle");
  // Rendering twice yields the same text, so each call replaces its form rather than appending to
  // it.
  record.generateSwigDocString();
  record.generateSwigDocString();
  EXPECT_EQ(record.swigDocString(), kScaledAreaSingleForm);

  record.generateOverloadedSwigDocString(2);
  record.generateOverloadedSwigDocString(2);
  const std::string versionTwo = record.overloadedSwigDocString();
  EXPECT_EQ(versionTwo, "\n" + overloadBanner(R"("*    Version 2     *\n")") + kScaledAreaBody);
  EXPECT_EQ(record.swigDocString(), kScaledAreaSingleForm);

  TempDirectory directory;
  // Writing the record does not touch the overload part rendered before it.
  ASSERT_TRUE(record.writeSwigDocString(directory.file("out.i"), 1));
  EXPECT_EQ(record.overloadedSwigDocString(), versionTwo);
}

// The forms a record rendered are values of their own: copies keep them, and neither a copy
// nor the record sees what the other renders later.
TEST(NibwellFunctionRenderTest, RenderedFormsBelongToEachCopy) {
  std::istringstream stream(kScaledAreaComment);
  const NibwellFunction unrendered = readFunction(stream, "Rectangle");
  NibwellFunction record = unrendered;
  record.generateOverloadedSwigDocString(2);
  NibwellFunction copy = record;
  EXPECT_EQ(copy, record);
  // Equality takes rendered forms into account, so a rendered copy differs from the unrendered
  // record it came from.
  EXPECT_NE(copy, unrendered);
  copy.generateOverloadedSwigDocString(3);
  copy.generateSwigDocString();
  EXPECT_NE(copy.overloadedSwigDocString(), record.overloadedSwigDocString());
  EXPECT_EQ(record.swigDocString(), "");
  record = copy;
  EXPECT_EQ(record.swigDocString(), kScaledAreaSingleForm);
  // Assigning the unrendered record discards both forms that the copy had rendered.
  record = unrendered;
  EXPECT_EQ(record.overloadedSwigDocString(), "");
  EXPECT_EQ(copy.swigDocString(), kScaledAreaSingleForm);
}

TEST(NibwellFunctionWriteTest, WriteModesAppendOrTruncate) {
  std::istringstream stream(kScaledAreaComment);
  // The shared checks take the expected single form because the write functions emit that form.
  expectWriteModesAppendOrTruncate(readFunction(stream, "Rectangle"), kScaledAreaSingleForm);
}

TEST(NibwellFunctionWriteTest, FailedWritesReturnFalse) {
  std::istringstream stream(kScaledAreaComment);
  expectFailedWritesReturnFalse(readFunction(stream, "Rectangle"), kScaledAreaSingleForm);
}

}  // namespace
