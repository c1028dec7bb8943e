/*
 * Compares a function comment with the declaration read after it and reports each disagreement
 * through the Reporter, most with a note at the declared name. checkDeclaration is the entry
 * point. It reports a missing declaration or a different name, and otherwise runs checkParameters
 * and then checkConst. checkParameters skips all closer checks when the documented names equal the
 * declared ones in order. Otherwise it reports unknown @params, unnamed or undocumented declared
 * parameters, repeats, and then order, but order only when nothing repeats. Every index into
 * tags.params is also an index into function.parameters, so the two must have the same length and
 * order. checkParameterTypes runs apart from these and reports @params that lack a @type line.
 */
#include <nibwell/detail/diagnose/declaration_checks.h>

#include <algorithm>

#include <nibwell/detail/text/spelling.h>

namespace nibwell::detail {

namespace {

using Notes = std::vector<NibwellDiagnosticNote>;

// The note that points at the declaration a warning compares the comment with.
Notes declaredHere(const CommentTags& tags, const Declaration& declaration) {
  // One note in a vector, so that it can be passed as a report's notes; unknownParameterNotes
  // takes its only element with front().
  return {noteAt(tags.declaration, messageOf({"'", declaration.name, "' is declared here"}))};
}

// Compares only documented names, so a name documented twice still counts once here.
bool documents(const FunctionDoc& function, std::string_view name) {
  return std::any_of(function.parameters.begin(), function.parameters.end(),
                     [&](const ParameterDoc& parameter) { return parameter.name == name; });
}

// The span of the parameter's name, at the end of its "@param" span.
SourceSpan nameSpan(const ParamTag& param, const std::string& name) {
  // Assumes the @param span ends with the name. For example, "@param count" at column 4 has length
  // 12; with the 5-byte name "count" the result is column 11, length 5.
  SourceSpan span = param.span;
  // A span shorter than the name would make the subtraction wrap, so the whole span is kept
  // instead.
  if (span.length < name.size()) return span;
  span.column += span.length - name.size();
  span.length = name.size();
  return span;
}

// Reports each @param repeated in the comment; true when there was one.
bool checkRepeatedParams(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function) {
  bool repeated = false;
  const auto& parameters = function.parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    auto earlier = parameters.begin() + static_cast<std::ptrdiff_t>(i);
    // The search covers only the entries before i, so the first occurrence of a name is never
    // reported and each later one is. For names a, b, a, a the entries at 2 and 3 are reported,
    // both noting entry 0.
    auto first = std::find_if(parameters.begin(), earlier,
                              [&](const ParameterDoc& p) { return p.name == parameters[i].name; });
    if (first == earlier) continue;
    repeated = true;
    // The distance from begin() is the first occurrence's index, which is also its index in
    // tags.params.
    const ParamTag& firstTag = tags.params[static_cast<std::size_t>(first - parameters.begin())];
    reporter.report(tags.params[i].span, "duplicate-param",
                    messageOf({"parameter '", parameters[i].name,
                               "' is documented a second time: the docstring lists it twice"}),
                    {noteAt(firstTag.span, "it is first documented here")});
  }
  return repeated;
}

// The position of the parameter named `name` in the declaration, or npos.
std::size_t positionIn(const Declaration& declaration, std::string_view name) {
  for (std::size_t i = 0; i < declaration.parameters.size(); ++i) {
    if (declaration.parameters[i].name == name) return i;
  }
  // npos is the size_t maximum, which no real position can equal, so callers use it as "not
  // declared".
  return std::string_view::npos;
}

// The documented parameters that the declaration also has must come in the declaration's order:
// reports the first that does not.
void checkOrder(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function,
                const Declaration& declaration) {
  // A flag marks the first declared name because position 0 is a real position and cannot serve as
  // the starting value.
  std::size_t previous = 0;
  bool first = true;
  for (std::size_t i = 0; i < function.parameters.size(); ++i) {
    const std::string& name = function.parameters[i].name;
    std::size_t position = positionIn(declaration, name);
    // Names the declaration lacks are skipped here, because checkParameters has already reported
    // them.
    if (position == std::string_view::npos) continue;
    // The comparison is strict, so a repeated name would count as out of order; checkParameters
    // calls this only when nothing repeats. For declared (a, b, c) documented as c, a, c is at 2
    // and a is at 0, so a's @param is reported.
    if (first || position > previous) {
      previous = position;
      first = false;
      continue;
    }
    reporter.report(
        tags.params[i].span, "param-mismatch",
        messageOf({"parameter '", name, "' is documented out of the declaration's order: '",
                   declaration.name, "' takes its parameters in another order"}),
        declaredHere(tags, declaration));
    // Only the first break in order is reported, because each later name could be out of place
    // merely because of it.
    return;
  }
}

// Whether the comment documents exactly the declared parameters, in their order: the usual case,
// which needs no closer look.
bool documentsAsDeclared(const FunctionDoc& function, const Declaration& declaration) {
  // Any difference in count means the closer checks are needed.
  if (function.parameters.size() != declaration.parameters.size()) return false;
  for (std::size_t i = 0; i < function.parameters.size(); ++i) {
    if (function.parameters[i].name != declaration.parameters[i].name) return false;
  }
  return true;
}

// The notes of a @param the declaration does not have: the declared parameter no @param
// documents that its name is surely a misspelling of, and the declaration.
Notes unknownParameterNotes(const CommentTags& tags, const ParamTag& param, const std::string& name,
                            const FunctionDoc& function, const Declaration& declaration) {
  // Only declared names that are non-empty and that no @param documents are offered as spelling
  // candidates, so the note never suggests a name that is already documented.
  std::vector<std::string_view> undocumented;
  for (const DeclaredParameter& parameter : declaration.parameters) {
    if (!parameter.name.empty() && !documents(function, parameter.name))
      undocumented.push_back(parameter.name);
  }
  Notes notes;
  // An empty result means no candidate is close enough, and then only the declaration note is
  // given.
  std::string_view meant = nearestSpelling(name, undocumented);
  if (!meant.empty()) {
    // The suggestion covers just the misspelled name inside the @param span and carries the
    // declared name as its replacement text.
    notes.push_back(noteAt(nameSpan(param, name), messageOf({"did you mean '", meant, "'?"}),
                           std::string(meant)));
  }
  notes.push_back(declaredHere(tags, declaration).front());
  return notes;
}

void checkParameters(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function,
                     const Declaration& declaration) {
  // Fast path: the common case of a comment that matches its declaration adds no warnings.
  if (documentsAsDeclared(function, declaration)) return;
  for (std::size_t i = 0; i < function.parameters.size(); ++i) {
    const std::string& name = function.parameters[i].name;
    // Only documented names that the declaration lacks are reported in this loop.
    if (positionIn(declaration, name) != std::string_view::npos) continue;
    reporter.report(tags.params[i].span, "param-mismatch",
                    messageOf({"the declaration of '", declaration.name, "' has no parameter '",
                               name, "': the docstring documents a parameter that does not exist"}),
                    unknownParameterNotes(tags, tags.params[i], name, function, declaration));
  }
  for (std::size_t i = 0; i < declaration.parameters.size(); ++i) {
    const DeclaredParameter& parameter = declaration.parameters[i];
    // An unnamed declared parameter cannot be matched by any @param. It is reported at @function,
    // and the message uses the "argN" name that unnamedParameterName gives it.
    if (parameter.name.empty()) {
      // These warnings point at @function because no @param exists to point at.
      reporter.report(tags.function, "param-mismatch",
                      messageOf({"parameter ", std::to_string(i + 1), " of the declaration of '",
                                 declaration.name,
                                 "' has no name: no @param can document it, and the "
                                 "docstring and the stub call it '",
                                 unnamedParameterName(function, i), "'"}),
                      declaredHere(tags, declaration));
      continue;
    }
    // A declared name that some @param documents needs no warning; the rest are reported as left
    // out.
    if (documents(function, parameter.name)) continue;
    reporter.report(tags.function, "param-mismatch",
                    messageOf({"parameter '", parameter.name, "' of the declaration of '",
                               declaration.name, "' has no @param: the docstring leaves it out"}),
                    declaredHere(tags, declaration));
  }
  // Order is checked only when nothing repeats, because a repeated name would also look out of
  // order and give a second warning for the same mistake.
  if (!checkRepeatedParams(reporter, tags, function))
    checkOrder(reporter, tags, function, declaration);
}

void checkConst(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function,
                const Declaration& declaration) {
  // The warning appears only when the two sides differ, and the message depends on which side says
  // const.
  if (function.isConst == declaration.isConst) return;
  reporter.report(
      tags.constTag, "const-mismatch",
      function.isConst
          ? messageOf({"@const says '", function.name,
                       "' is const, but its declaration is not: the C++ signature is wrong"})
          : messageOf({"the declaration of '", function.name,
                       "' is const, but the comment has no @const: the C++ signature is "
                       "wrong"}),
      declaredHere(tags, declaration));
}

// The declared parameter `name` of the function the comment documents, or null.
const DeclaredParameter* declaredParameter(const FunctionDoc& function, std::string_view name) {
  // A declaration with a different name belongs to another function, so its parameter types are
  // not offered.
  if (!function.declaration || function.declaration->name != function.name) return nullptr;
  const std::vector<DeclaredParameter>& declared = function.declaration->parameters;
  auto match = std::find_if(declared.begin(), declared.end(),
                            [&](const DeclaredParameter& d) { return d.name == name; });
  // A declared parameter with an empty type gives no note, so no note suggests an empty @type{}.
  return match == declared.end() || match->type.empty() ? nullptr : &*match;
}

}  // namespace

