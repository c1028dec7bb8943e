// Reading one class comment and its body into a ClassDoc. Not installed.
#ifndef NIBWELL_DETAIL_CLASS_READER_H_
#define NIBWELL_DETAIL_CLASS_READER_H_

#include <nibwell/detail/read/function_reader.h>
#include <nibwell/detail/read/line_source.h>
#include <nibwell/detail/read/read_context.h>
#include <nibwell/documentation.h>

#include <vector>

namespace nibwell::detail {

// Reads the class whose comment's "/*!" line was read last, through the line that holds the "};"
// of the class's own closing brace (the first "};" where the comment is followed by no brace),
// with a method record for every method comment on the way. Methods whose name occurs more than
// once are the overloaded ones. A documented class nested in the body is a record of its own,
// named "Outer::Inner", appended to `nested` (when given) with those nested in it, in header order.
// `openBraces`, when given, is set to the number of braces the body opened and did not close.
ClassDoc readClass(LineSource& lines, ReadContext& context, CommentStart start,
                   int* openBraces = nullptr, std::vector<ClassDoc>* nested = nullptr);

// Puts the methods read into `record`: those whose name occurs more than once are overloads;
// both lists keep reading order.
void separateOverloads(std::vector<FunctionDoc> read, ClassDoc& record);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_CLASS_READER_H_
