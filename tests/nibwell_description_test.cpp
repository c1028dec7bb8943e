// Tests of the description element: which lines a "@brief" block takes, where it leaves the
// shared stream, how its text is escaped, and the fragment it renders.
#include <nibwell/nibwell_description.h>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using nibwell_test::nextLine;
using nibwell_test::rows;

struct BlockCase {
  std::string name;
  std::string tagLine;
  // The header text after the tag line; the reader starts at its beginning.
  std::string input;
  std::string expected;
  // The line the caller reads next, or nothing when the reader ran into the end of input.
  std::optional<std::string> nextLine;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class DescriptionBlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(DescriptionBlockTest, ReadsTheBlockAndLeavesTheStreamAtTheStopLine) {
  const BlockCase& c = GetParam();
  std::istringstream stream(c.input);
  const NibwellDescription description(&stream, c.tagLine);
  EXPECT_EQ(description.str(), c.expected);
  EXPECT_EQ(nextLine(stream), c.nextLine);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DescriptionBlockTest,
    testing::Values(
        BlockCase{"QuotesParagraphsAndATagStop", " * @brief Returns the \"best\" match.",
                  " *   Ties go to the \"first\" entry.\n"
                  " * \n"
                  " * Case is ignored.\n"
                  " * @param key the key\n",
                  "Returns the \\\"best\\\" match.\n"
                  "Ties go to the \\\"first\\\" entry.\n"
                  "\n"
                  "Case is ignored.",
                  " * @param key the key"},
        BlockCase{"TagLineThenCommentEnd", " * @brief Short.  \t", " */\nint f();\n", "Short.",
                  " */"},
        BlockCase{"EmptyTagLineThenText", " * @brief", " * First.\n * Second.\n */\n",
                  "First.\nSecond.", " */"},
        // Stopping on the header's last line must not leave the stream at its end.
        BlockCase{"StopLineWithoutLineFeed", " * @brief A", " * B\n */", "A\nB", " */"},
        BlockCase{"EmptyTagLineThenStop", " * @brief", " * @param x\n", "", " * @param x"},
        // A bare star is an empty line too, as formatters leave " * " once they strip trailing
        // blanks; two stars are text.
        BlockCase{"BareStarIsAnEmptyLine", " * @brief A", " *\n * B\n */\n", "A\n\nB", " */"},
        BlockCase{"TwoStarsStay", " * @brief A", " **\n * B\n */\n", "A\n**\nB", " */"},
        BlockCase{"StarLineSeparatesParagraphs", " * @brief A", " * \n * B\n */\n", "A\n\nB",
                  " */"},
        BlockCase{"AtSignInAWordStops", " * @brief Mail", " * me at a@b.c\n * more\n */\n", "Mail",
                  " * me at a@b.c"},
        BlockCase{"UnknownTagStops", " * @brief A", " * @see B\n */\n", "A", " * @see B"},
        BlockCase{"TagLineTrailingSpaceStaysInside", " * @brief First.  \r",
                  " *   second  \r\n */\n", "First.  \r\nsecond", " */"},
        BlockCase{"OnlyTagLineIsTrimmed", " * @brief Only.\r", " */\r\n", "Only.", " */\r"},
        BlockCase{"EndOfInputKeepsTheEnds", "@brief Text   ", "", "Text   ", std::nullopt},
        BlockCase{"EndOfInputAfterEmptyLine", " * @brief a", " *   b  \n\n", "a\nb\n",
                  std::nullopt},
        // A tag line that closes the comment ends the block there; the code after the comment
        // and the next comment stay with the caller.
        BlockCase{"CommentEndOnTagLine", " * @brief Short. */", "int f();\n/*!\n", "Short.",
                  "int f();"},
        BlockCase{"CommentEndOnTagLineWithTextAfter", " * @brief  Short. */ int f();", " * more\n",
                  "Short.", " * more"},
        BlockCase{"CommentEndAfterContinuationText", " * @brief Area of the shape,",
                  " *   in square metres. */\ndouble area();\n",
                  "Area of the shape,\nin square metres.", " *   in square metres. */"},
        BlockCase{"CommentEndWithTextAfterBlankLine", " * @brief A", " *\n B */\n", "A\n\nB",
                  " B */"},
        // "@" decides first: such a line adds nothing even when it also closes the comment.
        BlockCase{"AtSignAndCommentEnd", " * @brief A", " * see @b */\n", "A", " * see @b */"},
        BlockCase{"BackslashEndingTheTagLine", " * @brief dir C:\\tmp\\", " */\n",
                  "dir C:\\tmp\\\\", " */"},
        BlockCase{"BackslashEndingAContinuationLine", " * @brief a", " * C:\\\n */\n", "a\nC:\\\\",
                  " */"},
        BlockCase{"AlreadyEscapedQuotesStay", " * @brief a \\\"b\\\"", " * \\n\n */\n",
                  "a \\\"b\\\"\n\\n", " */"},
        BlockCase{"EndOfInputStillEscapes", " * @brief say \"hi\"  ", "", "say \\\"hi\\\"  ",
                  std::nullopt}),
    [](const testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST(DescriptionTest, FailedStreamGivesTheCleanedTagLineUntrimmed) {
  std::istringstream stream("");
  std::string line;
  std::getline(stream, line);
  ASSERT_TRUE(stream.fail());
  EXPECT_EQ(NibwellDescription(&stream, " * @brief x  ").str(), "x  ");
}

TEST(DescriptionTest, FragmentIsOneIndentedLiteralPerLine) {
  std::istringstream stream(
      " *   Ties go to the \"first\" entry.\n"
      " * \n"
      " * Case is ignored.\n"
      " * @param key the key\n");
  const NibwellDescription description(&stream, " * @brief Returns the \"best\" match.");
  EXPECT_EQ(description.swigDocString(), rows({
                                             R"("    Returns the \"best\" match.\n")",
                                             R"("    Ties go to the \"first\" entry.\n")",
                                             R"("    \n")",
                                             R"("    Case is ignored.")",
                                         }));
  EXPECT_EQ(NibwellDescription().swigDocString(), rows({R"("    ")"}));
}

TEST(DescriptionTest, IsAPlainValue) {
  EXPECT_EQ(NibwellDescription().str(), "");
  std::istringstream stream(" */\n");
  const NibwellDescription read(&stream, " * @brief text");
  NibwellDescription copy;
  copy = read;
  EXPECT_EQ(copy, read);
  EXPECT_EQ(copy.str(), "text");
  EXPECT_NE(read, NibwellDescription());
}

}  // namespace
