// Tests of the warnings a documentation set reports while it reads: where they point, in which
// order a handler gets them, and that reading with them changes no record.
#include <nibwell/nibwell.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using nibwell_test::signatures;
using nibwell_test::TempDirectory;
using nibwell_test::writeWholeFile;

const std::map<std::string, std::string> kFunctionTypes = {{"double", "float"}, {"int", "int"}};
const std::map<std::string, std::string> kParameterTypes = kFunctionTypes;

// The readers report while they read; a set read with diagnostics is the same set.
TEST(NibwellDiagnosticsTest, ReadersReportWhereTheyReadAndChangeNothing) {
  TempDirectory directory;
  const std::string path = directory.file("header.h");
  writeWholeFile(path,
                 "/*!\n * @function{f} @type{int}\n * @param x the x\n */\nint f(int x);\n"
                 "/*!\n * @class Shape\n */\nclass Shape {\n  /*!\n   * @function{g}\n"
                 "   * @param y the y\n   * @type{Point}\n   */\n  void g(Point y);\n};\n");
  std::vector<NibwellDiagnostic> diagnostics;
  Nibwell withDiagnostics(path, "", &kFunctionTypes, &kParameterTypes, &diagnostics);
  Nibwell without(path, "", &kFunctionTypes, &kParameterTypes);
  EXPECT_TRUE(withDiagnostics == without);
  const std::string typeMessage =
      "parameter type 'Point' is not in the parameter type table: the docstring shows the C++ "
      "type";
  std::vector<NibwellDiagnostic> expected = {
      {path, 3, 4, "missing-type",
       "parameter 'x' has no @type line after its description: the docstring shows it without "
       "a type"},
      {path, 13, 6, "unmapped-type", typeMessage}};
  EXPECT_EQ(diagnostics, expected);
}

// Line numbers are counted on from one report to the next, and back when a report points at an
// earlier line (an unterminated comment is reported at its start, after what was found in it);
// the warnings are handed on in line order.
TEST(NibwellDiagnosticsTest, LinesAreCountedForwardAndBack) {
  TempDirectory directory;
  const std::string path = directory.file("header.h");
  writeWholeFile(path,
                 "// intro\n/*!\n * @function{f}\n * @param x the x\n * @brief one\n"
                 " * @brief two\n");
  std::vector<NibwellDiagnostic> diagnostics;
  Nibwell set(path, "", &kFunctionTypes, &kParameterTypes, &diagnostics);
  std::vector<std::pair<int, int>> places;
  for (const NibwellDiagnostic& diagnostic : diagnostics) {
    places.emplace_back(diagnostic.line, diagnostic.column);
  }
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{2, 1}, {4, 4}, {6, 4}}));
}

// A class body ends at the "};" of its own brace: a nested enum keeps the methods after it, a
// documented class nested in it is a record of its own and the outer one keeps its name. Only a
// body the header never closes is worth a warning, at the nested "};" where it may have been
// meant to end.
TEST(NibwellDiagnosticsTest, AClassEndsAtItsOwnBrace) {
  TempDirectory directory;
  const std::string path = directory.file("header.h");
  writeWholeFile(path,
                 "/*!\n * @class Outer\n */\nclass Outer {\n  enum Kind { kOne };\n"
                 "  /*!\n   * @function{kept}\n   */\n  void kept();\n"
                 "  /*!\n   * @class Inner\n   */\n  class Inner {\n"
                 "    /*!\n     * @function{inner}\n     */\n    void inner();\n  };\n"
                 "  /*!\n   * @function{last}\n   */\n  void last();\n"
                 "};\n/*!\n * @function{after}\n */\nvoid after();\n");
  std::vector<NibwellDiagnostic> diagnostics;
  Nibwell set(path, "", &kFunctionTypes, &kParameterTypes, &diagnostics);
  EXPECT_EQ(signatures(set.functions()), (std::vector<std::string>{"after()"}));
  const std::vector<NibwellClass> classes = set.classes();
  ASSERT_EQ(classes.size(), std::size_t(2));
  EXPECT_EQ(classes[0].name(), "Outer");
  EXPECT_EQ(signatures(classes[0].methods()),
            (std::vector<std::string>{"Outer::kept()", "Outer::last()"}));
  EXPECT_EQ(classes[1].name(), "Outer::Inner");
  EXPECT_EQ(signatures(classes[1].methods()), (std::vector<std::string>{"Outer::Inner::inner()"}));
  EXPECT_TRUE(diagnostics.empty());

  writeWholeFile(path,
                 "/*!\n * @class Open\n */\nclass Open {\n  enum Kind { kOne };\n"
                 "  /*!\n   * @function{f}\n   */\n  void f();\n");
  diagnostics.clear();
  Nibwell open(path, "", &kFunctionTypes, &kParameterTypes, &diagnostics);
  std::vector<std::pair<int, std::string>> found;
  for (const NibwellDiagnostic& diagnostic : diagnostics)
    found.emplace_back(diagnostic.line, diagnostic.name);
  EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{{5, "early-class-end"}}));
}

