/*
 * Tests the lexer that splits header lines into code, marks, literals and comments, and that
 * tracks which lines preprocessor conditionals leave out. Each table case feeds its lines in order
 * to one lexer, so whatever a line leaves open carries into the next line: a block comment, a raw
 * string or a directive continuation. The lexed helper turns one line's tokens into the compact
 * string that the tables spell out. A second table drives only startLine, skipsLine and skipLine,
 * and compares which lines stay as code.
 */
#include <nibwell/detail/read/code_lexer.h>

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nibwell::detail {
namespace {

// The only characters reported as mark tokens; any other character outside literals and comments
// joins a code token, as m[{] and c[a = b / c] in the cases show.
constexpr CodeMarks kMarks("{}();");

// One letter per token kind for the expected strings; the return after the switch covers a value
// outside the listed kinds.
char letterOf(CodeToken::Kind kind) {
  switch (kind) {
    case CodeToken::Kind::kCode:
      return 'c';
    case CodeToken::Kind::kMark:
      return 'm';
    case CodeToken::Kind::kLiteral:
      return 'l';
    case CodeToken::Kind::kLineComment:
      return '/';
    case CodeToken::Kind::kBlockComment:
      return 'b';
    case CodeToken::Kind::kCommentRest:
      return 'r';
  }
  return '?';
}

// One line's tokens as "kind[text]" after each other, with "#" before a preprocessor line.
std::string lexed(CodeLexer& lexer, std::string_view line) {
  // startLine must come first, because inDirective answers for the line just started; this is how
  // a continuation line after a trailing backslash still gets its "#".
  lexer.startLine(line);
  std::string out = lexer.inDirective() ? "#" : "";
  CodeToken token;
  // next fills token and returns false once the line is used up; each token's text is its exact
  // slice of the line, spaces included, as c[ ] shows.
  while (lexer.next(token)) {
    out += letterOf(token.kind);
    out.append("[").append(token.text).append("]");
  }
  return out;
}

// One lexer run: the lines are fed in order, and expected holds one lexed string per line.
struct LexCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> expected;
  CodeLexer::Start start = CodeLexer::Start::kInCode;
};

// c: code, m: mark, l: literal, /: line comment, b: block comment, r: its rest on a later line.
const LexCase kCases[] = {
    {"line comment", {"a; // b {"}, {"c[a]m[;]c[ ]/[// b {]"}},
    {"block comment across lines",
     {"a /* b {", "c } */ d{"},
     {"c[a ]b[/* b {]", "r[c } */]c[ d]m[{]"}},
    {"a comment opened just before its star is not closed by it",
     {"/*/ {", "*/ x"},
     {"b[/*/ {]", "r[*/]c[ x]"}},
    {"a slash that opens no comment is code", {"a = b / c;"}, {"c[a = b / c]m[;]"}},
    {"comment opener inside a string", {"s = \"/*\"; {"}, {"c[s = ]l[\"/*\"]m[;]c[ ]m[{]"}},
    {"escaped quote inside a string", {"s = \"a\\\"{\" }"}, {"c[s = ]l[\"a\\\"{\"]c[ ]m[}]"}},
    {"a literal the line leaves open ends with it",
     {"s = \"a {", "}"},
     {"c[s = ]l[\"a {]", "m[}]"}},
    {"raw string across lines with a brace and a quote after a parenthesis",
     {"r = R\"x(a{", ")\" }", ")x\";"},
     {"c[r = R]l[\"x(a{]", "l[)\" }]", "l[)x\"]m[;]"}},
    {"raw string prefixes",
     {"u8R\"(\")\" LR\"(\")\" uR\"(\")\" UR\"(\")\""},
     {"c[u8R]l[\"(\")\"]c[ LR]l[\"(\")\"]c[ uR]l[\"(\")\"]c[ UR]l[\"(\")\"]"}},
    {"raw string as an argument", {"f(R\"(})\");"}, {"c[f]m[(]c[R]l[\"(})\"]m[)]m[;]"}},
    {"a name ending in R opens no raw string", {"xR\"(a\")"}, {"c[xR]l[\"(a\"]m[)]"}},
    {"a delimiter over 16 characters opens no raw string",
     {"R\"abcdefghijklmnopq(\")"},
     {"c[R]l[\"abcdefghijklmnopq(\"]m[)]"}},
    {"character literals",
     {"c = '{'; d = '\\''; {"},
     {"c[c = ]l['{']m[;]c[ d = ]l['\\'']m[;]c[ ]m[{]"}},
    {"character literal with a prefix", {"c = u8'{'; L'}'"}, {"c[c = u8]l['{']m[;]c[ L]l['}']"}},
    {"digit separators",
     {"n = 1'000'000 + 0xFF'FF + .5'0; {"},
     {"c[n = 1'000'000 + 0xFF'FF + .5'0]m[;]c[ ]m[{]"}},
    {"preprocessor line and its continuations",
     {"  #define OPEN \\", "  { \\  ", "  }", "x {"},
     {"#c[  #define OPEN \\]", "#c[  ]m[{]c[ \\  ]", "#c[  ]m[}]", "c[x ]m[{]"}},
    {"a line comment ends a directive",
     {"#define A 1 // one", "{"},
     {"#c[#define A 1 ]/[// one]", "m[{]"}},
    {"a backslash after a line comment continues a directive",
     {"#define A 1 // one \\", "{"},
     {"#c[#define A 1 ]/[// one \\]", "#m[{]"}},
    {"a comment opened in a directive goes on in it",
     {"#define A /* one", "two */ {", "{"},
     {"#c[#define A ]b[/* one]", "#r[two */]c[ ]m[{]", "m[{]"}},
    {"a hash inside a comment opens no directive",
     {"/* a", "# b */ {"},
     {"b[/* a]", "r[# b */]c[ ]m[{]"}},
    {"a directive's literal hides no comment",
     {"#include \"a//b.h\"", "{"},
     {"#c[#include ]l[\"a//b.h\"]", "m[{]"}},
    {"starting inside a comment",
     {" * @class A", " */", "class A {"},
     {"r[ * @class A]", "r[ */]", "c[class A ]m[{]"},
     CodeLexer::Start::kInComment},
};

// A test's name from its case's name.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
  // gtest accepts only letters, digits and underscores in parameter names, so any other character
  // becomes '_'; "line comment" becomes "line_comment".
  std::string name;
  for (const char* c = info.param.name; *c; ++c) {
    // The cast to unsigned char keeps isalnum defined for bytes above 127.
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return name;
}

class CodeLexerTest : public testing::TestWithParam<LexCase> {};

TEST_P(CodeLexerTest, SplitsLinesIntoTokens) {
  const LexCase& lexCase = GetParam();
  // A fresh lexer per case, shared by all its lines, so one case's open comment or directive
  // cannot leak into the next case.
  CodeLexer lexer(kMarks, lexCase.start);
  std::vector<std::string> got;
  for (const std::string& line : lexCase.lines) got.push_back(lexed(lexer, line));
  EXPECT_EQ(got, lexCase.expected);
}

// Each kCases entry becomes one test, named by caseName.
INSTANTIATE_TEST_SUITE_P(Cases, CodeLexerTest, testing::ValuesIn(kCases), caseName<LexCase>);

// The header scan's readers take the rest of a comment themselves: the lexer is told, and reads
// the next line as code.
TEST(CodeLexer, ACommentTakenLeavesCode) {
  CodeLexer lexer(kMarks);
  EXPECT_EQ(lexed(lexer, "/*! {"), "b[/*! {]");
  lexer.commentTaken();
  EXPECT_EQ(lexed(lexer, "int f() {"), "c[int f]m[(]m[)]c[ ]m[{]");
}

// A follower that skips a line still follows the comments in it.
TEST(CodeLexer, ASkippedLineKeepsItsComment) {
  CodeLexer lexer(kMarks);
  lexer.startLine("#define A /* one");
  // skipLine hands out no tokens, yet it records the open block comment in the directive, so the
  // next line starts with its comment rest and still carries "#".
  lexer.skipLine();
  EXPECT_EQ(lexed(lexer, "two */ {"), "#r[two */]c[ ]m[{]");
}

// code must have exactly as many entries as lines, because the test compares whole vectors.
struct BranchCase {
  const char* name;
  std::vector<std::string> lines;
  // Each line as a follower sees it: "-" for one it skips (a directive, a branch not read).
  std::vector<std::string> code;
};

// Worked case: in "#if 0 // off" the 0 leaves a out, and B is undefined, so #elifdef B fails;
// #elif 1 holds, so c is read and #else is not. A condition such as A > 2 that cannot be decided
// counts as holding.
const BranchCase kBranchCases[] = {
    {"a condition that cannot be told holds",
     {"#if A > 2", "a", "#elif B", "b", "#else", "c", "#endif", "d"},
     {"-", "a", "-", "-", "-", "-", "-", "d"}},
    {"#if 0 is left out, the first branch after it that holds read",
     {"#if 0 // off", "a", "#elifdef B", "b", "#elif 1", "c", "#else", "d", "#endif"},
     {"-", "-", "-", "-", "-", "c", "-", "-", "-"}},
    {"a macro no one defined: the #else is read",
     {"#ifdef USER_SETTINGS", "a", "#else", "b", "#endif"},
     {"-", "-", "-", "b", "-"}},
    {"a macro the header defined before, with defined() and its negation",
     {"#define HAVE_X 1", "#if defined(HAVE_X)", "a", "#endif", "#if !defined HAVE_X", "b", "#else",
      "c", "#endif"},
     {"-", "-", "a", "-", "-", "-", "-", "c", "-"}},
    {"an include guard, and the macros SWIG defines itself",
     {"#ifndef GUARD_H", "#define GUARD_H", "#ifdef __cplusplus", "a", "#endif", "#undef GUARD_H",
      "#ifdef GUARD_H", "b", "#endif", "#endif"},
     {"-", "-", "-", "a", "-", "-", "-", "-", "-", "-"}},
    {"a macro's number, and && and || decided where one side tells",
     {"#define SECURE 0 // off", "#if SECURE", "a", "#endif",
      "#if defined(__clang__) || (defined(__GNUC__) && (__GNUC__ >= 6))", "b", "#endif",
      "#if defined(SWIG) || LIB_V > 2", "c", "#endif", "#if !SECURE && LIB_V > 2", "d", "#endif"},
     {"-", "-", "-", "-", "-", "-", "-", "-", "c", "-", "-", "d", "-"}},
    {"a definition in a branch not read defines nothing",
     {"#if 0", "#define X", "#endif", "#ifdef X", "a", "#endif"},
     {"-", "-", "-", "-", "-", "-"}},
    {"#else after #if 0", {"#  if 0", "a", "#  else", "b", "#  endif"}, {"-", "-", "-", "b", "-"}},
    {"a conditional inside a branch not read reads nothing",
     {"#if 0", "#ifdef A", "a", "#else", "b", "#endif", "#else", "c", "#endif"},
     {"-", "-", "-", "-", "-", "-", "-", "c", "-"}},
    {"a conditional inside a branch read",
     {"#ifndef A", "#if 0", "a", "#endif", "b", "#else", "c", "#endif"},
     {"-", "-", "-", "-", "b", "-", "-", "-"}},
    {"a comment in a branch not read hides a directive",
     {"#if 0", "/*", "#endif", "*/", "#endif", "a"},
     {"-", "-", "-", "-", "-", "a"}},
    {"only a plain 0 on the directive's own line is left out",
     {"#if 0 \\", "  || 1", "a", "#endif"},
     {"-", "-", "a", "-"}},
    {"stray directives change nothing", {"#endif", "a", "#else", "b"}, {"-", "a", "-", "b"}},
};

class ConditionalBranchesTest : public testing::TestWithParam<BranchCase> {};

// Of each preprocessor conditional, the lines of one branch are code.
TEST_P(ConditionalBranchesTest, GivesTheLinesOfOneBranchAsCode) {
  const BranchCase& branchCase = GetParam();
  CodeLexer lexer(kMarks);
  std::vector<std::string> got;
  for (const std::string& line : branchCase.lines) {
    // skipsLine answers for the line just started, so it must follow startLine; directive lines
    // count as skipped in every case here.
    lexer.startLine(line);
    got.push_back(lexer.skipsLine() ? "-" : line);
    // skipLine is called for every line, read or skipped, so the lexer still takes in each line's
    // directives and comments, which decide the lines after it.
    lexer.skipLine();
  }
  EXPECT_EQ(got, branchCase.code);
}

// Each kBranchCases entry becomes one test, named the same way.
INSTANTIATE_TEST_SUITE_P(Cases, ConditionalBranchesTest, testing::ValuesIn(kBranchCases),
                         caseName<BranchCase>);

}  // namespace
}  // namespace nibwell::detail
