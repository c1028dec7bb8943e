// What the tests of the function record share: the tables and example directory they read
// with, and the scaledArea method with its rendered forms.
#ifndef NIBWELL_TESTS_NIBWELL_FUNCTION_FIXTURE_H_
#define NIBWELL_TESTS_NIBWELL_FUNCTION_FIXTURE_H_

#include <nibwell/nibwell_function.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace nibwell_function_fixture {

using nibwell_test::readComment;

inline const std::string kExampleDirectory = NIBWELL_TEST_DATA_DIR "/records";
inline const std::map<std::string, std::string> kFunctionTypes = {{"double", "float"},
                                                                  {"int", "int"}};
inline const std::map<std::string, std::string> kParameterTypes = {{"double", "float"},
                                                                   {"int", "int"}};

// Reads the function comment that opens `stream` as the header scan hands it over.
inline NibwellFunction readFunction(
    std::istream& stream, const std::string& className = "",
    const std::map<std::string, std::string>& functionTypes = kFunctionTypes) {
  return readComment<NibwellFunction>(stream, className, kExampleDirectory, functionTypes,
                                      kParameterTypes);
}

inline std::vector<std::string> noteTexts(const NibwellFunction& record) {
  std::vector<std::string> texts;
  for (const NibwellNote& note : record.notes()) texts.push_back(note.str());
  return texts;
}

// A documented method of a class Rectangle; both tables map double to float.
inline const char kScaledAreaComment[] = R"(/*!
 * @function{scaledArea} @type{double} @const
 * @brief Area after scaling.
 * Both sides are multiplied.
 * @param factor Scale factor.
 * @type{double}
 * @return The scaled area.
 * @note Negative factors are allowed.
 * @PythonExample{scaled_area.py}
 */
double scaledArea(double factor) const;
)";

inline const std::string kScaledAreaPrefix = "%feature(\"docstring\")\nRectangle::scaledArea";

// Everything after the target name up to the final ";": it opens with the line feed that ends
// the target-name line and ends with the line feed after the example's last literal.
inline const std::string kScaledAreaBody = R"swig(
"scaledArea(factor)->float\n"
"\nDescription\n"
"--------------------\n"
"    Area after scaling.\n"
"    Both sides are multiplied."
"\n"
"\nParameters\n"
"--------------------\n"
"factor: float\n"
"    Scale factor."
"\n"
"\nReturns\n"
"--------------------\n"
"    The scaled area."
"\n"
"\n"
"\nNote\n"
"--------------------\n"
"    Negative factors are allowed."
"\n"
"\nExample\n"
"--------------------\n"
"    r.scaledArea(2.0)\n"
"    "
)swig";

// The 27 lines of the single form, the last without a line feed.
inline const std::string kScaledAreaSingleForm = kScaledAreaPrefix + kScaledAreaBody + ";";

// The banner of an overload part, from the "\n" literal through the closing banner line.
inline std::string overloadBanner(const std::string& versionLine) {
  return "\"\\n\"\n\"********************\\n\"\n" + versionLine + "\n\"********************\\n\"\n";
}

}  // namespace nibwell_function_fixture

#endif  // NIBWELL_TESTS_NIBWELL_FUNCTION_FIXTURE_H_
