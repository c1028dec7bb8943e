/*
 * Marks which documented parameters SWIG hands back in the Python result. Each configured type is
 * reduced to a key by typeKey. A parameter matches when its @type or its declared type has the
 * same key, or when it is written @param[out] and out parameters count. A matched parameter that
 * has no Python type yet takes the parameter table's entry for its type with one trailing & or *
 * dropped. The class form does the same for both the plain and the overloaded method lists.
 */
#include <nibwell/detail/command/result_parameters.h>

#include <algorithm>

#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// The type without the blanks that do not separate two words: "double &" is "double&".
std::string typeKey(std::string_view type) {
  // Trimming first keeps outer blanks from becoming a space. Inside, a run of blanks is kept as
  // one space only between two identifier characters, so "unsigned   long" becomes "unsigned long"
  // and "double &" becomes "double&".
  type = trimmed(type);
  std::string key;
  for (std::size_t at = 0; at < type.size(); ++at) {
    if (!isWhiteSpace(type[at])) {
      key += type[at];
      continue;
    }
    std::size_t next = at;
    while (next < type.size() && isWhiteSpace(type[next])) ++next;
    if (!key.empty() && isPythonIdentifierCharacter(key.back()) &&
        isPythonIdentifierCharacter(type[next])) {
      key += ' ';
    }
    // This points at the last blank of the run, so the loop's ++at lands on the character after
    // it.
    at = next - 1;
  }
  return key;
}

// The declared type of the parameter of that name; empty where the declaration has none.
std::string declaredType(const FunctionDoc& function, const std::string& name) {
  if (!function.declaration) return {};
  for (const DeclaredParameter& parameter : function.declaration->parameters) {
    if (parameter.name == name) return parameter.type;
  }
  return {};
}

bool isResult(const FunctionDoc& function, const ParameterDoc& parameter,
              const std::vector<std::string>& keys, bool outParameters) {
  if (outParameters && parameter.isOut) return true;
  auto named = [&](const std::string& type) {
    return !type.empty() && std::find(keys.begin(), keys.end(), typeKey(type)) != keys.end();
  };
  // The comment's @type is tried before the declaration's type; either one matching is enough.
  return named(parameter.type) || named(declaredType(function, parameter.name));
}

// "double" for "double&", "double *" or "double".
std::string pointedToType(const std::string& type) {
  std::string_view value = trimmedRight(type);
  // Only one & or * is removed: "double**" gives "double*".
  if (!value.empty() && (value.back() == '&' || value.back() == '*')) value.remove_suffix(1);
  return std::string(trimmedRight(value));
}

}  // namespace

void markResultParameters(FunctionDoc& function, const ResultParameters& results,
                          const std::map<std::string, std::string>& parameterTypes) {
  std::vector<std::string> keys;
  for (const std::string& type : results.types) keys.push_back(typeKey(type));
  for (ParameterDoc& parameter : function.parameters) {
    if (!isResult(function, parameter, keys, results.outParameters)) continue;
    parameter.isResult = true;
    // A Python type already set is kept. The lookup uses the exact text that is left, so "const
    // double &" looks up "const double".
    if (!parameter.pyType.empty()) continue;
    auto entry = parameterTypes.find(pointedToType(parameter.type));
    if (entry != parameterTypes.end()) parameter.pyType = entry->second;
  }
}

void markResultParameters(ClassDoc& record, const ResultParameters& results,
                          const std::map<std::string, std::string>& parameterTypes) {
  for (auto* methods : {&record.methods, &record.overloadedMethods}) {
    for (FunctionDoc& method : *methods) markResultParameters(method, results, parameterTypes);
  }
}

}  // namespace nibwell::detail
