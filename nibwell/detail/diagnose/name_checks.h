// The warnings about the name of a record that SWIG cannot take as a target. Not installed.
#ifndef NIBWELL_DETAIL_DIAGNOSE_NAME_CHECKS_H_
#define NIBWELL_DETAIL_DIAGNOSE_NAME_CHECKS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include <nibwell/detail/diagnose/reporter.h>

namespace nibwell::detail {

// Reports "missing-name" or "invalid-target" at `tag` of `line`, numbered `lineNumber`, for the
// name of a record; `what` is "function" or "class".
void checkTargetName(Reporter& reporter, std::size_t lineNumber, std::string_view line,
                     std::string_view tag, const std::string& name, const char* what);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_DIAGNOSE_NAME_CHECKS_H_
