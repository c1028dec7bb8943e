// Rendering documentation as SWIG %feature("docstring") directives. Not installed.
#ifndef NIBWELL_DETAIL_SWIG_DIRECTIVES_H_
#define NIBWELL_DETAIL_SWIG_DIRECTIVES_H_

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/docstring_style.h>
#include <nibwell/documentation.h>

namespace nibwell::detail {

// A directive's target: the name qualified with its namespaces and class, as SWIG matches it.
struct Target {
  std::string_view namespaceName;
  std::string_view className;
  std::string_view name;
};

inline Target targetOf(const FunctionDoc& function) {
  return {function.namespaceName, function.className, function.name};
}

// Appends the directive line and the target name, no line feed.
void appendPrefix(std::string& out, const Target& target);

// Appends the docstring of a function as literal lines: its signature line and sections.
// Returns how many of the characters appended are the signature line's.
std::size_t appendFunctionLiterals(std::string& out, const FunctionDoc& function,
                                   DocStringStyle style = DocStringStyle::kDefault);

// The fragment of a parameter: its name line, then its description's lines and a separator line.
void appendParameterLiterals(std::string& out, const ParameterDoc& parameter);

// The single form: a complete directive for one function, `literals` those of
// appendFunctionLiterals, ending with ";".
void appendSingleForm(std::string& out, const Target& target, std::string_view literals);
void appendSingleForm(std::string& out, const FunctionDoc& function,
                      DocStringStyle style = DocStringStyle::kDefault);

// Part `version` of an overload directive: version 1 opens the directive, no version closes it.
void appendOverloadForm(std::string& out, const Target& target, std::string_view literals,
                        int version);
void appendOverloadForm(std::string& out, const FunctionDoc& function, int version);

// The literals of one version of an overload, as appendFunctionLiterals wrote them.
struct VersionLiterals {
  std::string_view literals;
  std::size_t signatureSize;
};

// The complete overload directive of the versions of one name, in order, ending with ";". The
// Sphinx style has the signature lines of every version first, then each version's sections
// after a one-line label and a blank line, two blank lines before each later label: napoleon ends
// a section only there.
void appendOverloadDirective(std::string& out, const Target& target,
                             const std::vector<VersionLiterals>& versions, DocStringStyle style);

// The directive of the functions of one name, from their literals in order: the single form for
// one, an overload directive for more.
void appendNameDirective(std::string& out, const Target& target,
                         const std::vector<VersionLiterals>& versions, DocStringStyle style);

// The directive of a class itself (without its methods'), when it has a name.
void appendClassDirective(std::string& out, const ClassDoc& record,
                          DocStringStyle style = DocStringStyle::kDefault);

// The directives of a list of functions, as appendNameDirectives makes them.
void appendFunctionDirectives(std::string& out, const std::vector<FunctionDoc>& functions,
                              DocStringStyle style = DocStringStyle::kDefault);

// The text of a class: its own directive, one directive per overloaded method name, then each
// other method's directive.
void appendClassText(std::string& out, const ClassDoc& record,
                     DocStringStyle style = DocStringStyle::kDefault);

// Calls visit(first, end) for every target of a list of `count` records (`targetOf(i)` is record
// i's), in the list order of the target's first record, with the indices of the target's records
// in list order: records of one name in one namespace. Records without a name are left out.
// Linear but for one sort of the indices.
template <typename TargetOf, typename Visit>
void forEachName(std::size_t count, TargetOf targetOf, Visit visit) {
  auto nameOf = [&](std::size_t i) {
    Target target = targetOf(i);
    return std::make_pair(target.namespaceName, target.name);
  };
  std::vector<std::size_t> byName(count);
  std::iota(byName.begin(), byName.end(), std::size_t(0));
  std::stable_sort(byName.begin(), byName.end(),
                   [&](std::size_t a, std::size_t b) { return nameOf(a) < nameOf(b); });
  // Where each name's run starts in byName, kept at the list index of its first record.
  const std::size_t kNoRun = count;
  std::vector<std::size_t> runStart(count, kNoRun);
  for (std::size_t at = 0; at < count; ++at) {
    if (at == 0 || nameOf(byName[at]) != nameOf(byName[at - 1])) runStart[byName[at]] = at;
  }
  for (std::size_t index = 0; index < count; ++index) {
    if (runStart[index] == kNoRun || nameOf(index).second.empty()) continue;
    std::size_t end = runStart[index] + 1;
    while (end < count && nameOf(byName[end]) == nameOf(index)) ++end;
    visit(&byName[runStart[index]], &byName[0] + end);
  }
}

// Appends to `out` the directive of every name of a list of `count` functions whose literals are
// rendered (`targetOf(i)` and `versionOf(i)`, a VersionLiterals, are function i's), calling
// directiveDone() after each: a name that occurs once in the single form; all records of a
// repeated name, in list order, as one overload directive where the name's first record stands
// (SWIG keeps only the last directive for a target). Records without a name are left out: SWIG
// would apply such a directive to every declaration.
template <typename TargetOf, typename VersionOf, typename DirectiveDone>
void appendNameDirectives(std::string& out, std::size_t count, TargetOf targetOf,
                          VersionOf versionOf, DocStringStyle style, DirectiveDone directiveDone) {
  std::vector<VersionLiterals> versions;
  forEachName(count, targetOf, [&](const std::size_t* first, const std::size_t* end) {
    versions.clear();
    for (const std::size_t* at = first; at != end; ++at) versions.push_back(versionOf(*at));
    appendNameDirective(out, targetOf(*first), versions, style);
    directiveDone();
  });
}

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_SWIG_DIRECTIVES_H_
