// Reading one class comment and its body into a ClassDoc. Not installed.
#ifndef NIBWELL_DETAIL_CLASS_READER_H_
#define NIBWELL_DETAIL_CLASS_READER_H_

#include <nibwell/detail/read/function_reader.h>
#include <nibwell/detail/read/line_source.h>
#include <nibwell/detail/read/read_context.h>
#include <nibwell/documentation.h>

namespace nibwell::detail {

// Reads the class whose comment's "/*!" line was read last, through the first line that holds
// "};", with a method record for every method comment on the way. Methods whose name occurs more
// than once are the overloaded ones. `openBraces`, when given, is set to the number of braces
// the body opened and did not close: a nested block's "};" can end it before the class's own.
ClassDoc readClass(LineSource& lines, ReadContext& context, CommentStart start,
                   int* openBraces = nullptr);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_CLASS_READER_H_
