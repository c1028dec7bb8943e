/*
 * Tests how a class record is read from its Doxygen comment and body, and how it renders SWIG
 * docstring directives. readClass hands the record a stream that starts at the class comment, as
 * the header scan would, and the read tests check both the record's fields and the line the stream
 * is left at. The render tests compare generateSwigDocString's output with full expected texts:
 * one %feature directive for the class, then one per method name, with all overloads of a name
 * gathered into one directive. Rendering appends to the stored text, while writing to a file
 * leaves a single copy in both the file and the record.
 */
#include <nibwell/nibwell_class.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "record_write_checks.h"
#include "test_support.h"

namespace {

using nibwell_test::examples;
using nibwell_test::expectFailedWritesReturnFalse;
using nibwell_test::expectWriteModesAppendOrTruncate;
using nibwell_test::nextLine;
using nibwell_test::readComment;
using nibwell_test::readWholeFile;
using nibwell_test::signatures;
using nibwell_test::TempDirectory;

// Files named by @PythonExample and @CppExample, such as shape_area.py and shape_main.cpp, are
// looked up in this directory.
const std::string kExampleDirectory = NIBWELL_TEST_DATA_DIR "/records";
// C++ to Python type names: "double" becomes "float", which is why a scale returning double
// renders as "scale()->float".
const std::map<std::string, std::string> kFunctionTypes = {{"double", "float"}, {"int", "int"}};
const std::map<std::string, std::string> kParameterTypes = {{"double", "float"}, {"int", "int"}};

// Reads the class comment that opens `stream` as the header scan hands it over.
NibwellClass readClass(std::istream& stream) {
  return readComment<NibwellClass>(stream, kExampleDirectory, kFunctionTypes, kParameterTypes);
}

NibwellClass readClass(const std::string& text) {
  std::istringstream stream(text);
  return readClass(stream);
}

// The two overloads of scale differ only in their return type: a parameter would add a
// Parameters section to each.
const char kShapeHeader[] = R"(/*!
 * @class Shape
 * @brief A plane figure.
 * @PythonExample{shape_area.py}
 */
class Shape {
 public:
  /*!
   * @function{scale} @type{double}
   */
  double scale();
  /*!
   * @function{scale} @type{int}
   */
  int scale();
  /*!
   * @function{reset}
   */
  void reset();
};
)";

// The 29 lines of the Shape class text, the last without a line feed.
const std::string kShapeText = R"swig(%feature("docstring")
Shape
"\nDescription\n"
"--------------------\n"
"    A plane figure."
"\n"
"\nExample\n"
"--------------------\n"
"    s.area()\n"
"    "
;%feature("docstring")
Shape::scale
"\n"
"********************\n"
"*    Version 1     *\n"
"********************\n"

"scale()->float\n"

"\n"
"********************\n"
"*    Version 2     *\n"
"********************\n"

"scale()->int\n"
;%feature("docstring")
Shape::reset
"reset()\n"
;)swig";

// Overload runs of scale and area, each closed by its own ";", then reset.
const std::string kOverloadRunsText = R"swig(%feature("docstring")
Shape
""
;%feature("docstring")
Shape::scale
"\n"
"********************\n"
"*    Version 1     *\n"
"********************\n"

"scale()->float\n"

"\n"
"********************\n"
"*    Version 2     *\n"
"********************\n"

"scale()->int\n"
;%feature("docstring")
Shape::area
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
;%feature("docstring")
Shape::reset
"reset()\n"
;)swig";

// A method comment as it stands in a class body.
std::string method(const std::string& declaration) {
  // No declaration follows the comment, so the method comes from its tags alone; the indentation
  // matches a member inside the class body.
  return "  /*!\n   * " + declaration + "\n   */\n";
}

