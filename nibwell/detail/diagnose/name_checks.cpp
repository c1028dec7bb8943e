/*
 * Reports the name of a function or class record: "missing-name" when it is empty, else
 * "invalid-target" when isDocumentableName rejects it, each at the first `tag` on the line.
 */
#include <nibwell/detail/diagnose/name_checks.h>

#include <nibwell/detail/text/names.h>

namespace nibwell::detail {

void checkTargetName(Reporter& reporter, std::size_t lineNumber, std::string_view line,
                     std::string_view tag, const std::string& name, const char* what) {
  // An empty name is reported only as missing and is never also checked as a target.
  if (name.empty()) {
    reporter.reportAtTag(
        lineNumber, line, tag, "missing-name",
        messageOf({what, " comment without a name: no docstring is written for it"}));
  } else if (!isDocumentableName(name)) {
    reporter.reportAtTag(lineNumber, line, tag, "invalid-target",
                         messageOf({"'", name, "' is not a name SWIG can document: write the ",
                                    what, " name alone; no docstring is written for it"}));
  }
}

}  // namespace nibwell::detail
