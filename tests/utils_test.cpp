// Tests of the comment text toolkit: line recognition, cleaning, trimming, brace arguments, the
// look-ahead on the shared stream, the escaping rules and the docstring literal encoding.
#include <nibwell/utils.h>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nibwell/nibwell_parameter.h>

#include "test_support.h"

namespace {

using nibwell_test::FarOffsetStreamBuf;
using nibwell_test::nextLine;
using nibwell_test::rows;

// --- Line tests ------------------------------------------------------------------------------

TEST(LineTests, MarkersAndSubstringsAreFoundAnywhereAndCaseSensitively) {
  // Each case is searched text, searched part, and 1 or 0 for whether the part occurs. An empty
  // part is found in any text, even an empty one. Matching is a plain substring test: "@brief" is
  // found inside "x@briefly" but not in "@Brief".
  struct Case {
    std::string text;
    std::string part;
    int expected;
  };
  const std::vector<Case> cases = {
      {"abc", "b", 1},
      {"abc", "", 1},
      {"", "", 1},
      {"", "a", 0},
      {"abc", "abcd", 0},
      {"@Brief x", "@brief", 0},
      {"x@briefly", "@brief", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "', part '" + c.part + "'");
    EXPECT_EQ(substringInString(c.text, c.part), c.expected);
  }

  struct MarkerCase {
    std::string line;
    int start;
    int end;
  };
  const std::vector<MarkerCase> markers = {
      {"/*!", 1, 0},    {"  /*! text", 1, 0},       {"/** plain", 0, 0}, {" */", 0, 1},
      {"x */ y", 0, 1}, {"/*! one-liner */", 1, 1}, {"* /", 0, 0},       {"", 0, 0},
  };
  for (const MarkerCase& c : markers) {
    SCOPED_TRACE("line '" + c.line + "'");
    EXPECT_EQ(docStringStart(c.line), c.start);
    EXPECT_EQ(docStringEnd(c.line), c.end);
  }
}

// --- Comment kind by look-ahead ---------------------------------------------------------------

TEST(GetDocStringTypeTest, DecidesFromTheNextLineAndGivesItBack) {
  struct Case {
    std::string nextLine;
    std::string expected;
  };
  // "@classes" counts as a class because the match is by substring, and a line that names both
  // tags is a class even when "@function" comes first. Case matters, so "@Class" gives no kind.
  const std::vector<Case> cases = {
      {" * @class{Shape}", "class"},
      {" * @function{area} @type{double}", "function"},
      {" * @function{f} @class{C}", "class"},
      {" * @classes", "class"},
      {" * @Class{Shape}", ""},
      {" * @brief text", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("next line '" + c.nextLine + "'");
    // The line after the looked-at one shows that the look-ahead reads exactly one line and
    // nothing past it.
    std::istringstream stream("/*!\n" + c.nextLine + "\nafter\n");
    nextLine(stream);  // The caller has just read the "/*!" line.
    // The buffer's own content must play no part.
    EXPECT_EQ(getDocStringType(&stream, "@class @function"), c.expected);
    // The looked-at line must come back on the caller's next read, so getDocStringType seeks back
    // to where that line began.
    EXPECT_EQ(nextLine(stream), c.nextLine);
    EXPECT_EQ(nextLine(stream), "after");
  }
}

TEST(GetDocStringTypeTest, EndOfInputGivesNoKindAndTheStreamStaysFailed) {
  std::istringstream stream("/*!\n");
  nextLine(stream);
  EXPECT_EQ(getDocStringType(&stream, "@class"), "");
  EXPECT_EQ(nextLine(stream), std::nullopt);
}

// Here stream positions start at 3 GiB. A position squeezed into a signed 32-bit value cannot
// reach that far, so seekpos rejects the seek and the looked-at line would be lost.
TEST(GetDocStringTypeTest, RestoresPositionsBeyondTwoGibibytes) {
  FarOffsetStreamBuf buffer("/*!\n * @class{Shape}\n");
  std::istream stream(&buffer);
  nextLine(stream);
  // An empty second argument still gives "class", so the kind comes from the next line alone.
  EXPECT_EQ(getDocStringType(&stream, ""), "class");
  EXPECT_EQ(nextLine(stream), " * @class{Shape}");
}

// --- Cleaning and trimming ----------------------------------------------------------------------

TEST(CleanDocStringLineTest, RemovesDecorationAndTagWordsOnceInOrder) {
  struct Case {
    std::string line;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {" * @param x The x.", "  x The x."},
      {"a * b * c", "a b * c"},
      {" * @brief Short. */", " * @brief Short. */"},
      // The "* " made by removing "@note" comes too late to be removed.
      {"*@note x", "* x"},
      {"@brief @brief x", " @brief x"},
      {" * @return  text  ", "   text  "},
      {"@param@brief@return@note", ""},
      {" *", " *"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line '" + c.line + "'");
    std::string line = c.line;
    cleanDocStringLine(line);
    EXPECT_EQ(line, c.expected);
  }
}

TEST(WhiteSpaceTest, TrimsOnlyTheSixWhiteSpaceCharactersAtOneEnd) {
  struct Case {
    std::string line;
    std::string leadingRemoved;
    std::string trailingRemoved;
  };
  // The six characters are space, \t, \n, \r, \f and \v. Runs of them inside the text stay, and a
  // line made only of them becomes empty from either end.
  const std::vector<Case> cases = {
      {" \t\n\r\f\va b\v\f\r\n\t ", "a b\v\f\r\n\t ", " \t\n\r\f\va b"},
      {"   \r", "", ""},
      {"", "", ""},
      {"x \t y", "x \t y", "x \t y"},
      // Bytes outside the set stay, whatever a locale may think of them.
      {"\xa0x\x85", "\xa0x\x85", "\xa0x\x85"},
      {"\xc3\xa9 ", "\xc3\xa9 ", "\xc3\xa9"},
      {std::string("\0a\0", 3), std::string("\0a\0", 3), std::string("\0a\0", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line '" + c.line + "'");
    std::string leading = c.line;
    removeLeadingWhiteSpace(leading);
    EXPECT_EQ(leading, c.leadingRemoved);
    std::string trailing = c.line;
    removeTrailingWhiteSpace(trailing);
    EXPECT_EQ(trailing, c.trailingRemoved);
  }
}

// --- Brace arguments --------------------------------------------------------------------------

TEST(ParseFunctionTypeAndNameTest, TakesEachTagsArgumentAndKeepsOutputsOfMissingTags) {
  struct Case {
    std::string line;
    std::string type;
    std::string name;
  };
  // Each argument runs from its "{" to the next "}", or to the line's end when there is none, and
  // keeps its inner spaces and commas. A tag that is absent, or has no brace, leaves its output as
  // the caller set it, while empty braces give an empty string.
  const std::vector<Case> cases = {
      {" * @function{scaledArea} @type{double} @const", "double", "scaledArea"},
      // The "}" before "@type{" is not the argument's end: it runs to the end of the line.
      {"@function{f} @type{int", "int", "f"},
      {"@type{ int }", " int ", "old name"},
      {"@function{g}", "old type", "g"},
      {"@function{g", "old type", "g"},
      {"@type{} @function{}", "", ""},
      {"@type int @function f", "old type", "old name"},
      {" * @brief nothing here", "old type", "old name"},
      {"@type{std::map<int, int>} @function{table}", "std::map<int, int>", "table"},
      // A tag word without its brace does not hide a later one with it.
      {"@type x @function f @type{long} @function{h}", "long", "h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line '" + c.line + "'");
    std::string type = "old type";
    std::string name = "old name";
    parseFunctionTypeAndName(c.line, type, name);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(name, c.name);
  }
}

TEST(ParseTypeTest, ReturnsTheArgumentAndJoinsTheTrimmedRest) {
  struct Case {
    std::string line;
    std::string result;
    std::string lineAfter;
  };
  // The line becomes the text before the tag and the text after the argument, each trimmed, joined
  // by one space. For example, " * " and "" give "* ", and "x " and " y" give "x y". Without a
  // braced "@type{" the result is empty and the line stays as it was.
  const std::vector<Case> cases = {
      {" * @type{double}", "double", "* "},
      {"x @type{ unsigned int } y", " unsigned int ", "x y"},
      {"@type{int}", "int", " "},
      {"@type{}", "", " "},
      {" * plain line", "", " * plain line"},
      {" * @type int", "", " * @type int"},
      // A "}" before the opening brace is not taken as its end.
      {"a} @type{int} b", "int", "a} b"},
      // Without "}" the argument runs to the end of the line.
      {" * @type{int  ", "int  ", "* "},
      {"@type x @type{long} y", "long", "@type x y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line '" + c.line + "'");
    std::string line = c.line;
    EXPECT_EQ(parseType(line), c.result);
    EXPECT_EQ(line, c.lineAfter);
  }
}

TEST(ParseExampleFileNameTest, ResolvesTheFirstBraceArgumentInTheDirectory) {
  struct Case {
    std::string line;
    std::string directory;
    std::string result;
    std::string lineAfter;
  };
  // The argument is trimmed and joined to the directory with "/", even when the directory is empty
  // or already ends in one. The line is rebuilt the way parseType rebuilds it. A line with
  // "@brief" and a brace gives nothing, yet "@PythonExample" with no brace still gives the
  // directory and a slash.
  const std::vector<Case> cases = {
      {" * @PythonExample{ scaled_area.py } more", "examples", "examples/scaled_area.py",
       "* @PythonExample more"},
      {"@CppExample{a.cpp} @PythonExample{b.py}", "ex", "ex/a.cpp",
       "@CppExample @PythonExample{b.py}"},
      {"@PythonExample{a.py}", "", "/a.py", "@PythonExample "},
      {"@PythonExample{a.py}", "ex/", "ex//a.py", "@PythonExample "},
      // Any "{" counts, whatever tag precedes it.
      {"Example text {x.py}", "ex", "ex/x.py", "Example text "},
      {" * @brief {x.py}", "ex", "", " * @brief {x.py}"},
      {" * @PythonExample a.py", "ex", "ex/", " * @PythonExample a.py"},
      {"} @PythonExample{a.py} x", "ex", "ex/a.py", "} @PythonExample x"},
      {" * @PythonExample{ a.py ", "ex", "ex/a.py", "* @PythonExample "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line '" + c.line + "', directory '" + c.directory + "'");
    std::string line = c.line;
    EXPECT_EQ(parseExampleFileName(line, c.directory), c.result);
    EXPECT_EQ(line, c.lineAfter);
  }
}

// --- Ignored comments -------------------------------------------------------------------------

TEST(ProcessNibwellIgnoreTest, SkipsThroughTheClosingLineOnlyForFunctionComments) {
  struct Case {
    std::string line;
    std::string kind;
    std::string input;
    std::optional<std::string> nextLine;
  };
  const std::vector<Case> cases = {
      {" * @NibwellIgnore", "function", " * @function{f}\n * text */\nint f();\n", "int f();"},
      {" * @NibwellIgnore */", "function", "int f();\n", "int f();"},
      {" * @NibwellIgnore", "class", " * text */\nint f();\n", " * text */"},
      {" * @NibwellIgnore", "", " * text */\n", " * text */"},
      {" * @NibwellIgnore", "function", " * never closed\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind '" + c.kind + "', line '" + c.line + "'");
    std::istringstream stream(c.input);
    processNibwellIgnore(&stream, c.line, c.kind);
    EXPECT_EQ(nextLine(stream), c.nextLine);
  }
}

TEST(IsLastElementInVectorTest, ComparesIdentityNotValue) {
  // The two default-made parameters are equal in value, so the front answering 0 already shows
  // that the comparison is not by value.
  const std::vector<NibwellParameter> parameters(2);
  EXPECT_EQ(isLastElementInVector(parameters.back(), parameters), 1);
  EXPECT_EQ(isLastElementInVector(parameters.front(), parameters), 0);
  // The copy is first asserted equal to the last element, so its 0 can come only from its
  // different address.
  const NibwellParameter copy = parameters.back();
  ASSERT_EQ(copy, parameters.back());
  EXPECT_EQ(isLastElementInVector(copy, parameters), 0);
}

// --- Escaping -------------------------------------------------------------------------------

TEST(EscapeQuotesTest, EscapesEveryQuoteAndNothingElse) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // A quote already after a backslash still gets one more, so "\"" becomes "\\\"", which reads as
  // an escaped backslash and then a bare quote.
  const std::vector<Case> cases = {
      {R"(say "hi")", R"(say \"hi\")"},         {R"("")", R"(\"\")"}, {R"(a\b)", R"(a\b)"},
      {R"(print("a\n"))", R"(print(\"a\n\"))"}, {R"(\")", R"(\\")"},  {"", ""},
      {"tab\tcr\r\nlf", "tab\tcr\r\nlf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    std::string text = c.text;
    EXPECT_EQ(escapeQuotes(text), c.expected);
    // The argument itself must not change; only the returned copy is escaped.
    EXPECT_EQ(text, c.text);
  }
  // Escaping twice adds a second backslash, so escapeQuotes must run only once on any text.
  std::string quote = "\"";
  std::string once = escapeQuotes(quote);
  EXPECT_EQ(escapeQuotes(once), R"(\\")");
}

TEST(EscapeDocStringTextTest, MakesEveryLineAValidLiteralBody) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Only quotes that are not already escaped gain a backslash. A backslash sequence inside a line,
  // such as "\t" or "\n", is kept. An unpaired backslash at a line's end is doubled so it cannot
  // escape the closing quote: three trailing backslashes become four.
  const std::vector<Case> cases = {
      {R"(Returns the "best" match.)", R"(Returns the \"best\" match.)"},
      {R"(say "hi")", R"(say \"hi\")"},
      {R"(a \"b\")", R"(a \"b\")"},
      {R"(dir C:\tmp\)", R"(dir C:\tmp\\)"},
      {R"(a\nb)", R"(a\nb)"},
      {R"(\)", R"(\\)"},
      {R"(\\")", R"(\\\")"},
      {R"(\\\)", R"(\\\\)"},
      // The rule holds per line: a backslash before a line feed ends its line.
      {"a\\\n\"b\"", "a\\\\\n\\\"b\\\""},
      {"one\n\ntwo \"x\"\n", "one\n\ntwo \\\"x\\\"\n"},
      // On a CRLF header the line a backslash ends still holds its carriage return.
      {"C:\\\r\nnext", "C:\\\\\r\nnext"},
      {"C:\\\r", "C:\\\\\r"},
      {"a\\\rb", "a\\\rb"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    const std::string escaped = escapeDocStringText(c.text);
    EXPECT_EQ(escaped, c.expected);
    // Escaped text is a finished literal body: escaping it again changes nothing.
    EXPECT_EQ(escapeDocStringText(escaped), escaped);
  }
}

TEST(EscapeVerbatimTextTest, DoublesBackslashesAndEscapesQuotes) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Unlike escapeDocStringText, every backslash is doubled and every quote escaped with no regard
  // to context. Line breaks pass unchanged.
  const std::vector<Case> cases = {
      {R"(print("a\n"))", R"(print(\"a\\n\"))"},
      {R"(\")", R"(\\\")"},
      {R"(\)", R"(\\)"},
      {R"(C:\tmp\)", R"(C:\\tmp\\)"},
      {"two\nlines\r\n", "two\nlines\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(escapeVerbatimText(c.text), c.expected);
  }
}

TEST(TextBeforeCommentEndTest, CutsAtTheFirstCommentEnd) {
  struct Case {
    std::string line;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {" *   in square metres. */", " *   in square metres. "},
      {"a */ b */", "a "},
      {" */", " "},
      {"*/", ""},
      {"no end * /", "no end * /"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line '" + c.line + "'");
    EXPECT_EQ(textBeforeCommentEnd(c.line), c.expected);
  }
}

// --- Docstring literals -----------------------------------------------------------------------

TEST(IndentSwigDocStringLineTest, MakesOneIndentedLiteralPerLine) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Each line of text becomes one quoted row that opens with four spaces. Every row but the last
  // ends with a literal "\n" inside its quotes, so a trailing line feed yields a final empty row.
  // A carriage return stays raw before that "\n".
  const std::vector<Case> cases = {
      {"Scale factor.", rows({R"("    Scale factor.")"})},
      {"Area after scaling.\nBoth sides are multiplied.",
       rows({R"("    Area after scaling.\n")", R"("    Both sides are multiplied.")"})},
      {"r.scaledArea(2.0)\n", rows({R"("    r.scaledArea(2.0)\n")", R"("    ")"})},
      {"", rows({R"("    ")"})},
      {"\n\n", rows({R"("    \n")", R"("    \n")", R"("    ")"})},
      {R"(x = \"a\")", rows({R"("    x = \"a\"")"})},
      // Nothing is escaped here.
      {R"(say "hi")", rows({R"("    say "hi"")"})},
      {"a\r\nb", rows({"\"    a\r\\n\"", R"("    b")"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(indentSwigDocStringLine(c.text), c.expected);
  }
  // An empty text still gives 7 bytes: a quote, four spaces, a quote and a line feed.
  EXPECT_EQ(indentSwigDocStringLine("").size(), 7u);
}

// --- The shared element reading loop -----------------------------------------------------------

TEST(ReadDocStringBlockTest, ReadsToTheStopLineAndGivesItBack) {
  struct Case {
    std::string name;
    std::string tagLine;
    std::string input;
    std::string expected;
    std::optional<std::string> nextLine;
  };
  const std::vector<Case> cases = {
      {"continuation lines then a tag", " * @brief First \"one\".", " *   second\n * @param x\n",
       "First \\\"one\\\".\nsecond", " * @param x"},
      {"comment end on its own line", " * @brief  Only.  ", " */\nint f();\n", "Only.", " */"},
      {"comment end after text", " * @brief Area,", " *   in metres. */\nint f();\n",
       "Area,\nin metres.", " *   in metres. */"},
      {"comment end on the tag line", " * @brief Short. */", "int f();\n", "Short.", "int f();"},
      {"end of input keeps the ends", " * @brief a", " * b  \n\n", "a\nb\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream stream(c.input);
    EXPECT_EQ(readDocStringBlock(&stream, c.tagLine), c.expected);
    EXPECT_EQ(nextLine(stream), c.nextLine);
  }
}

// The stop line is given back by seeking to its start, so positions past 3 GiB must survive that
// seek.
TEST(ReadDocStringBlockTest, RestoresPositionsBeyondTwoGibibytes) {
  FarOffsetStreamBuf buffer(" * more\n * @param x\n");
  std::istream stream(&buffer);
  EXPECT_EQ(readDocStringBlock(&stream, " * @brief Text"), "Text\nmore");
  EXPECT_EQ(nextLine(stream), " * @param x");
}

}  // namespace