// Reads function.parameters at each index of tags.params, so both must have the same length.
void checkParameterTypes(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function) {
  for (std::size_t i = 0; i < tags.params.size(); ++i) {
    if (!tags.params[i].typeLineMissing) continue;
    const std::string& name = function.parameters[i].name;
    Notes notes;
    // The note with the declared type is added only when declaredParameter finds one; the warning
    // is reported either way.
    if (const DeclaredParameter* declared = declaredParameter(function, name)) {
      notes.push_back(noteAt(
          tags.declaration,
          messageOf({"the declaration gives '", name, "' the type '", declared->type,
                     "': write @type{", declared->type, "} on the line after its description"})));
    }
    reporter.report(tags.params[i].span, "missing-type",
                    messageOf({"parameter '", name,
                               "' has no @type line after its description: the docstring shows "
                               "it without a type"}),
                    std::move(notes));
  }
}

// Precondition: function.declaration is set; it is dereferenced without a check.
std::string unnamedParameterName(const FunctionDoc& function, std::size_t index) {
  const Declaration& declaration = *function.declaration;
  // The object counts as a parameter only for a non-static method that is not a constructor, which
  // is detected by the declared name equalling the class name.
  bool hasObject = !function.className.empty() && !declaration.isStatic &&
                   declaration.name != function.className;
  // For example, index 0 of a non-static method "resize" of class "Buffer" gives "arg2"; for a
  // free or static function it gives "arg1".
  return "arg" + std::to_string(index + (hasObject ? 2 : 1));
}

void checkDeclaration(Reporter& reporter, const CommentTags& tags, const FunctionDoc& function) {
  // A comment with no name gets no declaration checks at all.
  if (function.name.empty()) return;
  if (!function.declaration) {
    reporter.report(tags.start, "missing-declaration",
                    messageOf({"no function declaration follows the comment of '", function.name,
                               "': nothing checks its name and parameters, and SWIG attaches the "
                               "docstring by name alone"}));
    return;
  }
  const Declaration& declaration = *function.declaration;
  if (declaration.name != function.name) {
    reporter.report(tags.function, "name-mismatch",
                    messageOf({"@function{", function.name, "} is followed by the declaration of '",
                               declaration.name, "': SWIG attaches this docstring to '",
                               function.name, "', not to '", declaration.name, "'"}),
                    declaredHere(tags, declaration));
    // The comment documents another function: its parameters are not this declaration's.
    return;
  }
  // Reached only when the names agree. Parameters are checked before const, so their warnings come
  // first.
  checkParameters(reporter, tags, function, declaration);
  checkConst(reporter, tags, function, declaration);
}

}  // namespace nibwell::detail
