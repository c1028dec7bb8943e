// Which known word a mistyped one was meant to be. Not installed.
#ifndef NIBWELL_DETAIL_TEXT_SPELLING_H_
#define NIBWELL_DETAIL_TEXT_SPELLING_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace nibwell::detail {

// The edits (insertions, deletions, substitutions, swaps of two neighbours) that turn `a` into
// `b`.
std::size_t editDistance(std::string_view a, std::string_view b);

// The candidate `word` is surely a misspelling of: the nearest by edit distance (the first of
// equals), when it is within a third of the longer word, as compilers judge it; empty when none
// is, or when the word is a single character, where any guess is a guess.
std::string_view nearestSpelling(std::string_view word,
                                 const std::vector<std::string_view>& candidates);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_TEXT_SPELLING_H_
