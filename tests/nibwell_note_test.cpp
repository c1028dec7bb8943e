// Tests of the note element: it reads its block like the description does, escapes it the same
// way, and shares the stream with the other readers of its comment.
#include <nibwell/nibwell_note.h>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nibwell/nibwell_description.h>

#include "test_support.h"

namespace {

using nibwell_test::nextLine;
using nibwell_test::rows;

TEST(NoteTest, ReadsTheBlockAndLeavesTheStreamAtTheStopLine) {
  struct Case {
    std::string name;
    std::string tagLine;
    std::string input;
    std::string expected;
    std::optional<std::string> nextLine;
  };
  const std::vector<Case> cases = {
      // Quotes are escaped on every line of a note, as in a description.
      {"quotes, paragraphs and a tag stop", " * @note Returns the \"best\" match.",
       " *   Ties go to the \"first\" entry.\n * \n * Case is ignored.\n * @param key the key\n",
       "Returns the \\\"best\\\" match.\nTies go to the \\\"first\\\" entry.\n\nCase is ignored.",
       " * @param key the key"},
      {"quote on a continuation line", " * @note", " * say \"hi\"\n */\n", "say \\\"hi\\\"", " */"},
      {"backslash ending the tag line", " * @note use C:\\", " */\n", "use C:\\\\", " */"},
      {"comment end on the tag line", " * @note Beware. */", "void f();\n", "Beware.", "void f();"},
      {"comment end after text", " * @note one", " * two */\nvoid f();\n", "one\ntwo", " * two */"},
      {"end of input", " * @note last  ", "", "last  ", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream stream(c.input);
    const NibwellNote note(&stream, c.tagLine);
    EXPECT_EQ(note.str(), c.expected);
    EXPECT_EQ(nextLine(stream), c.nextLine);
  }
}

// The comment reader hands a line with two tags to both readers in turn.
TEST(NoteTest, SecondReaderOfALineStopsAtTheFirstReadersStopLine) {
  std::istringstream stream(" * more\n */\nvoid f();\n");
  const std::string line = " * @brief A @note B";
  const NibwellDescription description(&stream, line);
  const NibwellNote note(&stream, line);
  EXPECT_EQ(description.str(), "A  B\nmore");
  EXPECT_EQ(note.str(), "A  B");
  EXPECT_EQ(nextLine(stream), " */");
}

TEST(NoteTest, FragmentIsOneIndentedLiteralPerLine) {
  std::istringstream stream(" * Second \"line\".\n */\n");
  const NibwellNote note(&stream, " * @note First.");
  EXPECT_EQ(note.swigDocString(), rows({R"("    First.\n")", R"("    Second \"line\".")"}));
  EXPECT_EQ(NibwellNote().swigDocString(), rows({R"("    ")"}));
}

TEST(NoteTest, IsAPlainValue) {
  EXPECT_EQ(NibwellNote().str(), "");
  std::istringstream stream(" */\n");
  const NibwellNote read(&stream, " * @note text");
  const NibwellNote copy = read;
  EXPECT_EQ(copy, read);
  EXPECT_NE(read, NibwellNote());
}

}  // namespace
