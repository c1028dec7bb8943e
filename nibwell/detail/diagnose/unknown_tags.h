// What to tell the author of a comment line that opens with a word no tag table knows. Not
// installed.
#ifndef NIBWELL_DETAIL_DIAGNOSE_UNKNOWN_TAGS_H_
#define NIBWELL_DETAIL_DIAGNOSE_UNKNOWN_TAGS_H_

#include <string_view>
#include <vector>

#include <nibwell/detail/diagnose/reporter.h>

namespace nibwell::detail {

// The note about `text`, the text of a dropped line that starts at `at`, when it opens with
// "@" and a word: the tag it surely misspells, with the tag as the suggestion, or else that it
// is no tag, naming the tags. None for a line that opens otherwise.
std::vector<NibwellDiagnosticNote> unknownTagNotes(const SourceSpan& at, std::string_view text);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_DIAGNOSE_UNKNOWN_TAGS_H_
