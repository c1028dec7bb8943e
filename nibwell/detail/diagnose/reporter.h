// Where the readers of one header report what they notice. Not installed.
#ifndef NIBWELL_DETAIL_REPORTER_H_
#define NIBWELL_DETAIL_REPORTER_H_

#include <initializer_list>
#include <string>
#include <string_view>

#include <nibwell/nibwell_diagnostic.h>

namespace nibwell::detail {

// Hands the warnings about one header to a handler, as the readers find them. A reporter without
// a handler is off: the readers ask enabled() before they spend anything on a warning.
class Reporter {
 public:
  Reporter(std::string file, NibwellDiagnosticHandler handler)
      : file_(std::move(file)), handler_(std::move(handler)) {}

  bool enabled() const { return static_cast<bool>(handler_); }

  // Reports at byte `column` (from 0) of line `line` (from 1).
  void report(std::size_t line, std::size_t column, const char* name, std::string message);
  // Reports at the first `tag` of `text`, the line numbered `line` (column 0 without one).
  void reportAtTag(std::size_t line, std::string_view text, std::string_view tag, const char* name,
                   std::string message);

 private:
  std::string file_;
  NibwellDiagnosticHandler handler_;
};

// The message made of `parts`, allocated once: a header can have thousands of warnings.
std::string messageOf(std::initializer_list<std::string_view> parts);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_REPORTER_H_
