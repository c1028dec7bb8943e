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

using nibwell_test::readWholeFile;
using nibwell_test::signatures;
using nibwell_test::TempDirectory;
using nibwell_test::writeWholeFile;

using TypeTable = std::map<std::string, std::string>;

const std::string kDataDirectory = NIBWELL_TEST_DATA_DIR;
const TypeTable kFunctionTypes = {{"double", "float"}, {"int", "int"}};
const TypeTable kParameterTypes = {{"double", "float"}, {"int", "int"}};

// Builds a set from header text, through a header file as a caller would.
Nibwell readSet(const std::string& headerText) {
  TempDirectory directory;
  const std::string path = directory.file("header.h");
  writeWholeFile(path, headerText);
  return Nibwell(path, kDataDirectory + "/records", &kFunctionTypes, &kParameterTypes);
}

std::vector<std::string> names(const std::vector<NibwellClass>& records) {
  std::vector<std::string> texts;
  for (const NibwellClass& record : records) texts.push_back(record.name());
  return texts;
}

// Two free functions with a documented class between them.
const char kFunctionsAroundClassHeader[] = R"(/*!
 * @function{area} @type{double}
 */
double area();

/*!
 * @class Box
 * @brief A box.
 */
class Box {
  /*!
   * @function{open}
   */
  void open();
};

/*!
 * @function{reset}
 */
void reset();
)";

const std::string kAreaText = R"swig(%feature("docstring")
area
"area()->float\n"
;)swig";

const std::string kResetText = R"swig(%feature("docstring")
reset
"reset()\n"
;)swig";

const std::string kBoxText = R"swig(%feature("docstring")
Box
"\nDescription\n"
"--------------------\n"
"    A box."
"\n"
;%feature("docstring")
Box::open
"open()\n"
;)swig";

const std::string kFunctionsAroundClassText = kAreaText + kResetText + kBoxText;