TEST(NibwellClassReadTest, ReadsTheBodyUpToItsClosingLine) {
  // The defaults describe a class with no description, methods or examples, whose record is
  // followed by a "NEXT" line.
  struct Case {
    const char* label;
    std::string comment;  // the lines after the class comment's "/*!"
    std::string name;
    std::string description = "";
    std::vector<std::string> methods = {};      // signatures
    std::vector<std::string> overloaded = {};   // signatures
    std::vector<std::string> pythonFiles = {};  // example file names
    std::vector<std::string> cppFiles = {};
    // std::nullopt where the input ends before the body's closing line, so nothing is left to
    // read.
    std::optional<std::string> next = "NEXT";  // the line read after the record, if any
  };
  const std::vector<Case> cases = {
      {"name trimmed, head and empty body on one line",
       " * @class   Shape  \n */\nclass Shape {};\n", "Shape"},
      {"everything after the tag is the name",
       " * @class Shape : public Base\n */\nclass Shape : public Base {\n};\n",
       "Shape : public Base"},
      {"a name used twice goes to the overloads",
       " * @class Shape\n */\nclass Shape {\n" + method("@function{scale} @type{double}") +
           method("@function{reset}") + method("@function{scale} @type{int}") + "};\n",
       "Shape",
       "",
       {"Shape::reset()"},
       {"double Shape::scale()", "int Shape::scale()"}},
      {"names that differ in case are different",
       " * @class Shape\n */\nclass Shape {\n" + method("@function{Scale}") +
           method("@function{scale}") + "};\n",
       "Shape",
       "",
       {"Shape::Scale()", "Shape::scale()"}},
      {"a nested enumeration's closing line does not end the body",
       " * @class Shape\n */\nclass Shape {\n  enum Kind {\n    kSquare,\n  };\n" +
           method("@function{area} @type{double}") + "  int counts_[2] = {};\n};\n",
       "Shape",
       "",
       {"double Shape::area()"}},
      {"with no brace opened, the first closing line ends the body",
       " * @class Shape\n */\n};\n" + method("@function{area} @type{double}"),
       "Shape",
       "",
       {},
       {},
       {},
       {},
       "  /*!"},
      {"member comments do not describe the class",
       " * @class Shape\n * @brief A figure.\n */\nclass Shape {\n"
       "  int x;  //!< @brief A member.\n};\n",
       "Shape", "A figure."},
      {"a comment without tags feeds the class",
       " * @class Shape\n * @brief First.\n */\nclass Shape {\n  /*!\n   * @brief Second.\n"
       "   * @PythonExample{shape_area.py}\n   */\n};\n",
       "Shape",
       "Second.",
       {},
       {},
       {"shape_area.py"}},
      {"@NibwellIgnore skips the rest of its comment",
       " * @class Shape\n * @brief Kept.\n */\nclass Shape {\n  /*!\n   * @NibwellIgnore\n"
       "   * @brief Hidden.\n   * @PythonExample{shape_area.py}\n   */\n" +
           method("@function{area} @type{double}") + "};\n",
       "Shape",
       "Kept.",
       {"double Shape::area()"}},
      {"a nested class is a record of its own; the outer one keeps its name and methods",
       " * @class Outer\n */\nclass Outer {\n" + method("@function{first}") +
           "  /*!\n   * @class Inner\n   */\n  class Inner {\n" + method("@function{second}") +
           "  };\n" + method("@function{third}") + "};\n",
       "Outer",
       "",
       {"Outer::first()", "Outer::third()"}},
      {"both example tags on one line",
       " * @class Shape\n * @CppExample{shape_main.cpp} @PythonExample{shape_area.py}\n */\n"
       "class Shape {};\n",
       "Shape",
       "",
       {},
       {},
       {"shape_main.cpp"},
       {"shape_area.py"}},
      {"the closing line is still tested",
       " * @class Shape\n */\nclass Shape {\n};  // @PythonExample{shape_area.py}\n",
       "Shape",
       "",
       {},
       {},
       {"shape_area.py"}},
      {"end of input before the closing line",
       " * @class Shape\n * @brief Unfinished.\n */\nclass Shape {\n" +
           method("@function{scale} @type{double}") + method("@function{reset}") +
           method("@function{scale} @type{int}"),
       "Shape",
       "Unfinished.",
       {"Shape::reset()"},
       {"double Shape::scale()", "int Shape::scale()"},
       {},
       {},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The NEXT line goes after the record's text, which shows that the read stops at the closing
    // line and goes no further.
    const std::string tail = c.next ? *c.next + "\n" : "";
    std::istringstream stream("/*!\n" + c.comment + tail);
    NibwellClass record = readClass(stream);
    EXPECT_EQ(record.name(), c.name);
    EXPECT_EQ(record.description().str(), c.description);
    EXPECT_EQ(signatures(record.methods()), c.methods);
    EXPECT_EQ(signatures(record.overloadedMethods()), c.overloaded);
    EXPECT_EQ(record.pythonExamples(), examples(kExampleDirectory, c.pythonFiles, "python"));
    EXPECT_EQ(record.cppExamples(), examples(kExampleDirectory, c.cppFiles, "c++"));
    // classes() stays empty in every case here, even where Inner is nested in Outer.
    EXPECT_TRUE(record.classes().empty());
    // Reading alone renders nothing; the text stays empty until generateSwigDocString runs.
    EXPECT_EQ(record.swigDocString(), "");
    EXPECT_EQ(record.functionCppPyTypes(), kFunctionTypes);
    EXPECT_EQ(record.parameterCppPyTypes(), kParameterTypes);
    // Compares the stream's following line, or its absence, with the case's next.
    EXPECT_EQ(nextLine(stream), c.next);
  }
}

TEST(NibwellClassRenderTest, ShapeClassText) {
  NibwellClass record = readClass(kShapeHeader);
  // The example file's text is read in full, with its final line feed kept.
  ASSERT_EQ(record.pythonExamples().size(), 1u);
  EXPECT_EQ(record.pythonExamples()[0].str(), "s.area()\n");
  record.generateSwigDocString();
  // The example's "s.area()\n" is indented four spaces per line, which leaves a lone "    "
  // literal after its last line feed.
  EXPECT_EQ(record.swigDocString(), kShapeText);
}

TEST(NibwellClassRenderTest, ClassTexts) {
  struct Case {
    const char* label;
    std::string header;
    std::string text;
  };
  // Expected directives are joined with no separator; each ";" comes directly before the next
  // "%feature".
  const std::string plainText = "%feature(\"docstring\")\nPlain\n\"\"\n;";
  const std::string bareShapeText = "%feature(\"docstring\")\nShape\n\"\"\n;";
  const std::string resetText = "%feature(\"docstring\")\nShape::reset\n\"reset()\\n\"\n;";
  // Opens a class body that each case fills with method comments and closes with "};".
  const std::string shapeHead = "/*!\n * @class Shape\n */\nclass Shape {\n";
  // In both overload cases, each overload run of scale and area comes out whole, scale first, then
  // area, then reset, whether the overloads stand together or apart in the header.
  const std::vector<Case> cases = {
      // Without any literal SWIG would give the class the docstring "1".
      {"no section", "/*!\n * @class Plain\n */\nclass Plain {};\n", plainText},
      {"C++ examples only",
       "/*!\n * @class Plain\n * @CppExample{shape_main.cpp}\n */\nclass Plain {};\n", plainText},
      {"overload runs of adjacent methods",
       shapeHead + method("@function{scale} @type{double}") +
           method("@function{scale} @type{int}") + method("@function{area} @type{double}") +
           method("@function{area} @type{int}") + method("@function{reset}") + "};\n",
       kOverloadRunsText},
      // SWIG keeps only the last directive for one target, so split runs would lose overloads.
      {"overloads apart in the header still form one run each",
       shapeHead + method("@function{scale} @type{double}") +
           method("@function{area} @type{double}") + method("@function{reset}") +
           method("@function{scale} @type{int}") + method("@function{area} @type{int}") + "};\n",
       kOverloadRunsText},
      {"no overloads: methods follow the class directive",
       "/*!\n * @class Shape\n * @brief A figure.\n */\nclass Shape {\n" +
           method("@function{reset}") + "};\n",
       R"swig(%feature("docstring")
Shape
"\nDescription\n"
"--------------------\n"
"    A figure."
"\n"
;)swig" + resetText},
      // An empty target would document every declaration of the module.
      {"a method without a name is left out",
       shapeHead + method("@function{} @type{int}") + method("@function{reset}") + "};\n",
       bareShapeText + resetText},
      {"overloads without a name are left out",
       shapeHead + method("@function{} @type{int}") + method("@function{reset}") +
           method("@function{} @type{double}") + "};\n",
       bareShapeText + resetText},
      {"a class without a name has no class directive",
       "/*!\n * @class\n */\nclass {\n" + method("@function{reset}") + "};\n",
       "%feature(\"docstring\")\nreset\n\"reset()\\n\"\n;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NibwellClass record = readClass(c.header);
    record.generateSwigDocString();
    EXPECT_EQ(record.swigDocString(), c.text);
  }
}

TEST(NibwellClassRenderTest, RenderingAppendsAndWritingStartsAfresh) {
  NibwellClass record = readClass(kShapeHeader);
  const std::vector<NibwellFunction> methods = record.methods();
  const std::vector<NibwellFunction> overloads = record.overloadedMethods();

  record.generateSwigDocString();
  // Generating a second time appends another copy to the stored text.
  record.generateSwigDocString();
  EXPECT_EQ(record.swigDocString(), kShapeText + kShapeText);

  TempDirectory directory;
  const std::string path = directory.file("out.i");
  // After writing, both the file and the stored text hold one copy, not the two that the calls
  // above accumulated.
  ASSERT_TRUE(record.writeSwigDocString(path, 1));
  EXPECT_EQ(readWholeFile(path), kShapeText);
  EXPECT_EQ(record.swigDocString(), kShapeText);

  // The stored method records are rendered through copies only.
  EXPECT_EQ(record.methods(), methods);
  EXPECT_EQ(record.overloadedMethods(), overloads);
  std::vector<NibwellFunction> stored = record.methods();
  for (const NibwellFunction& overload : record.overloadedMethods()) stored.push_back(overload);
  // Checks both the single and the overloaded text of every stored method, overloads included.
  for (const NibwellFunction& method : stored) {
    EXPECT_EQ(method.swigDocString(), "");
    EXPECT_EQ(method.overloadedSwigDocString(), "");
  }
}

TEST(NibwellClassWriteTest, WriteModesAppendOrTruncate) {
  // Checks, through the shared helper, the file that each write mode leaves against kShapeText.
  expectWriteModesAppendOrTruncate(readClass(kShapeHeader), kShapeText);
}

TEST(NibwellClassWriteTest, FailedWritesReturnFalse) {
  // The same helper checks that writes which cannot succeed report false.
  expectFailedWritesReturnFalse(readClass(kShapeHeader), kShapeText);
}

}  // namespace
