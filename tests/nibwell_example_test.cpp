// Tests of the example element: an example file read whole and byte for byte, escaped to show
// verbatim, and its Example-section fragment.
#include <nibwell/nibwell_example.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using nibwell_test::rows;
using nibwell_test::TempDirectory;
using nibwell_test::writeWholeFile;

// Each test gets a fresh directory of its own for the example files it writes.
class ExampleTest : public testing::Test {
 protected:
  // Writes the bytes as they are (no newline translation) and returns the file's path.
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = directory_.file(name);
    writeWholeFile(path, bytes);
    return path;
  }

  TempDirectory directory_;
};

TEST_F(ExampleTest, ReadsTheFileVerbatimWithALineFeedAfterEveryLine) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string content;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {"quotes in indented code", "for s in shapes:\n    print(\"area\", s.area())\n",
       "for s in shapes:\n    print(\\\"area\\\", s.area())\n",
       rows({R"("    for s in shapes:\n")", R"("        print(\"area\", s.area())\n")",
             R"("    ")"})},
      {"no final line feed", "a = 1\nb = 2", "a = 1\nb = 2\n",
       rows({R"("    a = 1\n")", R"("    b = 2\n")", R"("    ")"})},
      {"one line feed", "\n", "\n", rows({R"("    \n")", R"("    ")"})},
      {"empty file", "", "", rows({R"("    ")"})},
      {"carriage returns stay", "x = 1\r\ny = 2\r\n", "x = 1\r\ny = 2\r\n",
       rows({"\"    x = 1\r\\n\"", "\"    y = 2\r\\n\"", R"("    ")"})},
      {"indentation and trailing blanks stay", "\tif x:  \n  \tpass\n", "\tif x:  \n  \tpass\n",
       rows({"\"    \tif x:  \\n\"", "\"      \tpass\\n\"", R"("    ")"})},
      // Backslashes are doubled so that the docstring shows the code as written.
      {"backslashes doubled", "print(\"a\\n\")\npath = 'C:\\\\tmp'\n",
       "print(\\\"a\\\\n\\\")\npath = 'C:\\\\\\\\tmp'\n",
       rows({R"("    print(\"a\\n\")\n")", R"("    path = 'C:\\\\tmp'\n")", R"("    ")"})},
      {"escaped quote in the code", "s = \"a\\\"b\"", "s = \\\"a\\\\\\\"b\\\"\n",
       rows({R"("    s = \"a\\\"b\"\n")", R"("    ")"})},
      // Nothing in an example is read as documentation.
      {"documentation look-alikes", " * @brief x */\n", " * @brief x */\n",
       rows({R"("     * @brief x */\n")", R"("    ")"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NibwellExample example(WriteFile("example.py", c.bytes), "python");
    EXPECT_EQ(example.str(), c.content);
    EXPECT_EQ(example.language(), "python");
    EXPECT_EQ(example.swigDocString(), c.fragment);
  }
}

TEST_F(ExampleTest, MissingFileOrDirectoryGivesEmptyContentAndKeepsTheLanguage) {
  for (const std::string& path : {directory_.file("missing.py"), directory_.path()}) {
    SCOPED_TRACE(path);
    const NibwellExample example(path, "c++");
    EXPECT_EQ(example.str(), "");
    EXPECT_EQ(example.language(), "c++");
    EXPECT_EQ(example.swigDocString(), rows({R"("    ")"}));
  }
}

// Opening a FIFO for reading waits for a writer, so reading one would hang the header scan.
TEST_F(ExampleTest, FifoGivesEmptyContentWithoutWaiting) {
  const std::string path = directory_.file("pipe.py");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  auto reading = std::async(std::launch::async, [&path] { return NibwellExample(path, "python"); });
  if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    ADD_FAILURE() << "the example reader blocked on a FIFO";
    // Release the blocked reader with an empty write end so that the test can finish.
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
  }
  EXPECT_EQ(reading.get().str(), "");
}

TEST_F(ExampleTest, ContentIsReadOnceAtConstruction) {
  const std::string path = WriteFile("example.py", "first\n");
  const NibwellExample example(path, "python");
  WriteFile("example.py", "second\n");
  EXPECT_EQ(example.str(), "first\n");
  EXPECT_EQ(NibwellExample(path, "python").str(), "second\n");
}

TEST_F(ExampleTest, IsAPlainValueComparedFieldByField) {
  const NibwellExample empty;
  EXPECT_EQ(empty.str(), "");
  EXPECT_EQ(empty.language(), "");
  EXPECT_EQ(empty.swigDocString(), rows({R"("    ")"}));

  const std::string path = WriteFile("example.cpp", "int x;\n");
  const NibwellExample python(path, "python");
  const NibwellExample cpp(path, "c++");
  EXPECT_NE(python, cpp);
  const NibwellExample copy = cpp;
  EXPECT_EQ(copy, cpp);
}

}  // namespace
