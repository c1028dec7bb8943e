// The classes that the headers of a run document, and the types that their comments name, known
// before any header is read. Not installed.
#ifndef NIBWELL_DETAIL_DOCUMENTED_CLASSES_H_
#define NIBWELL_DETAIL_DOCUMENTED_CLASSES_H_

#include <set>
#include <string>
#include <vector>

#include <nibwell/comment_dialect.h>
#include <nibwell/detail/command/header_inputs.h>

namespace nibwell::detail {

struct DocumentedClasses {
  // The names of the class comments that are Python identifiers, the names the module SWIG
  // builds gives them.
  std::set<std::string> names;
  // The argument of every "@type{" of the headers, as the readers will look it up; a few more
  // do no harm.
  std::set<std::string, std::less<>> usedTypes;
  // The classes that Doxygen comments document, by the names their heads give them. Their types
  // come from the declarations, in any of the forms a class is taken in.
  std::set<std::string, std::less<>> declaredNames;
};

// Takes a quick look at every line of `headers` for each "@class" line right after a "/*!" line
// and each "@type{", and in the Doxygen dialect for each class head after a Doxygen comment,
// before the headers are read: a class may be documented after a function that takes it, or in a
// later header, and yet be a type of that function's docstring.
DocumentedClasses documentedClasses(const std::vector<HeaderInput>& headers,
                                    nibwell::CommentDialect dialect);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_DOCUMENTED_CLASSES_H_