TEST(NibwellScanTest, KeepsFunctionAndClassRecordsInHeaderOrder) {
  struct Case {
    const char* label;
    std::string header;
    std::vector<std::string> functions;     // signatures
    std::vector<std::string> classes = {};  // names
  };
  const std::vector<Case> cases = {
      {"empty header", "", {}, {}},
      {"no documentation comment", "/* plain */\n/** other */\nint f();\n", {}, {}},
      {"functions around a class with a method",
       R"(/*!
 * @function{first} @type{int}
 */
int first();
/*!
 * @function{second} @type{double}
 */
double second();
/*!
 * @class Shape
 */
class Shape {
  /*!
   * @function{area} @type{double}
   */
  double area();
};
/*!
 * @function{third}
 */
void third();
)",
       {"int first()", "double second()", "third()"},
       {"Shape"}},
      {"comment opened after code", "int x;  /*!\n * @function{f}\n */\n", {"f()"}, {}},
      {"tags on the opening line do not count", "/*! @function{f}\n * text\n */\n", {}, {}},
      {"the line after an opening line is scanned too",
       "/*!\n/*!\n * @function{f}\n */\n",
       {"f()"}},
      {"opening line at the end", "int x;\n/*!", {}, {}},
      {"opening line at the end, with its line feed", "int x;\n/*!\n", {}, {}},
      {"both tags give a class",
       "/*!\n * @class Both @function{f}\n */\nclass Both {};\n",
       {},
       {"Both @function{f}"}},
      // Reading on past the declaration line would swallow g into f.
      {"declaration line closes the comment",
       "/*!\n * @function{f} @type{int} */\nint f();\n/*!\n * @function{g} @type{int}\n */\n",
       {"int f()", "int g()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Nibwell set = readSet(c.header);
    EXPECT_EQ(signatures(set.functions()), c.functions);
    EXPECT_EQ(names(set.classes()), c.classes);
    for (const NibwellFunction& record : set.functions()) EXPECT_EQ(record.className(), "");
  }
}

TEST(NibwellScanTest, TablesAreTheSetsOwnCopies) {
  TempDirectory directory;
  const std::string header = directory.file("header.h");
  writeWholeFile(header, kFunctionsAroundClassHeader);
  TypeTable functionTypes = kFunctionTypes;
  TypeTable parameterTypes = kParameterTypes;
  Nibwell set(header, "examples/", &functionTypes, &parameterTypes);

  // Reading functions and classes leaves the tables as the caller gave them.
  EXPECT_EQ(set.functionCppPyTypes(), kFunctionTypes);
  EXPECT_EQ(set.parameterCppPyTypes(), kParameterTypes);
  EXPECT_EQ(set.exampleDirectory(), "examples/");

  functionTypes["size_t"] = "int";
  parameterTypes.clear();
  EXPECT_EQ(set.functionCppPyTypes(), kFunctionTypes);
  EXPECT_EQ(set.parameterCppPyTypes(), kParameterTypes);

  set.functionCppPyTypes()["bool"] = "bool";
  set.parameterCppPyTypes().clear();
  EXPECT_EQ(set.functionCppPyTypes().count("bool"), 1u);
  EXPECT_TRUE(set.parameterCppPyTypes().empty());
  ASSERT_EQ(set.functions().size(), 2u);
  ASSERT_EQ(set.classes().size(), 1u);
  ASSERT_EQ(set.classes()[0].methods().size(), 1u);
  EXPECT_EQ(set.functions()[0].functionCppPyTypes(), kFunctionTypes);
  EXPECT_EQ(set.functions()[0].parameterCppPyTypes(), kParameterTypes);
  EXPECT_EQ(set.classes()[0].functionCppPyTypes(), kFunctionTypes);
  EXPECT_EQ(set.classes()[0].parameterCppPyTypes(), kParameterTypes);
  EXPECT_EQ(set.classes()[0].methods()[0].parameterCppPyTypes(), kParameterTypes);
}

TEST(NibwellScanTest, MissingHeaderOrTablesGiveEmptyParts) {
  TempDirectory directory;
  Nibwell missingHeader(directory.file("missing.h"), "examples", &kFunctionTypes, &kParameterTypes);
  EXPECT_TRUE(missingHeader.functions().empty());
  EXPECT_TRUE(missingHeader.classes().empty());
  EXPECT_EQ(missingHeader.functionCppPyTypes(), kFunctionTypes);
  EXPECT_EQ(missingHeader.parameterCppPyTypes(), kParameterTypes);
  EXPECT_EQ(missingHeader.exampleDirectory(), "examples");

  const std::string header = directory.file("header.h");
  writeWholeFile(header, kFunctionsAroundClassHeader);
  Nibwell noTables(header, "examples", nullptr, nullptr);
  EXPECT_TRUE(noTables.functionCppPyTypes().empty());
  EXPECT_TRUE(noTables.parameterCppPyTypes().empty());
  ASSERT_EQ(signatures(noTables.functions()),
            (std::vector<std::string>{"double area()", "reset()"}));
  EXPECT_EQ(noTables.functions()[0].pySignature(), "area()->double");
}

TEST(NibwellOutputTest, FunctionsThenClasses) {
  struct Case {
    const char* label;
    std::string header;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"two functions and a class", kFunctionsAroundClassHeader, kFunctionsAroundClassText},
      {"a class only",
       "/*!\n * @class Box\n * @brief A box.\n */\nclass Box {\n  /*!\n   * @function{open}\n"
       "   */\n};\n",
       kBoxText},
      // SWIG keeps one directive per target, so repeated names share one overload directive.
      {"repeated free-function names",
       "/*!\n * @function{area} @type{double}\n */\n/*!\n * @function{reset}\n */\n"
       "/*!\n * @function{area} @type{int}\n */\n",
       R"swig(%feature("docstring")
area
"\n"
"********************\n"
"*    Version 1     *\n"
"********************\n"

"area()->float\n"

"\n"
"********************\n"
"*    Version 2     *\n"
"********************\n"

"area()->int\n"
;)swig" + kResetText},
      // An empty target would document every declaration of the module.
      {"records without a name are left out",
       R"(/*!
 * @function{} @type{int}
 * @brief No name.
 */
/*!
 * @function{keep}
 */
/*!
 * @class
 */
class {
  /*!
   * @function{open}
   */
  /*!
   * @function{}
   */
};
)",
       "%feature(\"docstring\")\nkeep\n\"keep()\\n\"\n;%feature(\"docstring\")\nopen\n\"open()"
       "\\n\"\n;"},
      {"only records without a name", "/*!\n * @function{}\n */\n/*!\n * @class\n */\nclass {};\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Nibwell set = readSet(c.header);
    EXPECT_EQ(set.swigDocString(), c.text);

    TempDirectory directory;
    const std::string path = directory.file("out.i");
    EXPECT_TRUE(set.writeSwigDocString(path));
    // Nothing to write leaves the path untouched: the file is not even created.
    EXPECT_EQ(std::filesystem::exists(path), !c.text.empty());
    EXPECT_EQ(readWholeFile(path), c.text);
  }
}

