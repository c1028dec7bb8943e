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

// The data directory is set at build time through the NIBWELL_TEST_DATA_DIR macro.
const std::string kDataDirectory = NIBWELL_TEST_DATA_DIR;
// Both tables map "double" to "float" and "int" to itself, so Python annotations read "float" and
// "int".
const TypeTable kFunctionTypes = {{"double", "float"}, {"int", "int"}};
const TypeTable kParameterTypes = {{"double", "float"}, {"int", "int"}};

// Builds a set from header text, through a header file as a caller would.
Nibwell readSet(const std::string& headerText) {
  // The header goes through a real file because the set reads from a path.
  TempDirectory directory;
  const std::string path = directory.file("header.h");
  writeWholeFile(path, headerText);
  // The second argument is the example directory, here the records folder under the test data.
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

// Each directive is "%feature("docstring")", the target, quoted rows and ";", with no line feed
// after ";", so directives follow one another directly.
const std::string kAreaText = R"swig(%feature("docstring")
area
"area()->float\n"
;)swig";

const std::string kResetText = R"swig(%feature("docstring")
reset
"reset()\n"
;)swig";

// A class gets a directive with its description section, then one per method targeted as
// "Box::open".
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

// Functions come first, in header order, and the class after them, though the header puts Box
// between area and reset.
const std::string kFunctionsAroundClassText = kAreaText + kResetText + kBoxText;

// Scanning keeps free functions and classes apart, each in header order; methods inside a class
// stay with it.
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
    // No free-function record carries a class name, since methods are kept in their classes.
    for (const NibwellFunction& record : set.functions()) EXPECT_EQ(record.className(), "");
  }
}

// The set copies both tables when it is built. Later changes to the caller's maps do not reach it,
// and records already read keep the tables they got.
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

  // The set's accessors hand out its own tables for change.
  set.functionCppPyTypes()["bool"] = "bool";
  set.parameterCppPyTypes().clear();
  EXPECT_EQ(set.functionCppPyTypes().count("bool"), 1u);
  EXPECT_TRUE(set.parameterCppPyTypes().empty());
  ASSERT_EQ(set.functions().size(), 2u);
  ASSERT_EQ(set.classes().size(), 1u);
  ASSERT_EQ(set.classes()[0].methods().size(), 1u);
  // Records read earlier still hold the tables as given.
  EXPECT_EQ(set.functions()[0].functionCppPyTypes(), kFunctionTypes);
  EXPECT_EQ(set.functions()[0].parameterCppPyTypes(), kParameterTypes);
  EXPECT_EQ(set.classes()[0].functionCppPyTypes(), kFunctionTypes);
  EXPECT_EQ(set.classes()[0].parameterCppPyTypes(), kParameterTypes);
  EXPECT_EQ(set.classes()[0].methods()[0].parameterCppPyTypes(), kParameterTypes);
}

// A header that cannot be opened gives no records, and null table pointers give empty tables.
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
  // With no table entry the Python annotation uses the C++ type "double".
  EXPECT_EQ(noTables.functions()[0].pySignature(), "area()->double");
}

// Rendering puts all function directives before all class directives.
TEST(NibwellOutputTest, FunctionsThenClasses) {
  struct Case {
    const char* label;
    std::string header;
    std::string text;
  };
  // In the nameless case a class without a name is left out, yet its named method still gets a
  // directive under the bare target "open".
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
    // The in-memory text and the written file must match.
    EXPECT_EQ(set.swigDocString(), c.text);

    TempDirectory directory;
    const std::string path = directory.file("out.i");
    // Writing reports success even when there is nothing to write.
    EXPECT_TRUE(set.writeSwigDocString(path));
    // Nothing to write leaves the path untouched: the file is not even created.
    EXPECT_EQ(std::filesystem::exists(path), !c.text.empty());
    EXPECT_EQ(readWholeFile(path), c.text);
  }
}

// Each write appends to whatever the file held, and writing changes neither the set nor its
// records.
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
  // The records' own SWIG strings stay empty; the set renders without storing text in them.
  for (const NibwellFunction& record : set.functions()) EXPECT_EQ(record.swigDocString(), "");
  for (const NibwellClass& record : set.classes()) EXPECT_EQ(record.swigDocString(), "");
}

TEST(NibwellOutputTest, EmptySetWritesNothing) {
  // A default set holds no records.
  const Nibwell set;
  TempDirectory directory;
  const std::string path = directory.file("out.i");
  EXPECT_EQ(set.swigDocString(), "");
  EXPECT_TRUE(set.writeSwigDocString(path));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A path inside a missing directory makes writing fail, and the directory is not created.
TEST(NibwellOutputTest, WriteIntoMissingDirectoryFails) {
  const Nibwell set = readSet(kFunctionsAroundClassHeader);
  TempDirectory directory;
  const std::string missingDirectory = directory.file("missing");
  EXPECT_FALSE(set.writeSwigDocString(missingDirectory + "/out.i"));
  EXPECT_FALSE(std::filesystem::exists(missingDirectory));
}

TEST(NibwellOutputTest, RealisticHeaderGivesTheExpectedInterfaceFile) {
  const std::string directory = kDataDirectory + "/realistic";
  // The tables for this header differ from the shared ones: function types also map "std::string"
  // and "void".
  const TypeTable functionTypes = {{"double", "float"}, {"std::string", "str"}, {"void", "None"}};
  const TypeTable parameterTypes = {{"double", "float"}};
  // Here the header's own directory doubles as the example directory.
  Nibwell set(directory + "/shapes.h", directory, &functionTypes, &parameterTypes);

  TempDirectory output;
  const std::string path = output.file("shapes.i");
  ASSERT_TRUE(set.writeSwigDocString(path));
  // The written file must equal the stored shapes.i byte for byte.
  EXPECT_EQ(readWholeFile(path), readWholeFile(directory + "/shapes.i"));
}

}  // namespace