// A handler gets what the vector would hold, in its order: the order the header's lines give.
TEST(NibwellDiagnosticsTest, HandlerTakesTheWarningsOfTheVectorInItsOrder) {
  TempDirectory directory;
  const std::string path = directory.file("header.h");
  writeWholeFile(path,
                 "/*!\n * @function{first} @type{Unmapped}\n */\nUnmapped first();\n"
                 "/*!\n * @class Outer\n */\nclass Outer {\n  enum Kind { kOne };\n"
                 "  /*!\n   * @function{method} @type{Unmapped}\n   */\n  Unmapped method();\n"
                 "};\n/*!\n * @function{after} @type{Unmapped}\n */\nUnmapped after();\n");
  std::vector<NibwellDiagnostic> handed;
  Nibwell(path, "", &kFunctionTypes, &kParameterTypes,
          [&handed](NibwellDiagnostic diagnostic) { handed.push_back(std::move(diagnostic)); });
  std::vector<NibwellDiagnostic> kept;
  Nibwell(path, "", &kFunctionTypes, &kParameterTypes, &kept);
  EXPECT_EQ(handed, kept);
  std::vector<std::pair<int, std::string>> found;
  for (const NibwellDiagnostic& diagnostic : handed)
    found.emplace_back(diagnostic.line, diagnostic.name);
  EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{
                       {2, "unmapped-type"}, {11, "unmapped-type"}, {16, "unmapped-type"}}));
}

// The readers test a comment's bytes many at a time: a NUL or a byte outside UTF-8 is found
// wherever it stands, before and after the other bytes it is tested with; UTF-8 text gives
// nothing.
TEST(NibwellDiagnosticsTest, EscapedBytesAreFoundAnywhereInAComment) {
  const std::string kShown[] = {std::string(1, '\0'), "\x80", "\xe9"};
  std::string header;
  std::vector<std::pair<int, int>> expected;
  int number = 0;
  for (int before = 0; before < 150; ++before) {
    for (int after : {0, 5, 13, 30, 140}) {
      const std::string& shown = kShown[number % 3];
      header += "/*!\n * @function{f" + std::to_string(number++) + "}\n * @brief " +
                std::string(static_cast<std::size_t>(before), 'a') + shown +
                std::string(static_cast<std::size_t>(after), 'b') + "\n */\nvoid f();\n";
      expected.emplace_back(5 * number - 2, 11 + before);
    }
  }
  header +=
      "/*!\n * @function{g}\n * @brief caf\xc3\xa9 " + std::string(200, 'c') + "\n */\nvoid g();\n";
  TempDirectory directory;
  const std::string path = directory.file("header.h");
  writeWholeFile(path, header);
  std::vector<NibwellDiagnostic> diagnostics;
  Nibwell set(path, "", &kFunctionTypes, &kParameterTypes, &diagnostics);
  std::vector<std::pair<int, int>> places;
  for (const NibwellDiagnostic& diagnostic : diagnostics) {
    if (diagnostic.name == "escaped-bytes") places.emplace_back(diagnostic.line, diagnostic.column);
  }
  EXPECT_EQ(places, expected);
}

// A function comment whose length varies with `number`, so that in a long run of them the
// edges of the window the reader holds fall anywhere inside a comment.
std::string numberedComment(const std::string& name, int number) {
  const std::string fullName = name + std::to_string(number);
  return "/*!\n * @function{" + fullName + "} @type{int}\n * @brief Adds " +
         std::string(static_cast<std::size_t>(number % 97), 'x') + " to\n * the \"value\".\n" +
         " * @param x the x\n * @type{int}\n * @return the sum\n */\nint " + fullName +
         "(int x);\n";
}

// The record of one comment read from memory with the record reader itself.
NibwellFunction recordFromMemory(const std::string& comment, const std::string& className = "") {
  std::istringstream stream(comment);
  std::string opening;
  std::getline(stream, opening);
  return NibwellFunction(&stream, className, "", kFunctionTypes, kParameterTypes);
}

// A header several times the size of the window the reader holds in memory: the records are
// those read from memory, and the methods of a class after its nested enum span more than one
// window.
TEST(NibwellLargeHeaderTest, ReadsAcrossWindowsAsFromMemory) {
  const int kFunctions = 7000;
  const int kMethods = 5000;
  std::string header;
  for (int i = 0; i < kFunctions; ++i) header += numberedComment("f", i);
  header += "/*!\n * @class Big\n */\nclass Big {\n  enum Kind { kOne };\n";
  for (int i = 0; i < kMethods; ++i) header += numberedComment("m", i);
  header += "};\n";
  ASSERT_GT(header.size(), std::size_t(2) << 20);

  TempDirectory directory;
  const std::string path = directory.file("large.h");
  writeWholeFile(path, header);
  std::vector<NibwellDiagnostic> diagnostics;
  Nibwell set(path, "", &kFunctionTypes, &kParameterTypes, &diagnostics);

  const std::vector<NibwellFunction> functions = set.functions();
  ASSERT_EQ(functions.size(), std::size_t(kFunctions));
  for (int i = 0; i < kFunctions; ++i) {
    ASSERT_EQ(functions[static_cast<std::size_t>(i)], recordFromMemory(numberedComment("f", i)))
        << i;
  }
  const std::vector<NibwellFunction> methods = set.classes().at(0).methods();
  ASSERT_EQ(methods.size(), std::size_t(kMethods));
  for (int i = 0; i < kMethods; ++i) {
    ASSERT_EQ(methods[static_cast<std::size_t>(i)],
              recordFromMemory(numberedComment("m", i), "Big"))
        << i;
  }
  EXPECT_TRUE(diagnostics.empty());
}

}  // namespace