TEST(NibwellOutputTest, WritingAppendsAndLeavesTheSetAsItWas) {
  const Nibwell set = readSet(kFunctionsAroundClassHeader);
  const Nibwell before = set;
  TempDirectory directory;

  const std::string path = directory.file("out.i");
  EXPECT_TRUE(set.writeSwigDocString(path));
  EXPECT_EQ(readWholeFile(path), kFunctionsAroundClassText);
  EXPECT_TRUE(set.writeSwigDocString(path));
  EXPECT_EQ(readWholeFile(path), kFunctionsAroundClassText + kFunctionsAroundClassText);

  const std::string withPriorText = directory.file("prior.i");
  writeWholeFile(withPriorText, "%module shapes");
  EXPECT_TRUE(set.writeSwigDocString(withPriorText));
  EXPECT_EQ(readWholeFile(withPriorText), "%module shapes" + kFunctionsAroundClassText);

  EXPECT_EQ(set, before);
  EXPECT_EQ(set.functions(), before.functions());
  EXPECT_EQ(set.classes(), before.classes());
  for (const NibwellFunction& record : set.functions()) EXPECT_EQ(record.swigDocString(), "");
  for (const NibwellClass& record : set.classes()) EXPECT_EQ(record.swigDocString(), "");
}

TEST(NibwellOutputTest, EmptySetWritesNothing) {
  const Nibwell set;
  TempDirectory directory;
  const std::string path = directory.file("out.i");
  EXPECT_EQ(set.swigDocString(), "");
  EXPECT_TRUE(set.writeSwigDocString(path));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(NibwellOutputTest, WriteIntoMissingDirectoryFails) {
  const Nibwell set = readSet(kFunctionsAroundClassHeader);
  TempDirectory directory;
  const std::string missingDirectory = directory.file("missing");
  EXPECT_FALSE(set.writeSwigDocString(missingDirectory + "/out.i"));
  EXPECT_FALSE(std::filesystem::exists(missingDirectory));
}

TEST(NibwellOutputTest, RealisticHeaderGivesTheExpectedInterfaceFile) {
  const std::string directory = kDataDirectory + "/realistic";
  const TypeTable functionTypes = {{"double", "float"}, {"std::string", "str"}, {"void", "None"}};
  const TypeTable parameterTypes = {{"double", "float"}};
  Nibwell set(directory + "/shapes.h", directory, &functionTypes, &parameterTypes);

  TempDirectory output;
  const std::string path = output.file("shapes.i");
  ASSERT_TRUE(set.writeSwigDocString(path));
  EXPECT_EQ(readWholeFile(path), readWholeFile(directory + "/shapes.i"));
}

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
// earlier line (an unterminated comment is reported at its start, after what was found in it).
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
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{4, 4}, {6, 4}, {2, 1}}));
}

