/*
 * Finds a line by moving a cursor (start_ and number_) from the line found last: back by searching
 * for the line feed before it, forward by searching for the next one.
 */
#include <nibwell/detail/command/source_lines.h>

namespace nibwell::detail {

std::string_view SourceLines::line(std::size_t number) {
  while (number_ > number && number_ > 1) {
    // Searching from start_ - 2 skips the feed that ends the previous line; below 2, the previous
    // line starts at 0.
    std::size_t feed = start_ < 2 ? std::string_view::npos : text_.rfind('\n', start_ - 2);
    start_ = feed == std::string_view::npos ? 0 : feed + 1;
    --number_;
  }
  while (number_ < number) {
    std::size_t feed = text_.find('\n', start_);
    if (feed == std::string_view::npos) return {};
    start_ = feed + 1;
    ++number_;
  }
  std::string_view line = text_.substr(start_, text_.find('\n', start_) - start_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace nibwell::detail
