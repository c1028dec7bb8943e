// The references of a See Also section as the Python names that Sphinx's napoleon links. Not
// installed.
#ifndef NIBWELL_DETAIL_RENDER_SEE_ALSO_H_
#define NIBWELL_DETAIL_RENDER_SEE_ALSO_H_

#include <string>
#include <string_view>

namespace nibwell::detail {

// Appends the references of `references`, a comma-separated list of C++ names ("Reader,
// Value::setComment()", "b2Shape::ComputeAABB."), as the Python names they stand for, joined by
// ", " ("Reader, Value.setComment"), and returns true. Returns false, `out` as it was, where some
// reference is no such name: text, an operator, a destructor.
bool appendPythonNames(std::string_view references, std::string& out);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_RENDER_SEE_ALSO_H_
