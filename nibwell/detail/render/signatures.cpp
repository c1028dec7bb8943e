/*
 * Builds the C++ and Python signature lines of a function record from its fields. appendSignature
 * writes the C++ form and stops after the return type while the record is incomplete.
 * appendPySignature leaves out result parameters, can add defaults chosen by shownDefaults, and
 * ends with pyReturnType. Both trim only what they appended, so text already in the buffer stays
 * as it is. resultType folds the return value and the result parameters into one type, with each
 * distinct type named once.
 */
#include <nibwell/detail/render/signatures.h>

#include <algorithm>
#include <optional>
#include <vector>

#include <nibwell/detail/render/python_default.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// Trims the white space at both ends of what was appended to `text` from `start` on.
void trimAppended(std::string& text, std::size_t start) {
  std::string_view appended = std::string_view(text).substr(start);
  std::string_view kept = trimmed(appended);
  // `kept` points into `appended`, so the pointer difference counts the leading blanks. The tail
  // is erased first, which keeps `from` valid. Example: start 4 and appended "  int f() " give
  // from 6; erase(13) drops the trailing blank, then erase(4, 2) drops the leading ones.
  std::size_t from = start + static_cast<std::size_t>(kept.data() - appended.data());
  text.erase(from + kept.size());
  text.erase(start, from - start);
}

// The Python spelling of the parameter's declared default; none where it has none or no plain one.
std::optional<std::string> shownDefault(const FunctionDoc& function,
                                        const ParameterDoc& parameter) {
  if (!function.declaration) return std::nullopt;
  for (const DeclaredParameter& declared : function.declaration->parameters) {
    // The first declared parameter with a matching name decides. An empty default shows nothing.
    if (declared.name != parameter.name) continue;
    if (declared.defaultValue.empty()) return std::nullopt;
    return pythonDefault(declared.defaultValue);
  }
  return std::nullopt;
}

// The defaults the signature shows, one per parameter, none for a result: only those of the last
// arguments, up to the first from the end without one.
std::vector<std::optional<std::string>> shownDefaults(const FunctionDoc& function) {
  std::vector<std::optional<std::string>> defaults(function.parameters.size());
  // Walks back from the last parameter and stops at the first argument without a plain default.
  // For (a=1, b, c=2) only c shows its default. Result parameters are skipped and do not end the
  // run.
  for (std::size_t index = defaults.size(); index-- > 0;) {
    const ParameterDoc& parameter = function.parameters[index];
    if (parameter.isResult) continue;
    defaults[index] = shownDefault(function, parameter);
    if (!defaults[index]) break;
  }
  return defaults;
}

bool isVoid(const std::string& type) { return type.empty() || trimmed(type) == "void"; }

std::string docStringType(const std::string& pyType, const std::string& type) {
  return pyType.empty() ? type : pyType;
}

}  // namespace

void appendSignature(std::string& text, const FunctionDoc& function) {
  if (function.stage == FunctionDoc::Stage::kNone) return;
  std::size_t start = text.size();
  text.append(function.type).append(" ");
  // An incomplete stage returns before trimming, so the blank after the type stays.
  if (function.stage != FunctionDoc::Stage::kComplete) return;
  if (!function.className.empty()) text.append(function.className).append("::");
  text.append(function.name).append("(");
  for (const ParameterDoc& parameter : function.parameters) {
    if (&parameter != &function.parameters.front()) text += ", ";
    text.append(parameter.type).append(" ").append(parameter.name);
  }
  text += ')';
  if (function.isConst) text += " const";
  trimAppended(text, start);
}

void appendPySignature(std::string& text, const FunctionDoc& function, bool withDefaults) {
  if (function.stage != FunctionDoc::Stage::kComplete) return;
  std::size_t start = text.size();
  text.append(function.name).append("(");
  std::vector<std::optional<std::string>> defaults;
  if (withDefaults) defaults = shownDefaults(function);
  bool first = true;
  for (std::size_t index = 0; index < function.parameters.size(); ++index) {
    const ParameterDoc& parameter = function.parameters[index];
    if (parameter.isResult) continue;
    if (!first) text += ", ";
    first = false;
    text.append(parameter.name);
    if (withDefaults && defaults[index]) text.append("=").append(*defaults[index]);
  }
  text += ')';
  if (hasResultParameters(function) || !function.type.empty()) {
    text.append("->").append(pyReturnType(function));
  }
  trimAppended(text, start);
}

bool hasResultParameters(const FunctionDoc& function) {
  return std::any_of(function.parameters.begin(), function.parameters.end(),
                     [](const ParameterDoc& parameter) { return parameter.isResult; });
}

std::string resultType(const FunctionDoc& function, const PyTypeOf& typeOf) {
  std::vector<std::string> types;
  if (!isVoid(function.type)) types.push_back(typeOf(function.pyType, function.type));
  for (const ParameterDoc& parameter : function.parameters) {
    if (parameter.isResult) types.push_back(typeOf(parameter.pyType, parameter.type));
  }
  // A void function with one result returns that type alone. int f(double* out) gives "list[int |
  // double]".
  if (types.size() == 1 && isVoid(function.type)) return types.front();
  std::string items;
  for (auto type = types.cbegin(); type != types.cend(); ++type) {
    // Keeps only the first occurrence of each type: a void function with two double results gives
    // "list[double]".
    if (std::find(types.cbegin(), type, *type) != type) continue;
    if (!items.empty()) items += " | ";
    items += *type;
  }
  return "list[" + items + "]";
}

std::string pyReturnType(const FunctionDoc& function) {
  if (hasResultParameters(function)) return resultType(function, docStringType);
  return docStringType(function.pyType, function.type);
}

}  // namespace nibwell::detail
