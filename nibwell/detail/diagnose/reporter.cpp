#include <nibwell/detail/diagnose/reporter.h>

namespace nibwell::detail {

void Reporter::report(std::size_t line, std::size_t column, const char* name, std::string message) {
  NibwellDiagnostic diagnostic;
  diagnostic.file = file_;
  diagnostic.line = static_cast<int>(line);
  diagnostic.column = static_cast<int>(column) + 1;
  diagnostic.name = name;
  diagnostic.message = std::move(message);
  handler_(std::move(diagnostic));
}

void Reporter::reportAtTag(std::size_t line, std::string_view text, std::string_view tag,
                           const char* name, std::string message) {
  std::size_t column = text.find(tag);
  report(line, column == std::string_view::npos ? 0 : column, name, std::move(message));
}

std::string messageOf(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string message;
  message.reserve(size);
  for (std::string_view part : parts) message += part;
  return message;
}

}  // namespace nibwell::detail
