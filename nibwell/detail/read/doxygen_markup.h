// The inline markup of a Doxygen comment as reStructuredText. Not installed.
#ifndef NIBWELL_DETAIL_READ_DOXYGEN_MARKUP_H_
#define NIBWELL_DETAIL_READ_DOXYGEN_MARKUP_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nibwell::detail {

// A command that the markup does not know, where it stands in the line.
struct UnknownCommand {
  std::string name;  // as written: "@author"
  std::size_t column = 0;
};

// Appends one line of a comment's prose as reStructuredText: "\p x" and "\c x" as ``x``, "\a x",
// "\e x" and "\em x" as *x*, "\b x" as **x**, "\ref x" as ``x``, "\f$...\f$" as :math:`...`, the
// HTML tags <b>, <i>, <em>, <strong>, <tt>, <code>, <br> and <a> (its text kept), HTML entities
// as the characters they name, and Markdown's `code`. An unknown command keeps its name, without
// its "@" or "\", and the words after it, and is added to `unknown`.
void appendMarkedUp(std::string_view line, std::string& out, std::vector<UnknownCommand>& unknown);

// Where the command at `at` ("@" or "\" and a name) ends, or `at` where none starts there: a
// command starts after the line's start, white space or punctuation, so that "a@b.c" is no
// command.
std::size_t commandEnd(std::string_view line, std::size_t at);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_READ_DOXYGEN_MARKUP_H_
