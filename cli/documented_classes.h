// The classes that the headers of a run document, known before any header is read.
#ifndef NIBWELL_CLI_DOCUMENTED_CLASSES_H_
#define NIBWELL_CLI_DOCUMENTED_CLASSES_H_

#include <set>
#include <string>
#include <vector>

#include "header_inputs.h"

// The names of the class comments of `headers` that are Python identifiers, the names the module
// SWIG builds gives them. Found by a quick look for each "@class" line right after a "/*!" line,
// before the headers are read: a class may be documented after a function that takes it, or in
// a later header, and yet be a type of that function's docstring.
std::set<std::string> documentedClassNames(const std::vector<HeaderInput>& headers);

#endif  // NIBWELL_CLI_DOCUMENTED_CLASSES_H_
