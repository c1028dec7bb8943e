#include <nibwell/detail/diagnose/declaration_checks.h>

#include <algorithm>

namespace nibwell::detail {

namespace {

void reportAt(Reporter& reporter, const TagPosition& at, const char* name, std::string message) {
  reporter.report(at.lineNumber, at.column, name, std::move(message));
}

bool documents(const FunctionDoc& function, std::string_view name) {
  return std::any_of(function.parameters.begin(), function.parameters.end(),
                     [&](const ParameterDoc& parameter) { return parameter.name == name; });
}

// Reports each @param repeated in the comment; true when there was one.
bool checkRepeatedParams(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function) {
  bool repeated = false;
  const auto& parameters = function.parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    auto earlier = parameters.begin() + static_cast<std::ptrdiff_t>(i);
    if (std::none_of(parameters.begin(), earlier,
                     [&](const ParameterDoc& p) { return p.name == parameters[i].name; })) {
      continue;
    }
    repeated = true;
    reportAt(reporter, tags.params[i], "duplicate-param",
             messageOf({"parameter '", parameters[i].name,
                        "' is documented a second time: the docstring lists it twice"}));
  }
  return repeated;
}

// The position of the parameter named `name` in the declaration, or npos.
std::size_t positionIn(const Declaration& declaration, std::string_view name) {
  for (std::size_t i = 0; i < declaration.parameters.size(); ++i) {
    if (declaration.parameters[i].name == name) return i;
  }
  return std::string_view::npos;
}

// The documented parameters that the declaration also has must come in the declaration's order:
// reports the first that does not.
void checkOrder(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function,
                const Declaration& declaration) {
  std::size_t previous = 0;
  bool first = true;
  for (std::size_t i = 0; i < function.parameters.size(); ++i) {
    const std::string& name = function.parameters[i].name;
    std::size_t position = positionIn(declaration, name);
    if (position == std::string_view::npos) continue;
    if (first || position > previous) {
      previous = position;
      first = false;
      continue;
    }
    reportAt(reporter, tags.params[i], "param-mismatch",
             messageOf({"parameter '", name, "' is documented out of the declaration's order: '",
                        declaration.name, "' takes its parameters in another order"}));
    return;
  }
}

// Whether the comment documents exactly the declared parameters, in their order: the usual case,
// which needs no closer look.
bool documentsAsDeclared(const FunctionDoc& function, const Declaration& declaration) {
  if (function.parameters.size() != declaration.parameters.size()) return false;
  for (std::size_t i = 0; i < function.parameters.size(); ++i) {
    if (function.parameters[i].name != declaration.parameters[i].name) return false;
  }
  return true;
}

void checkParameters(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function,
                     const Declaration& declaration) {
  if (documentsAsDeclared(function, declaration)) return;
  for (std::size_t i = 0; i < function.parameters.size(); ++i) {
    const std::string& name = function.parameters[i].name;
    if (positionIn(declaration, name) != std::string_view::npos) continue;
    reportAt(reporter, tags.params[i], "param-mismatch",
             messageOf({"the declaration of '", declaration.name, "' has no parameter '", name,
                        "': the docstring documents a parameter that does not exist"}));
  }
  for (std::size_t i = 0; i < declaration.parameters.size(); ++i) {
    const DeclaredParameter& parameter = declaration.parameters[i];
    if (parameter.name.empty()) {
      reportAt(reporter, tags.function, "param-mismatch",
               messageOf({"parameter ", std::to_string(i + 1), " of the declaration of '",
                          declaration.name,
                          "' has no name: no @param can document it, and the "
                          "docstring and the stub call it '",
                          unnamedParameterName(function, i), "'"}));
      continue;
    }
    if (documents(function, parameter.name)) continue;
    reportAt(reporter, tags.function, "param-mismatch",
             messageOf({"parameter '", parameter.name, "' of the declaration of '",
                        declaration.name, "' has no @param: the docstring leaves it out"}));
  }
  if (!checkRepeatedParams(reporter, tags, function))
    checkOrder(reporter, tags, function, declaration);
}

void checkConst(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function,
                const Declaration& declaration) {
  if (function.isConst == declaration.isConst) return;
  reportAt(reporter, tags.constTag, "const-mismatch",
           function.isConst
               ? messageOf({"@const says '", function.name,
                            "' is const, but its declaration is not: the C++ signature is wrong"})
               : messageOf({"the declaration of '", function.name,
                            "' is const, but the comment has no @const: the C++ signature is "
                            "wrong"}));
}

}  // namespace

TagPosition positionOf(std::size_t lineNumber, std::string_view line, std::string_view tag) {
  std::size_t column = line.find(tag);
  return {lineNumber, column == std::string_view::npos ? 0 : column};
}

std::string unnamedParameterName(const FunctionDoc& function, std::size_t index) {
  const Declaration& declaration = *function.declaration;
  bool hasObject = !function.className.empty() && !declaration.isStatic &&
                   declaration.name != function.className;
  return "arg" + std::to_string(index + (hasObject ? 2 : 1));
}

void checkDeclaration(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function) {
  if (function.name.empty()) return;
  if (!function.declaration) {
    reportAt(reporter, tags.start, "missing-declaration",
             messageOf({"no function declaration follows the comment of '", function.name,
                        "': nothing checks its name and parameters, and SWIG attaches the "
                        "docstring by name alone"}));
    return;
  }
  const Declaration& declaration = *function.declaration;
  if (declaration.name != function.name) {
    reportAt(reporter, tags.function, "name-mismatch",
             messageOf({"@function{", function.name, "} is followed by the declaration of '",
                        declaration.name, "': SWIG attaches this docstring to '", function.name,
                        "', not to '", declaration.name, "'"}));
    // The comment documents another function: its parameters are not this declaration's.
    return;
  }
  checkParameters(reporter, tags, function, declaration);
  checkConst(reporter, tags, function, declaration);
}

}  // namespace nibwell::detail
