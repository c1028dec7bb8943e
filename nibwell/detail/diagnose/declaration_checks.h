// The warnings about a function comment that disagrees with the declaration after it. Not
// installed.
#ifndef NIBWELL_DETAIL_DECLARATION_CHECKS_H_
#define NIBWELL_DETAIL_DECLARATION_CHECKS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/diagnose/reporter.h>
#include <nibwell/documentation.h>

namespace nibwell::detail {

// Where a tag stands in the comment: the warnings point there after the comment has gone by.
struct TagPosition {
  std::size_t lineNumber = 0;
  std::size_t column = 0;
};

// The positions of the tags of one function comment that the checks name.
struct CommentTags {
  TagPosition start;     // the "/*!"
  TagPosition function;  // "@function", or its line
  TagPosition constTag;  // "@const", else the "@function" position
  // Each "@param", in the order of function.parameters; storage the reader keeps from one
  // comment to the next, since a header has thousands of them.
  std::vector<TagPosition>& params;
};

// The position of `tag` in `line`, numbered `lineNumber` (column 0 without one).
TagPosition positionOf(std::size_t lineNumber, std::string_view line, std::string_view tag);

// The name SWIG gives the parameter at `index` of the declaration read into `function`, which
// leaves it unnamed: "argN", N counting the declaration's parameters from 1, with the object a
// method is called on as the first.
std::string unnamedParameterName(const FunctionDoc& function, std::size_t index);

// Compares the comment read into `function` with the declaration read after it: the name, the
// parameters, their order and const; a parameter documented twice; no declaration at all.
void checkDeclaration(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_DECLARATION_CHECKS_H_
