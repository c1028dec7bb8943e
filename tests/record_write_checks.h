// Checks of writeSwigDocString(path, mode) that function and class records share: both write
// their rendered text the same way.
#ifndef NIBWELL_TESTS_RECORD_WRITE_CHECKS_H_
#define NIBWELL_TESTS_RECORD_WRITE_CHECKS_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace nibwell_test {

// Mode 0 appends the record's text to the file, mode 1 replaces the file with it; either makes
// a missing file. Writing renders the text: no earlier generateSwigDocString() is needed.
template <typename Record>
void expectWriteModesAppendOrTruncate(const Record& read, const std::string& text) {
  struct Case {
    const char* label;
    std::vector<int> modes;
    int copies;
  };
  const std::vector<Case> cases = {
      {"append to a missing file", {0}, 1},
      {"append twice", {0, 0}, 2},
      {"append twice, then truncate", {0, 0, 1}, 1},
      {"truncate a missing file", {1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDirectory directory;
    const std::string path = directory.file("out.i");
    Record record = read;
    for (int mode : c.modes) EXPECT_TRUE(record.writeSwigDocString(path, mode));
    std::string expected;
    for (int i = 0; i < c.copies; ++i) expected += text;
    EXPECT_EQ(readWholeFile(path), expected);
    EXPECT_EQ(record.swigDocString(), text);
  }
}

// A write that cannot open the file, or whose text never reaches it, returns false and creates
// nothing; the record keeps its rendered text.
template <typename Record>
void expectFailedWritesReturnFalse(Record record, const std::string& text) {
  TempDirectory directory;
  const std::string missingDirectory = directory.file("missing");
  EXPECT_FALSE(record.writeSwigDocString(missingDirectory + "/out.i", 0));
  EXPECT_FALSE(std::filesystem::exists(missingDirectory));
  EXPECT_EQ(record.swigDocString(), text);
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(record.writeSwigDocString("/dev/full", 0));
  }
}

}  // namespace nibwell_test

#endif  // NIBWELL_TESTS_RECORD_WRITE_CHECKS_H_
