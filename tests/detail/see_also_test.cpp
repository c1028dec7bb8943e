#include <nibwell/detail/render/see_also.h>

#include <string>

#include <gtest/gtest.h>

namespace nibwell::detail {
namespace {

TEST(SeeAlso, NamesBecomePythonNamesAndOtherTextNone) {
  const std::pair<const char*, const char*> cases[] = {
      {"b2Shape::ComputeAABB", "b2Shape.ComputeAABB"},
      {"Reader, Value, Value::setComment().", "Reader, Value, Value.setComment"},
      // An argument list's commas separate no references.
      {"isMember(const char* begin, const char* end), ::Json::Value", "isMember, Json.Value"},
      {"#count", "count"},
      // Operators, destructors and text have no Python name napoleon could link.
      {"Json::operator>>(std::istream&, Json::Value&).", nullptr},
      {"Value::operator()", nullptr},
      {"~Value()", nullptr},
      {"the manual", nullptr},
      {"Reader, ", nullptr},
  };
  for (const auto& [references, names] : cases) {
    std::string out = "kept ";
    EXPECT_EQ(appendPythonNames(references, out), names != nullptr) << references;
    EXPECT_EQ(out, std::string("kept ") + (names ? names : "")) << references;
  }
}

}  // namespace
}  // namespace nibwell::detail
