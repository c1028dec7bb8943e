// The classes that the headers of a run document, and the types that their comments name, known
// before any header is read. Not installed.
#ifndef NIBWELL_DETAIL_DOCUMENTED_CLASSES_H_
#define NIBWELL_DETAIL_DOCUMENTED_CLASSES_H_

#include <set>
#include <string>
#include <vector>

#include <nibwell/detail/command/header_inputs.h>

namespace nibwell::detail {

struct DocumentedClasses {
  // The names of the class comments that are Python identifiers, the names the module SWIG
  // builds gives them.
  std::set<std::string> names;
  // The argument of every "@type{" of the headers, as the readers will look it up; a few more
  // do no harm.
  std::set<std::string, std::less<>> usedTypes;
};

// Takes a quick look at every line of `headers` for each "@class" line right after a "/*!" line
// and each "@type{", before the headers are read: a class may be documented after a function
// that takes it, or in a later header, and yet be a type of that function's docstring.
DocumentedClasses documentedClasses(const std::vector<HeaderInput>& headers);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_DOCUMENTED_CLASSES_H_
