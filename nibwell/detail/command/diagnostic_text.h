// A warning as compilers print it: its line, the source line it points at with a caret under the
// place, a suggestion under that, then its notes. Not installed.
#ifndef NIBWELL_DETAIL_COMMAND_DIAGNOSTIC_TEXT_H_
#define NIBWELL_DETAIL_COMMAND_DIAGNOSTIC_TEXT_H_

#include <string>
#include <string_view>

#include <nibwell/detail/command/source_lines.h>
#include <nibwell/nibwell_diagnostic.h>

namespace nibwell::detail {

// Appends `diagnostic` to `text`, quoting its lines from `source`, with the colours of a
// compiler's diagnostics on a terminal when `colour` is set:
//
//   FILE:LINE:COLUMN: warning: MESSAGE [-WNAME]
//      LINE | the source line
//           |     ^~~~~
//           |     suggestion
//   FILE:LINE:COLUMN: note: MESSAGE
//   ...
//
// The first line is the same with or without the rest. The source line is shown as a terminal
// shows it safely: tabs as spaces to the next multiple of 8, a control character as <U+XXXX> and
// a byte outside UTF-8 as <XX>, so the caret stands under its place; a line longer than 256
// bytes is cut after the place, marked " ...".
void appendDiagnosticText(std::string& text, const NibwellDiagnostic& diagnostic,
                          SourceLines& source, bool colour);

// The column (from 1) in Unicode code points of byte column `column` (from 1) of `line`: what
// tools that count characters show. A byte outside UTF-8 counts as one.
int codePointColumn(std::string_view line, int column);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_COMMAND_DIAGNOSTIC_TEXT_H_
