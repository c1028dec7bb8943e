// The parameters that come back in the Python result rather than being passed: those that SWIG's
// OUTPUT typemaps of the interface apply to. The command cannot read the typemaps, so its options
// name them. Not installed.
#ifndef NIBWELL_DETAIL_RESULT_PARAMETERS_H_
#define NIBWELL_DETAIL_RESULT_PARAMETERS_H_

#include <map>
#include <string>
#include <vector>

#include <nibwell/documentation.h>

namespace nibwell::detail {

struct ResultParameters {
  // C++ types, as "%apply double& OUTPUT" names them; blanks around "&" and "*" do not count.
  std::vector<std::string> types;
  // Whether the parameters written "@param[out]" are results.
  bool outParameters = false;

  bool any() const { return outParameters || !types.empty(); }
};

// Marks the parameters of the function that are results: one of `types`, in its comment's
// "@type" or in its declaration, or written "@param[out]" with `outParameters`. A result without
// a Python type gets the parameter table's entry for the type it points to ("double" for
// "double&"), the value SWIG hands back.
void markResultParameters(FunctionDoc& function, const ResultParameters& results,
                          const std::map<std::string, std::string>& parameterTypes);
// The same for every method of the class.
void markResultParameters(ClassDoc& record, const ResultParameters& results,
                          const std::map<std::string, std::string>& parameterTypes);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_RESULT_PARAMETERS_H_
