#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include <nibwell/stub_writer.h>

namespace {

nibwell::FunctionDoc documentedFunction(const std::string& name) {
  nibwell::FunctionDoc function;
  function.name = name;
  function.type = "double";
  function.pyType = "float";
  function.description = "The " + name + ".";
  function.stage = nibwell::FunctionDoc::Stage::kComplete;
  return function;
}

// The writer keeps its records behind a pointer: a copy must own records of its own, and a
// writer moved into another writes what the first one had.
TEST(StubWriterTest, CopiesAndMovesKeepTheirOwnRecords) {
  nibwell::StubWriter original;
  original.add(documentedFunction("area"));
  const std::string areaOnly = original.text();

  nibwell::StubWriter copy(original);
  copy.add(documentedFunction("perimeter"));
  EXPECT_EQ(original.text(), areaOnly);
  EXPECT_NE(copy.text(), areaOnly);
  EXPECT_NE(copy.text().find("def perimeter() -> float:"), std::string::npos);

  nibwell::StubWriter assigned;
  assigned = copy;
  EXPECT_EQ(assigned.text(), copy.text());

  nibwell::StubWriter moved(std::move(copy));
  std::ostringstream written;
  moved.writeTo(written);
  EXPECT_EQ(written.str(), assigned.text());
}

}  // namespace
