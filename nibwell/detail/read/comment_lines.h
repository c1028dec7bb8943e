// What the readers ask of one line of a header: which tags it holds, where its comment ends, its
// text without decoration, tag words and white space, and the brace arguments of its tags. Plain
// functions of the line, which they never change. Not installed.
#ifndef NIBWELL_DETAIL_COMMENT_LINES_H_
#define NIBWELL_DETAIL_COMMENT_LINES_H_

#include <string>
#include <string_view>

#include <nibwell/detail/read/tag_words.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

// The tags of `line`, found in one pass over its "@"s: the readers test a line for many tags.
unsigned tagsOf(std::string_view line);

// Whether the line holds "/*!", which opens a documentation comment.
bool opensComment(std::string_view line);

// Whether the line holds "*/", which closes a comment.
bool closesComment(std::string_view line);

// The part of the line before its first "*/" (the whole line without one).
std::string_view beforeCommentEnd(std::string_view line);

// Which "* " of a line is the comment's decoration: the first one anywhere (the toolkit's
// cleanDocStringLine keeps that rule for its callers), or only one that opens the line after
// blanks, so that the readers keep a "* " of the text ("width * height").
enum class Decoration { kFirstStar, kLeadingStar };

// Where the decoration "* " of the line starts under `rule`, or npos.
std::size_t decorationAt(std::string_view line, Decoration rule);

// Sets `out` to the line without its decoration "* " and then its first "@param", "@brief",
// "@return" and "@note", each looked for in what the removals before it left. A line that closes
// a comment is copied unchanged. Nothing is trimmed.
void cleanLine(std::string_view line, std::string& out, Decoration rule = Decoration::kLeadingStar);

// The brace argument of `tag` (kArgumentTag<kTypeTag>, "@type{"): from after the tag to the first
// "}" after it, or to the end of the line. False when the line does not hold the tag.
bool tagArgument(std::string_view line, std::string_view tag, std::string_view& argument);

// A brace argument taken out of a line: the argument, untrimmed, and what the line becomes, the
// trimmed text before the tag, one blank and the trimmed text after the closing brace.
struct TakenArgument {
  std::string argument;
  std::string rest;
};

// Takes the brace argument that opens at `open` out of the line, whose tag starts at `tagStart`.
TakenArgument takeArgument(std::string_view line, std::size_t tagStart, std::size_t open);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_COMMENT_LINES_H_
