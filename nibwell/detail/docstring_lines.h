// Appending docstring literals to a buffer, shared by the element renderers. Not installed.
#ifndef NIBWELL_DETAIL_DOCSTRING_LINES_H_
#define NIBWELL_DETAIL_DOCSTRING_LINES_H_

#include <string>

// Appends indentSwigDocStringLine(text) to `out`.
void appendIndentedLines(std::string& out, const std::string& text);

#endif  // NIBWELL_DETAIL_DOCSTRING_LINES_H_