// An early class end names the method comments that the set holds as free functions because of
// it: not those of a documented class nested in the rest of the body, nor those after the body.
TEST(NibwellDiagnosticsTest, EarlyClassEndNamesTheFunctionsItFrees) {
  TempDirectory directory;
  const std::string path = directory.file("header.h");
  writeWholeFile(path,
                 "/*!\n * @class Outer\n */\nclass Outer {\n  enum Kind { kOne };\n"
                 "  /*!\n   * @function{freed}\n   */\n  void freed();\n"
                 "  /*!\n   * @class Inner\n   */\n  class Inner {\n"
                 "    /*!\n     * @function{kept}\n     */\n    void kept();\n  };\n"
                 "};\n/*!\n * @function{after}\n */\nvoid after();\n");
  std::vector<NibwellDiagnostic> diagnostics;
  Nibwell set(path, "", &kFunctionTypes, &kParameterTypes, &diagnostics);
  EXPECT_EQ(signatures(set.functions()), (std::vector<std::string>{"freed()", "after()"}));
  ASSERT_EQ(diagnostics.size(), std::size_t(1));
  EXPECT_EQ(diagnostics[0].message,
            "this \"};\" closes a nested block, not class 'Outer': the class ends here, and the "
            "method comments after it (freed) become free functions");
}

// A handler gets what the vector would hold, in its order: the warnings found while an early
// class end still waits for the names of the functions it frees come after its whole report.
TEST(NibwellDiagnosticsTest, HandlerTakesTheWarningsOfTheVectorInItsOrder) {
  TempDirectory directory;
  const std::string path = directory.file("header.h");
  writeWholeFile(path,
                 "/*!\n * @function{first} @type{Unmapped}\n */\nUnmapped first();\n"
                 "/*!\n * @class Outer\n */\nclass Outer {\n  enum Kind { kOne };\n"
                 "  /*!\n   * @function{freed} @type{Unmapped}\n   */\n  Unmapped freed();\n"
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
  EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{{2, "unmapped-type"},
                                                             {9, "early-class-end"},
                                                             {11, "unmapped-type"},
                                                             {16, "unmapped-type"}}));
  ASSERT_EQ(handed.size(), std::size_t(4));
  EXPECT_NE(handed[1].message.find("(freed) become free functions"), std::string::npos);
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
NibwellFunction recordFromMemory(const std::string& comment) {
  std::istringstream stream(comment);
  std::string opening;
  std::getline(stream, opening);
  return NibwellFunction(&stream, "", "", kFunctionTypes, kParameterTypes);
}

// A header several times the size of the window the reader holds in memory: the records are
// those read from memory, and the methods that a class's early end frees span more than one
// window, as does the warning's count of lines.
TEST(NibwellLargeHeaderTest, ReadsAcrossWindowsAsFromMemory) {
  const int kFunctions = 7000;
  const int kMethods = 5000;
  std::string header;
  for (int i = 0; i < kFunctions; ++i) header += numberedComment("f", i);
  const std::string beforeClass = header;
  header += "/*!\n * @class Big\n */\nclass Big {\n  enum Kind { kOne };\n";
  for (int i = 0; i < kMethods; ++i) header += numberedComment("m", i);
  header += "};\n";
  ASSERT_GT(header.size(), std::size_t(2) << 20);

  TempDirectory directory;
  const std::string path = directory.file("large.h");
  writeWholeFile(path, header);
  std::vector<NibwellDiagnostic> diagnostics;
  Nibwell set(path, "", &kFunctionTypes, &kParameterTypes, &diagnostics);

  // The methods after the early end become free functions.
  const std::vector<NibwellFunction> functions = set.functions();
  ASSERT_EQ(functions.size(), std::size_t(kFunctions + kMethods));
  for (int i = 0; i < kFunctions + kMethods; ++i) {
    const std::string comment =
        i < kFunctions ? numberedComment("f", i) : numberedComment("m", i - kFunctions);
    ASSERT_EQ(functions[static_cast<std::size_t>(i)], recordFromMemory(comment)) << i;
  }
  ASSERT_EQ(diagnostics.size(), std::size_t(1));
  const NibwellDiagnostic& early = diagnostics.front();
  EXPECT_EQ(early.name, "early-class-end");
  EXPECT_EQ(early.line, std::count(beforeClass.begin(), beforeClass.end(), '\n') + 5);
  EXPECT_NE(early.message.find("(m0, m1, m2, "), std::string::npos);
  const std::string last = "m" + std::to_string(kMethods - 1) + ") become free functions";
  EXPECT_EQ(early.message.substr(early.message.size() - last.size()), last);
}

}  // namespace
