/*
 * Tests reading one Doxygen comment from a line source. opensDoxygenComment decides whether a line
 * starts a comment, and readDoxygenComment, given that first line, takes the lines that follow
 * until the comment ends. The source must be left at the first line after the comment, so that the
 * header scan can read on from there. Each line read keeps its text without decoration, along with
 * its number and column in the header.
 */
#include <nibwell/detail/read/doxygen_comment.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nibwell::detail {
namespace {

// header starts with the comment's opening line; a line holding code ends a run of line comments.
struct CommentCase {
  const char* name;
  const char* header;
  std::vector<std::string> text;  // the comment's lines, decoration removed
  const char* next;               // the line left to be read after the comment
};

// Reads the comment that the header's first line opens.
TEST(DoxygenComment, DecorationGoesAndRelativeIndentationStays) {
  const CommentCase cases[] = {
      {"stars",
       "/**\n * Brief.\n *\n * Code:\n *     indented\n */\nvoid f();",
       {"Brief.", "", "Code:", "    indented"},
       "void f();"},
      {"text after the opener",
       "/** Brief.\n *\n * More.\n */\nvoid f();",
       {"Brief.", "", "More."},
       "void f();"},
      {"no stars",
       "/*!\n   Text.\n     indented\n*/\nvoid f();",
       {"Text.", "  indented"},
       "void f();"},
      {"one line", "/** Brief. */\nvoid f();", {"Brief."}, "void f();"},
      {"stars at the end", "/**\n * Brief.\n **/\nvoid f();", {"Brief."}, "void f();"},
      {"line comments", "/// Brief.\n///\n///   code\nint x;", {"Brief.", "", "  code"}, "int x;"},
      {"both line openers", "//! Brief.\n/// More.\nint x;", {"Brief.", "More."}, "int x;"},
      // A member's trailing comment is another's, not the run's next line.
      {"a run ends at code", "/// Brief.\nint x; ///< x\n", {"Brief."}, "int x; ///< x"},
  };
  for (const CommentCase& c : cases) {
    std::istringstream stream(c.header);
    StreamLineSource lines(&stream);
    std::string_view first;
    ASSERT_TRUE(lines.next(first)) << c.name;
    ASSERT_TRUE(opensDoxygenComment(first)) << c.name;
    DoxygenComment comment;
    // The first line is passed separately because the caller has already taken it from lines;
    // readDoxygenComment continues from the source.
    readDoxygenComment(lines, std::string(first), comment);
    std::vector<std::string> text;
    for (const DoxygenLine& line : comment.lines) text.emplace_back(line.text);
    EXPECT_EQ(text, c.text) << c.name;
    std::string_view next;
    // This read shows that exactly the comment was consumed and no code line.
    ASSERT_TRUE(lines.next(next)) << c.name;
    EXPECT_EQ(next, c.next) << c.name;
  }
}

TEST(DoxygenComment, OnlyDocumentationOpenersOpenOne) {
  for (const char* line : {"/** a", "  /*! a", "/// a", "//! a", "\t///"}) {
    EXPECT_TRUE(opensDoxygenComment(line)) << line;
  }
  for (const char* line : {"/* a", "// a", "//// ruler", "/*** ruler", "/**/", "///< member",
                           "//!< member", "/**< member", "int x; /// late"}) {
    EXPECT_FALSE(opensDoxygenComment(line)) << line;
  }
}

TEST(DoxygenComment, LinesKeepTheirPlaceInTheHeader) {
  std::istringstream stream("int a;\n  /**\n   * @param x\n   */\n");
  StreamLineSource lines(&stream);
  std::string_view line;
  lines.next(line);
  lines.next(line);
  DoxygenComment comment;
  readDoxygenComment(lines, std::string(line), comment);
  ASSERT_EQ(comment.lines.size(), 1u);
  // Line numbers count from 1, so the "@param" line is the header's third.
  EXPECT_EQ(comment.lines[0].number, 3u);
  // The column is a zero-based offset: three spaces, a star and a space come before the "@", which
  // puts it at 5.
  EXPECT_EQ(comment.lines[0].column, 5u);  // the "@" of "   * @param x"
}

}  // namespace
}  // namespace nibwell::detail
