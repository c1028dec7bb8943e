// Where the readers of one header report what they notice. Not installed.
#ifndef NIBWELL_DETAIL_REPORTER_H_
#define NIBWELL_DETAIL_REPORTER_H_

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/nibwell_diagnostic.h>

namespace nibwell::detail {

// A place in the header: the line (from 1), the byte column (from 0), and how many bytes of text
// it covers (0 for a point).
struct SourceSpan {
  std::size_t line = 0;
  std::size_t column = 0;
  std::size_t length = 0;
};

// The span of the first `text` in `line`, numbered `lineNumber`; the line's start, covering
// nothing, without one.
SourceSpan spanOf(std::size_t lineNumber, std::string_view line, std::string_view text);

// A note at `at`; `replacement`, when given, is the text a certain suggestion puts there.
NibwellDiagnosticNote noteAt(const SourceSpan& at, std::string message,
                             std::string replacement = {});

// Hands the warnings about one header to a handler, as the readers find them. A reporter without
// a handler is off: the readers ask enabled() before they spend anything on a warning.
class Reporter {
 public:
  Reporter(std::string file, NibwellDiagnosticHandler handler)
      : file_(std::move(file)), handler_(std::move(handler)) {}

  bool enabled() const { return static_cast<bool>(handler_); }

  void report(const SourceSpan& at, const char* name, std::string message,
              std::vector<NibwellDiagnosticNote> notes = {});
  // Reports at byte `column` (from 0) of line `line` (from 1).
  void report(std::size_t line, std::size_t column, const char* name, std::string message) {
    report(SourceSpan{line, column, 0}, name, std::move(message));
  }
  // Reports at the first `tag` of `text`, the line numbered `line` (column 0 without one).
  void reportAtTag(std::size_t line, std::string_view text, std::string_view tag, const char* name,
                   std::string message) {
    report(spanOf(line, text, tag), name, std::move(message));
  }

  // Some checks can only be made once a comment and the declaration after it are read, after the
  // warnings about its later lines: from hold() to release() the warnings are kept, and then
  // handed on in line order, so that whoever reads them reads them as the header goes.
  void hold() { holding_ = enabled(); }
  void release();

 private:
  std::string file_;
  NibwellDiagnosticHandler handler_;
  bool holding_ = false;
  std::vector<NibwellDiagnostic> held_;
};

// The message made of `parts`, allocated once: a header can have thousands of warnings.
std::string messageOf(std::initializer_list<std::string_view> parts);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_REPORTER_H_
