#include <nibwell/detail/render/plain_text.h>

#include <string>

#include <gtest/gtest.h>

namespace nibwell::detail {
namespace {

TEST(PlainText, MarkupGoesAndTheTextStays) {
  const std::pair<const char*, const char*> cases[] = {
      {"Uses ``size`` and *style*, **bold** and :math:`x^2`.",
       "Uses size and style, bold and x^2."},
      // Stars that open no emphasis are text.
      {"a * b, int* p, 2*3*4", "a * b, int* p, 2*3*4"},
      {"an *open star", "an *open star"},
      // A literal block loses its "::" line and the blank after it, and keeps its code.
      {"Code:\n\n::\n\n    x = *p * **q;\n    ``y``\n\nAfter *it*.",
       "Code:\n\n    x = *p * **q;\n    ``y``\n\nAfter it."},
      {"- ``0``: none\n- ``1``: one", "- 0: none\n- 1: one"},
      // A mark escaped so that reStructuredText shows it is text, without its backslash.
      {"settings\\_, \\*p, \\|x|, \\` and C:\\\\dir", "settings_, *p, |x|, ` and C:\\dir"},
  };
  std::string scratch;
  for (const auto& [text, plain] : cases) EXPECT_EQ(plainTextOf(text, scratch), plain) << text;
}

}  // namespace
}  // namespace nibwell::detail
