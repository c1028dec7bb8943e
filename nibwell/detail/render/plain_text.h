// The plain text of the reStructuredText that a Doxygen comment's markup is read into, for the
// default style, which shows no markup. Not installed.
#ifndef NIBWELL_DETAIL_RENDER_PLAIN_TEXT_H_
#define NIBWELL_DETAIL_RENDER_PLAIN_TEXT_H_

#include <string>
#include <string_view>

namespace nibwell::detail {

// `text` without its inline markup (``code``, **bold**, *emphasis*, :math:`x`), without the
// backslash of an escaped mark ("\*", "\_") and without the "::" line that opens a literal block;
// the block itself is kept as it is. `text` itself where it holds no markup, else `scratch`,
// which is set to it.
std::string_view plainTextOf(std::string_view text, std::string& scratch);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_RENDER_PLAIN_TEXT_H_
