// The warning about a class body that a nested block's "};" ended early. Not installed.
#ifndef NIBWELL_DETAIL_EARLY_CLASS_END_H_
#define NIBWELL_DETAIL_EARLY_CLASS_END_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/diagnose/reporter.h>
#include <nibwell/detail/read/brace_depth.h>

namespace nibwell::detail {

// The warning names the method comments that became free functions because of the early end:
// those the header scan reads after it, until the class's own brace closes. So its message is
// completed only then (or at the end of the header), and the reports found meanwhile wait behind
// it.
class EarlyClassEnd {
 public:
  explicit EarlyClassEnd(Reporter& reporter) : reporter_(reporter) {}

  // The "};" on line `lineNumber`, `line`, closed a nested block, not class `name`, whose body
  // `braces` followed up to there.
  void report(std::size_t lineNumber, std::string_view line, const std::string& name,
              const BraceDepth& braces);

  // The header scan read `line` itself.
  void scanned(std::string_view line) {
    if (pending_) follow(line);
  }
  // The header scan read a function comment, as the free function `name`.
  void scannedFunction(const std::string& name);
  // The header scan read a class comment and its body.
  void scannedClass();
  // The header has been read.
  void finish();

 private:
  struct Pending {
    BraceDepth braces;
    std::vector<std::string> methods;
  };

  void follow(std::string_view line);
  void complete();

  Reporter& reporter_;
  std::optional<Pending> pending_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_EARLY_CLASS_END_H_
