/*
 * Turns each Doxygen comment of a header, met line by line through see(), into a function or class
 * record. see() reads the comment into the reused comment_, builds a DoxygenDoc from it, then
 * reads the declaration after it. A function goes through readFunction() either to the class body
 * ClassBodies is in or to the records outside any class; otherwise the comment becomes a ClassDoc
 * handed to ClassBodies::expectClass(). A trailing member comment on a declaration's line takes
 * the same path through readMemberComment(). Each function's DoxygenDoc is kept in copies_, where
 * copyNamed() finds it for later "@copydoc" and "@copybrief" commands.
 */
#include <nibwell/detail/read/doxygen_scan.h>

#include <algorithm>

#include <nibwell/detail/diagnose/declaration_checks.h>
#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/read/declaration_reader.h>
#include <nibwell/detail/read/undocumented_declarations.h>

namespace nibwell::detail {

namespace {

// Whether the line opens a nibwell comment, which the Doxygen dialect leaves to nibwell's reader
// (or skips): "/*!" with "@function" or "@class" on its next line.
bool opensNibwellComment(LineSource& lines, std::string_view line) {
  std::string_view next;
  // The next line is only looked at, not taken, so the comment's own reader still finds it.
  return opensComment(line) && lines.lookAhead(next) && (tagsOf(next) & (kFunctionTag | kClassTag));
}

const DoxygenDoc::Param* paramNamed(const DoxygenDoc& doc, std::string_view name) {
  auto found = std::find_if(doc.params.begin(), doc.params.end(),
                            [&](const DoxygenDoc::Param& param) { return param.name == name; });
  // The first @param of that name, or null; a declared parameter without one keeps an empty
  // description.
  return found == doc.params.end() ? nullptr : &*found;
}

void reportUndeclaredParams(Reporter& reporter, const DoxygenDoc& doc,
                            const Declaration& declaration) {
  // Each @param is checked on its own, so a name documented twice and declared nowhere is reported
  // twice, each time at its own tag.
  for (const DoxygenDoc::Param& param : doc.params) {
    auto declared = std::find_if(
        declaration.parameters.begin(), declaration.parameters.end(),
        [&](const DeclaredParameter& parameter) { return parameter.name == param.name; });
    if (declared != declaration.parameters.end()) continue;
    reporter.report(
        param.lineNumber, param.column, "param-mismatch",
        messageOf({"the declaration of '", declaration.name, "' has no parameter '", param.name,
                   "': the docstring documents a parameter that does not exist"}));
  }
}

}  // namespace

DoxygenScan::DoxygenScan(ReadContext& context, RecordSink& records, const NamespaceScope& scope)
    : context_(context),
      records_(records),
      scope_(scope),
      classes_(records, scope),
      copySource_([this](std::string_view name) { return copyNamed(name); }) {}

const DoxygenDoc* DoxygenScan::copyNamed(std::string_view name) const {
  // Searching from the newest copy means that where two functions share a name, the one read last
  // wins. For the copy {"Body", "GetAngle"}, "Body::GetAngle" (14 characters, more than 4 + 2)
  // starts with "Body::" and becomes "GetAngle", which matches. A bare "GetAngle" matches too, but
  // "Body::GetAngle" never matches a free function's copy.
  for (auto copy = copies_.rbegin(); copy != copies_.rend(); ++copy) {
    std::string_view qualified = name;
    if (!copy->className.empty() && qualified.size() > copy->className.size() + 2 &&
        qualified.substr(0, copy->className.size()) == copy->className &&
        qualified.substr(copy->className.size(), 2) == "::") {
      qualified.remove_prefix(copy->className.size() + 2);
    }
    if (qualified == copy->name) return copy->doc.get();
  }
  return nullptr;
}

bool DoxygenScan::see(LineSource& lines, std::string_view line) {
  // classes_ sees every line first, so class nesting and pending member comments stay current even
  // on lines that open no Doxygen comment.
  classes_.see(line);
  if (!classes_.memberComment().text.empty()) readMemberComment(lines.lineNumber(), line);
  // Nibwell comments are left to the caller's reader, which reports back through
  // nibwellCommentTaken().
  if (!opensDoxygenComment(line) || opensNibwellComment(lines, line)) return false;
  DoxygenComment& comment = comment_;
  readDoxygenComment(lines, line, comment);
  classes_.commentTaken();
  if (context_.undocumented) context_.undocumented->commentTaken();
  // At Place::kOther the comment has been read and is dropped, with no record and no
  // readDoxygenDoc() warnings.
  if (classes_.place() == ClassBodies::Place::kOther) return true;
  DoxygenDoc doc = readDoxygenDoc(comment, context_, copySource_);
  if (doc.documentsOtherSubject) return true;
  std::string_view next;
  std::string cppDeclaration;
  // The declaration's first line is copied as text before readDeclaration() reads past it.
  if (lines.lookAhead(next)) cppDeclaration = next;
  std::optional<Declaration> declaration = readDeclaration(lines);
  if (declaration) {
    readFunction(std::move(doc), std::move(*declaration), std::move(cppDeclaration), true);
    return true;
  }
  // No function declaration follows, so the comment goes to the class expected next; its doc is
  // not added to copies_, so "@copydoc" finds only functions.
  ClassDoc record;
  record.description = doc.description();
  record.notes = std::move(doc.notes);
  record.pythonExamples = std::move(doc.pythonExamples);
  record.cppExamples = std::move(doc.cppExamples);
  record.extra = std::make_shared<const ExtraSections>(std::move(doc.extra));
  if (context_.undocumented) context_.undocumented->classCommentOpened();
  classes_.expectClass(std::move(record));
  return true;
}

// A function declared on one line with its comment after it: "int size() const; ///< The size."
void DoxygenScan::readMemberComment(std::size_t lineNumber, std::string_view line) {
  const ClassBodies::MemberComment& member = classes_.memberComment();
  std::optional<Declaration> declaration = parseDeclaration(member.statement);
  if (!declaration) return;
  DoxygenComment comment;
  std::size_t column = line.find(member.text);
  // The column is 0 when the comment text is not found verbatim in the line.
  comment.lines.push_back({member.text, lineNumber, column == line.npos ? 0 : column});
  // The whole line serves as the declaration text, and declarationComesNext is false because that
  // declaration was already read.
  readFunction(readDoxygenDoc(comment, context_, copySource_), std::move(*declaration),
               std::string(line), false);
}

void DoxygenScan::readFunction(DoxygenDoc doc, Declaration declaration, std::string cppDeclaration,
                               bool declarationComesNext) {
  // A member defined out of its class ("inline float b2Body::GetAngle() const") was declared, and
  // documented, in the class.
  if (declaration.isDeleted || declaration.isQualified || declaration.name.empty() ||
      declaration.name[0] == '~') {
    // Destructors, deleted functions and nameless declarations get no record either, and their doc
    // is not kept in copies_.
    return;
  }
  bool inClass = classes_.place() == ClassBodies::Place::kClass;
  // Runs before the parameters are built, because @params that name no declared parameter are
  // dropped below.
  if (context_.reporter.enabled()) reportUndeclaredParams(context_.reporter, doc, declaration);
  FunctionDoc function;
  function.name = declaration.name;
  function.className = inClass ? classes_.className() : std::string();
  function.namespaceName = scope_.current();
  function.type = declaration.returnType;
  function.pyType = lookUp(context_.functionTypes, function.type, context_.declaredClasses);
  function.isConst = declaration.isConst;
  function.stage = FunctionDoc::Stage::kComplete;
  function.description = doc.description();
  // The doc's fields are copied, not moved, because doc is stored whole in copies_ afterwards.
  function.returnDescription = doc.returns;
  function.notes = doc.notes;
  function.pythonExamples = doc.pythonExamples;
  function.cppExamples = doc.cppExamples;
  function.extra = std::make_shared<const ExtraSections>(doc.extra);
  function.cppDeclaration = std::move(cppDeclaration);
  function.declaration = std::move(declaration);
  // Read through function.declaration, since declaration has just been moved into it.
  const std::vector<DeclaredParameter>& declared = function.declaration->parameters;
  function.parameters.reserve(declared.size());
  // Parameters follow the declaration's order and count. A @param is matched by name only, so its
  // place in the comment does not matter.
  for (std::size_t i = 0; i < declared.size(); ++i) {
    ParameterDoc parameter;
    parameter.name =
        declared[i].name.empty() ? unnamedParameterName(function, i) : declared[i].name;
    parameter.type = declared[i].type;
    parameter.pyType = lookUp(context_.parameterTypes, parameter.type, context_.declaredClasses);
    if (const DoxygenDoc::Param* param = paramNamed(doc, declared[i].name)) {
      parameter.description = param->description;
      parameter.isOut = param->isOut;
    }
    function.parameters.push_back(std::move(parameter));
  }
  copies_.push_back(
      {function.className, function.name, std::make_shared<const DoxygenDoc>(std::move(doc))});
  // Only a comment read before its declaration informs the undocumented-declarations tracker.
  if (context_.undocumented && declarationComesNext) {
    function.isPublic = context_.undocumented->functionCommentTaken();
  }
  if (!inClass) {
    records_.addFunction(std::move(function));
    return;
  }
  // A method is public only when classes_.isPublic() also holds.
  function.isPublic = function.isPublic && classes_.isPublic();
  classes_.addMethod(std::move(function));
}

}  // namespace nibwell::detail
