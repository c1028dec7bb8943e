// Tests of the function record: what its reader takes from a comment and the declaration after
// it.
#include <nibwell/nibwell_function.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "nibwell_function_fixture.h"
#include "test_support.h"

namespace {

using namespace nibwell_function_fixture;
using nibwell_test::examples;
using nibwell_test::nextLine;
using nibwell_test::readWholeFile;
using nibwell_test::TempDirectory;

// A tag counts wherever its word occurs, as a substring: inside a longer word, after other text,
// or twice on one line, where each reader takes the line.
TEST(NibwellFunctionReadTest, TagWordsCountWhereverTheyOccur) {
  // Each tag here sits at the front of a longer word: "@briefly", "@parameters", "@returns" and
  // "@notes" begin with "@brief", "@param", "@return" and "@note", and the reader still takes
  // every one of these lines.
  std::istringstream stream(
      "/*!\n * @function{f} @type{int}\n * @briefly Adds.\n * @parameters x the x\n"
      " * @type{int}\n * see @returns the sum\n * @notes one @note two\n */\nint f(int x);\n");
  const NibwellFunction record = readFunction(stream);
  // Only the tag word is cut from the line, so "@briefly Adds." keeps its tail "ly Adds." as the
  // description.
  EXPECT_EQ(record.description().str(), "ly Adds.");
  ASSERT_EQ(record.parameters().size(), std::size_t(1));
  // The name runs from after "@param" up to the first space, so "@parameters x the x" yields
  // "eters"; the "@type{int}" line that follows still gives it its type.
  EXPECT_EQ(record.parameters()[0].name(), "eters");
  EXPECT_EQ(record.parameters()[0].type(), "int");
  // Text in front of the tag is kept as well: from "see @returns the sum" only "@return" is
  // removed, leaving "see " and "s the sum" joined.
  EXPECT_EQ(record.returnInfo().description().str(), "see s the sum");
  // Only the first "@note" of the line is removed; the second one stays inside the note text.
  EXPECT_EQ(noteTexts(record), (std::vector<std::string>{"s one @note two"}));
}

// One comment is read once as a method of Rectangle and once as a free function; only the class
// name and the qualifier in the C++ signature differ.
TEST(NibwellFunctionReadTest, ReadsTheScaledAreaCommentInsideAndOutsideAClass) {
  struct Case {
    std::string className;
    std::string signature;
  };
  const std::vector<Case> cases = {
      {"Rectangle", "double Rectangle::scaledArea(double factor) const"},
      {"", "double scaledArea(double factor) const"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("class name '" + c.className + "'");
    std::istringstream stream(kScaledAreaComment);
    NibwellFunction record = readFunction(stream, c.className);

    EXPECT_EQ(record.name(), "scaledArea");
    // An empty class name gives a free function, and no "Rectangle::" appears in the signature.
    EXPECT_EQ(record.className(), c.className);
    EXPECT_EQ(record.type(), "double");
    // The Python type "float" comes from the function type table the record was given.
    EXPECT_EQ(record.pyType(), "float");
    EXPECT_EQ(record.isConst(), 1);
    // The C++ signature holds the return type, the qualified name, the typed parameters and a
    // trailing " const"; the Python one keeps only the bare name, the parameter names and the
    // mapped return type.
    EXPECT_EQ(record.signature(), c.signature);
    EXPECT_EQ(record.pySignature(), "scaledArea(factor)->float");
    EXPECT_EQ(record.description().str(), "Area after scaling.\nBoth sides are multiplied.");
    ASSERT_EQ(record.parameters().size(), 1u);
    EXPECT_EQ(record.parameters()[0].name(), "factor");
    EXPECT_EQ(record.parameters()[0].type(), "double");
    EXPECT_EQ(record.parameters()[0].pyType(), "float");
    EXPECT_EQ(record.parameters()[0].description().str(), "Scale factor.");
    EXPECT_EQ(record.returnInfo().description().str(), "The scaled area.");
    EXPECT_EQ(noteTexts(record), std::vector<std::string>{"Negative factors are allowed."});
    ASSERT_EQ(record.pythonExamples().size(), 1u);
    // The example text keeps its final line feed.
    EXPECT_EQ(record.pythonExamples()[0].str(), "r.scaledArea(2.0)\n");
    EXPECT_EQ(record.pythonExamples()[0].language(), "python");
    EXPECT_TRUE(record.cppExamples().empty());
    // Reading alone leaves both SWIG strings empty.
    EXPECT_EQ(record.swigDocString(), "");
    EXPECT_EQ(record.overloadedSwigDocString(), "");
    // The record keeps the tables it was given, unchanged by the lookups.
    EXPECT_EQ(record.functionCppPyTypes(), kFunctionTypes);
    EXPECT_EQ(record.parameterCppPyTypes(), kParameterTypes);
    // The declaration line is left in the stream for whoever reads on.
    EXPECT_EQ(nextLine(stream), "double scaledArea(double factor) const;");
  }
}

// Signatures for many comment shapes. Commas inside a type stay within that type, and a type
// missing from the table shows up under its C++ name in the Python annotation. No return type
// means no "->" part. A "@const" on a later line does not make the record const, while "@constant"
// on the "@function" line does.
TEST(NibwellFunctionReadTest, BuildsBothSignatures) {
  struct Case {
    const char* label;
    std::string comment;  // the lines after "/*!"
    std::string className;
    std::string signature;
    std::string pySignature;
    size_t parameterCount;
  };
  const std::vector<Case> cases = {
      {"name only", " * @function{reset}\n */\n", "", "reset()", "reset()", 0},
      {"method without parameters", " * @function{area} @type{double}\n */\n", "Shape",
       "double Shape::area()", "area()->float", 0},
      {"return type with a comma", " * @function{area} @type{std::pair<int, int>}\n */\n", "Shape",
       "std::pair<int, int> Shape::area()", "area()->std::pair<int, int>", 0},
      {"parameter type with a comma",
       " * @function{f} @type{int}\n * @param m The map.\n * @type{std::map<int, int>}\n"
       " * @param n The count.\n * @type{int}\n */\n",
       "", "int f(std::map<int, int> m, int n)", "f(m, n)->int", 2},
      {"parameter without type", " * @function{scale} @type{double}\n * @param x The x.\n */\n",
       "Shape", "double Shape::scale( x)", "scale(x)->float", 1},
      {"no return type", " * @function{set}\n * @param a The a.\n * @type{int}\n */\n", "",
       "set(int a)", "set(a)", 1},
      {"return type missing from the table", " * @function{size} @type{size_t}\n */\n", "",
       "size_t size()", "size()->size_t", 0},
      {"@const after the declaration line",
       " * @function{f} @type{int}\n * @brief Not @const here.\n */\n", "", "int f()", "f()->int",
       0},
      {"@constant on the declaration line", " * @function{f} @type{int} @constant\n */\n", "",
       "int f() const", "f()->int", 0},
      {"other tags on the declaration line", " * @function{f} @type{int} @param q @note n\n */\n",
       "", "int f()", "f()->int", 0},
      // The comment ends on the declaration line; reading on would take the next comment's tags.
      {"declaration line closes the comment", " * @function{f} @type{int} */\n", "", "int f()",
       "f()->int", 0},
      // A parameter whose line closes the comment belongs in both signatures.
      {"parameter on the end line",
       " * @function{f} @type{int}\n * @param a First.\n * @type{int}\n * @param z Last. */\n", "",
       "int f(int a,  z)", "f(a, z)->int", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // "NEXT" is no declaration, so every case should leave it as the next line read.
    std::istringstream stream("/*!\n" + c.comment + "NEXT\n");
    NibwellFunction record = readFunction(stream, c.className);
    EXPECT_EQ(record.signature(), c.signature);
    EXPECT_EQ(record.pySignature(), c.pySignature);
    // In "other tags on the declaration line" the count is zero: a "@param" sharing the
    // "@function" line adds no parameter.
    EXPECT_EQ(record.parameters().size(), c.parameterCount);
    EXPECT_EQ(nextLine(stream), "NEXT");
  }
}

TEST(NibwellFunctionReadTest, TagsOnTheEndLineEndWithTheComment) {
  struct Case {
    std::string endLine;
    std::string description;
    std::vector<std::string> notes;
    std::string returnText;
  };
  const std::vector<Case> cases = {
      {" * @note Last. */", "", {"Last."}, ""},
      {" * @brief Short. */", "Short.", {}, ""},
      {" * @return The sum. */", "", {}, "The sum."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endLine);
    // A second comment for g follows the declaration, so a read past the end line would show in
    // the texts or the signature.
    std::istringstream stream("/*!\n * @function{f} @type{int}\n" + c.endLine +
                              "\nint f();\n/*!\n * @function{g}\n */\n");
    NibwellFunction record = readFunction(stream);
    EXPECT_EQ(record.description().str(), c.description);
    EXPECT_EQ(noteTexts(record), c.notes);
    EXPECT_EQ(record.returnInfo().description().str(), c.returnText);
    EXPECT_EQ(record.signature(), "int f()");
    // The declaration after the end line is not consumed.
    EXPECT_EQ(nextLine(stream), "int f();");
  }
}

// Each later "@brief" or "@return" line replaces the earlier text, while every "@note" adds
// another note.
TEST(NibwellFunctionReadTest, LaterBriefAndReturnLinesReplaceEarlierOnes) {
  std::istringstream stream(R"(/*!
 * @function{f} @type{int}
 * @brief First.
 * @return One.
 * @note A.
 * @brief Second.
 * @return Two.
 * @note B.
 * @brief Third. //!< a member comment, not a description
 */
)");
  NibwellFunction record = readFunction(stream);
  // The last "@brief" line carries "//!<" and leaves the description at "Second.".
  EXPECT_EQ(record.description().str(), "Second.");
  EXPECT_EQ(record.returnInfo().description().str(), "Two.");
  // Notes stay in the order of their lines.
  EXPECT_EQ(noteTexts(record), (std::vector<std::string>{"A.", "B."}));
}

// Each "@PythonExample" or "@CppExample" tag adds one example whose file is looked up in the
// fixture's example directory, in the order of the lines.
TEST(NibwellFunctionReadTest, ResolvesExampleFilesInTheExampleDirectory) {
  std::istringstream stream(R"(/*!
 * @function{f} @type{int}
 * @PythonExample{scaled_area.py}
 * @CppExample{area.cpp}
 * @CppExample{area.cpp} @PythonExample{scaled_area.py}
 * @PythonExample{missing.py}
 */
)");
  NibwellFunction record = readFunction(stream);
  // On a line with both tags the Python example takes the line's first brace argument.
  EXPECT_EQ(record.pythonExamples(),
            examples(kExampleDirectory, {"scaled_area.py", "area.cpp", "missing.py"}, "python"));
  // On the line with both tags, the C++ example gets "scaled_area.py", the second brace argument
  // of that line.
  EXPECT_EQ(record.cppExamples(),
            examples(kExampleDirectory, {"area.cpp", "scaled_area.py"}, "c++"));
  ASSERT_EQ(record.pythonExamples().size(), 3u);
  EXPECT_EQ(record.pythonExamples()[0].str(), "r.scaledArea(2.0)\n");
  // A file that is not there still gives an example, with empty text.
  EXPECT_EQ(record.pythonExamples()[2].str(), "");
}

TEST(NibwellFunctionReadTest, EndOfInputInsideTheCommentKeepsWhatWasRead) {
  std::istringstream stream(
      "/*!\n * @function{f} @type{int}\n * @brief Cut short.\n * @param a The a.\n"
      " * @type{int}\n");
  NibwellFunction record = readFunction(stream);
  EXPECT_EQ(record.name(), "f");
  EXPECT_EQ(record.description().str(), "Cut short.");
  ASSERT_EQ(record.parameters().size(), 1u);
  EXPECT_EQ(record.parameters()[0].type(), "int");
  // The end line never came, so the signatures were never built.
  EXPECT_EQ(record.signature(), "int ");
  EXPECT_EQ(record.pySignature(), "");
  // The stream is drained, so nothing is left for a next reader.
  EXPECT_EQ(nextLine(stream), std::nullopt);
}

// Mapping "" to "None" gives the record that Python type, yet the Python signature still has no
// "->" part for a record without a C++ return type.
TEST(NibwellFunctionReadTest, TableEntryForTheEmptyTypeGivesNoReturnAnnotation) {
  std::istringstream stream("/*!\n * @function{f}\n */\n");
  NibwellFunction record = readFunction(stream, "", {{"", "None"}});
  EXPECT_EQ(record.pyType(), "None");
  EXPECT_EQ(record.pySignature(), "f()");
}

// A reference that an accessor hands out reaches only its own record's table, also after the
// record was copied.
TEST(NibwellFunctionReadTest, TableReferencesReachOnlyTheirOwnRecord) {
  std::istringstream stream(" * @function{f} @type{int}\n */\n");
  NibwellFunction record(&stream, "", "", kFunctionTypes, kParameterTypes);
  // A copy made before any reference was handed out changes only its own table too.
  NibwellFunction early = record;
  // Clearing the early copy's table leaves the original's table whole.
  early.functionCppPyTypes().clear();
  EXPECT_EQ(record.functionCppPyTypes(), kFunctionTypes);
  // A reference into record's own function table, kept while record is copied and reassigned.
  std::map<std::string, std::string>& table = record.functionCppPyTypes();
  NibwellFunction copy = record;
  // Writing through the reference after the copy shows in record but not in copy.
  table["extra"] = "x";
  // Clearing record's parameter table does not reach copy either.
  record.parameterCppPyTypes().clear();
  EXPECT_EQ(record.functionCppPyTypes().count("extra"), 1u);
  EXPECT_EQ(copy.functionCppPyTypes(), kFunctionTypes);
  EXPECT_EQ(copy.parameterCppPyTypes(), kParameterTypes);
  // Assigning another record keeps the reference valid, as assigning a map would.
  record = copy;
  // After the assignment the reference still points at record's table, which now holds copy's
  // entries.
  EXPECT_EQ(table, kFunctionTypes);
  // Assigning a default record empties that same table.
  record = NibwellFunction();
  EXPECT_TRUE(table.empty());
}

}  // namespace

// The declaration after the comment is read over as many lines as it takes; the line that ends
// it stays for whoever reads on, and what is no declaration is none.
TEST(NibwellFunctionReadTest, ReadsTheDeclarationAfterTheComment) {
  using nibwell::Declaration;
  // Each case gives the lines after a minimal "@function{f}" comment, the Declaration expected
  // from them or none, and the line a following reader should see first.
  struct Case {
    const char* label;
    std::string lines;  // after the comment
    // No value means the lines do not start a declaration: a macro, another comment, the end of a
    // class, a field or a line such as "NEXT".
    std::optional<Declaration> expected;
    std::string nextLine;  // what the reader after it reads first
  };
  // Spaces after commas inside template arguments are dropped, as is the space before "&". Default
  // values, quoted ones included, are kept as written. A qualifier is cut from the name, a
  // trailing return type replaces "auto", "(void)" gives no parameters, and a constructor or
  // destructor has an empty return type.
  const std::vector<Case> cases = {
      {"default value, const", "  std::string toString(int precision = 3) const;\n",
       Declaration{
           "toString", "std::string", {{"int", "precision", "3"}}, false, true, false, false},
       "  std::string toString(int precision = 3) const;"},
      {"over lines, template head, commas in types and defaults",
       "template <typename K>\nstatic std::map<K, int> merge(const std::map<K, int> &a,\n"
       "    const char* sep = \"; {\", char c = ',', int[] = {}) {\n",
       Declaration{"merge",
                   "std::map<K,int>",
                   {{"const std::map<K,int>&", "a", ""},
                    {"const char*", "sep", "\"; {\""},
                    {"char", "c", "','"},
                    {"int[]", "", "{}"}},
                   true,
                   false,
                   false,
                   false},
       "    const char* sep = \"; {\", char c = ',', int[] = {}) {"},
      {"constructor with initializers", "  explicit Box(double side) : side_(side) {}\n",
       Declaration{"Box", "", {{"double", "side", ""}}, false, false, false, false},
       "  explicit Box(double side) : side_(side) {}"},
      {"virtual destructor", "  virtual ~Box() = default;\n",
       Declaration{"~Box", "", {}, false, false, true, false}, "  virtual ~Box() = default;"},
      {"deleted assignment", "  Box& operator=(const Box&) = delete;\n",
       Declaration{"operator=", "Box&", {{"const Box&", "", ""}}, false, false, false, true},
       "  Box& operator=(const Box&) = delete;"},
      {"call operator, trailing return",
       "  auto operator()(unsigned int, long n) const -> double;\n",
       Declaration{"operator()",
                   "double",
                   {{"unsigned int", "", ""}, {"long", "n", ""}},
                   false,
                   true,
                   false,
                   false},
       "  auto operator()(unsigned int, long n) const -> double;"},
      {"qualified name, void parameters", "int Shape::count(void);\n",
       Declaration{"count", "int", {}, false, false, false, false, true},
       "int Shape::count(void);"},
      {"a macro", "#define AREA(x) x\n", std::nullopt, "#define AREA(x) x"},
      {"another comment", "/*!\n", std::nullopt, "/*!"},
      {"the end of a class", "};\n", std::nullopt, "};"},
      {"a field", "int count;\n", std::nullopt, "int count;"},
      {"a line that does not go on", "NEXT\nint f();\n", std::nullopt, "NEXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::istringstream stream("/*!\n * @function{f}\n */\n" + c.lines);
    NibwellFunction record = readFunction(stream);
    EXPECT_EQ(record.declaration(), c.expected);
    // A declaration spread over lines is read in full, yet the stream is left at the line that
    // ends it, the second line in the merge case.
    EXPECT_EQ(nextLine(stream), c.nextLine);
  }
}
