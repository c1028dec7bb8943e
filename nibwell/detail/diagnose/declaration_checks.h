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

// A "@param" of a function comment: from its tag through the parameter's name, and whether a
// "@type" line follows it.
struct ParamTag {
  SourceSpan span;
  bool typeLineMissing = false;
};

// The places in a function comment, and in the declaration after it, that the checks name.
struct CommentTags {
  SourceSpan start;     // the "/*!"
  SourceSpan function;  // "@function", or its line
  SourceSpan constTag;  // "@const", else the "@function" position
  // The declared name on the line after the comment; line 0 where the comment has not ended.
  SourceSpan declaration;
  // Each "@param", in the order of function.parameters; storage the reader keeps from one
  // comment to the next, since a header has thousands of them.
  std::vector<ParamTag>& params;
};

// The name SWIG gives the parameter at `index` of the declaration read into `function`, which
// leaves it unnamed: "argN", N counting the declaration's parameters from 1, with the object a
// method is called on as the first.
std::string unnamedParameterName(const FunctionDoc& function, std::size_t index);

// Warns about each parameter of the comment that has no "@type" line, suggesting the type the
// declaration gives it.
void checkParameterTypes(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function);

// Compares the comment read into `function` with the declaration read after it: the name, the
// parameters, their order and const; a parameter documented twice; no declaration at all.
void checkDeclaration(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_DECLARATION_CHECKS_H_
