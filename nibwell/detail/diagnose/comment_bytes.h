// The warning about a comment whose text holds bytes that no output can hold as they are. Not
// installed.
#ifndef NIBWELL_DETAIL_COMMENT_BYTES_H_
#define NIBWELL_DETAIL_COMMENT_BYTES_H_

#include <string_view>

#include <nibwell/detail/diagnose/reporter.h>
#include <nibwell/detail/read/function_reader.h>

namespace nibwell::detail {

// Warns once, at the first NUL or byte outside UTF-8 of the comment that `start` opens, when it
// holds one: the writers show each such byte as "\xHH". `lines` are the comment's lines, from the
// start of its "/*!" line through the line that closes it (or the header's last); the code before
// its "/*!" and after its "*/" is not its text.
void checkCommentBytes(Reporter& reporter, const CommentStart& start, std::string_view lines);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_COMMENT_BYTES_H_
