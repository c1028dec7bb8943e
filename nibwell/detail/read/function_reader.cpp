#include <nibwell/detail/read/function_reader.h>

#include <algorithm>
#include <cctype>

#include <nibwell/detail/diagnose/comment_bytes.h>
#include <nibwell/detail/diagnose/declaration_checks.h>
#include <nibwell/detail/diagnose/name_checks.h>
#include <nibwell/detail/diagnose/unknown_tags.h>
#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/read/declaration_reader.h>
#include <nibwell/detail/read/element_readers.h>
#include <nibwell/detail/text/names.h>

namespace nibwell::detail {

namespace {

// Which readers took a comment line.
enum TakenBy { kParameter = 1, kDescription = 2, kReturn = 4, kOtherReader = 8 };

// What the warnings of one comment need to know from its earlier lines.
struct CommentChecks {
  bool seenBrief = false;
  bool seenReturn = false;
  bool previousHadParam = false;
};

void checkTags(ReadContext& context, std::size_t lineNumber, std::string_view line,
               const FunctionDoc& function) {
  checkTargetName(context.reporter, lineNumber, line, kTagWord<kFunctionTag>, function.name,
                  "function");
  if (!function.type.empty() && function.pyType.empty()) {
    context.reporter.reportAtTag(
        lineNumber, line, kTagWord<kTypeTag>, "unmapped-type",
        messageOf({"return type '", function.type,
                   "' is not in the function type table: the signature shows the C++ type"}));
  }
}

void checkRepeatedTag(ReadContext& context, std::size_t lineNumber, std::string_view line,
                      std::string_view tag, bool& seen, const char* replaced) {
  if (seen) {
    context.reporter.reportAtTag(
        lineNumber, line, tag, "duplicate-tag",
        messageOf({"a second ", tag, " in this comment replaces ", replaced}));
  }
  seen = true;
}

// The column of the first character before the line's "*/" that is neither white space nor a
// comment star (which are decoration, not text), or npos.
std::size_t firstTextColumn(std::string_view line) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    char c = line[at];
    if (c == '*' && at + 1 < line.size() && line[at + 1] == '/') break;
    if (c != '*' && !isWhiteSpace(c)) return at;
  }
  return std::string_view::npos;
}

// The span of a "@param" line from its tag through the parameter's name.
SourceSpan paramSpan(std::size_t lineNumber, std::string_view line, const std::string& name) {
  SourceSpan span = spanOf(lineNumber, line, kTagWord<kParamTag>);
  std::size_t nameAt =
      name.empty() ? std::string_view::npos : line.find(name, span.column + span.length);
  if (nameAt != std::string_view::npos) span.length = nameAt + name.size() - span.column;
  return span;
}

// The span of the declared `name` in the declaration's first line: the first place where it
// stands as a word of its own ("get" is not in "widget"); the line's start without one.
SourceSpan declaredNameSpan(std::size_t lineNumber, std::string_view line, std::string_view name) {
  auto isWordCharacter = [&](std::size_t at) {
    return at < line.size() &&
           (std::isalnum(static_cast<unsigned char>(line[at])) || line[at] == '_');
  };
  for (std::size_t at = line.find(name); !name.empty() && at != std::string_view::npos;
       at = line.find(name, at + 1)) {
    if ((at == 0 || !isWordCharacter(at - 1)) && !isWordCharacter(at + name.size()))
      return {lineNumber, at, name.size()};
  }
  return {lineNumber, 0, 0};
}

// Warns about what the readers of the line left out or replaced, from what they took.
void checkCommentLine(ReadContext& context, CommentChecks& checks, std::size_t lineNumber,
                      std::string_view line, unsigned tags, int takenBy) {
  if (takenBy & kDescription) {
    checkRepeatedTag(context, lineNumber, line, kTagWord<kBriefTag>, checks.seenBrief,
                     "the description");
  }
  if (takenBy & kReturn) {
    checkRepeatedTag(context, lineNumber, line, kTagWord<kReturnTag>, checks.seenReturn,
                     "the Returns section");
  }
  // The "@type" line after a parameter was taken by the parameter's reader.
  bool taken = takenBy != 0 || (checks.previousHadParam && (tags & kTypeTag));
  checks.previousHadParam = takenBy & kParameter;
  if (taken) return;
  std::size_t column = firstTextColumn(line);
  if (column == std::string_view::npos) return;
  std::string_view text = trimmedRight(beforeCommentEnd(line).substr(column));
  SourceSpan at{lineNumber, column, text.size()};
  context.reporter.report(
      at, "text-dropped",
      messageOf({"'", text, "' belongs to no section: the line is left out of the docstring"}),
      unknownTagNotes(at, text));
}

// Hands the line to the reader of every tag it holds; one line can hold several. Returns which
// readers took it.
int readCommentLine(LineSource& lines, std::string_view line, std::size_t lineNumber, unsigned tags,
                    ReadContext& context, FunctionDoc& function, bool& typeLineMissing) {
  int takenBy = 0;
  if (tags & kParamTag) {
    function.parameters.push_back(readParameter(lines, line, context, &typeLineMissing));
    takenBy |= kParameter;
  }
  if ((tags & kBriefTag) && !contains(line, "//!<")) {
    function.description = readBlock(lines, line);
    takenBy |= kDescription;
  }
  if (tags & kNoteTag) {
    function.notes.push_back(readBlock(lines, line));
    takenBy |= kOtherReader;
  }
  if (tags & kReturnTag) {
    function.returnDescription = readReturn(lines, line);
    takenBy |= kReturn;
  }
  if (tags & kExampleTags) {
    std::string exampleLine(line);
    readExampleTags(exampleLine, line, lineNumber, context, function.pythonExamples,
                    function.cppExamples);
    takenBy |= kOtherReader;
  }
  return takenBy;
}

// The comment has ended: the signatures are complete, and the declaration after it is read. Its
// first line is kept as read.
void complete(LineSource& lines, FunctionDoc& function, const LineFollower& taken) {
  function.stage = FunctionDoc::Stage::kComplete;
  function.parameters.shrink_to_fit();
  std::string_view declaration;
  if (lines.lookAhead(declaration)) function.cppDeclaration = declaration;
  function.declaration = readDeclaration(lines, taken);
}

// No @param can document a parameter that the declaration leaves unnamed; the docstring and the
// stub still take it, where the declaration has it among the documented parameters and named as
// SWIG names it, so that a call has the same shape in both as in the module.
void addUnnamedParameters(FunctionDoc& function, const TypeTable& parameterTypes) {
  if (!function.declaration) return;
  const std::vector<DeclaredParameter>& declared = function.declaration->parameters;
  auto unnamed = [](const DeclaredParameter& parameter) { return parameter.name.empty(); };
  if (std::none_of(declared.begin(), declared.end(), unnamed) ||
      function.declaration->name != function.name) {
    return;
  }
  // Each unnamed parameter goes after the last parameter of the comment that stands before it in
  // the declaration, and after the unnamed ones before it: `after[i]` is the number of the
  // comment's parameters that go before the declaration's parameter i.
  std::vector<std::size_t> after(declared.size(), 0);
  for (std::size_t j = 0; j < function.parameters.size(); ++j) {
    auto match = std::find_if(declared.begin(), declared.end(), [&](const DeclaredParameter& d) {
      return d.name == function.parameters[j].name;
    });
    auto position = static_cast<std::size_t>(match - declared.begin());
    if (position + 1 < declared.size()) after[position + 1] = j + 1;
  }
  std::vector<ParameterDoc> documented = std::move(function.parameters);
  function.parameters.clear();
  function.parameters.reserve(documented.size() + declared.size());
  std::size_t taken = 0;
  for (std::size_t i = 0; i < declared.size(); ++i) {
    if (i > 0) after[i] = std::max(after[i], after[i - 1]);
    if (!unnamed(declared[i])) continue;
    for (; taken < after[i]; ++taken) function.parameters.push_back(std::move(documented[taken]));
    function.parameters.push_back({unnamedParameterName(function, i),
                                   declared[i].type,
                                   lookUp(parameterTypes, declared[i].type),
                                   {}});
  }
  for (; taken < documented.size(); ++taken) {
    function.parameters.push_back(std::move(documented[taken]));
  }
  function.parameters.shrink_to_fit();
}

// Reads the comment through its end line; false when the header ends first.
bool readComment(LineSource& lines, ReadContext& context, const CommentStart& start,
                 FunctionDoc& function, CommentTags& commentTags) {
  CommentChecks checks;
  bool reporting = context.reporter.enabled();
  std::string storage;
  std::string_view line;
  while (lines.next(line)) {
    std::size_t lineNumber = lines.lineNumber();
    // The line is tested for more tags after its readers have read on.
    line = lines.keep(line, storage);
    bool isEndLine = closesComment(line);
    unsigned tags = tagsOf(line);
    bool typeLineMissing = false;
    int takenBy =
        readCommentLine(lines, line, lineNumber, tags, context, function, typeLineMissing);
    if (reporting) {
      checkCommentLine(context, checks, lineNumber, line, tags, takenBy);
      if (takenBy & kParameter) {
        commentTags.params.push_back(
            {paramSpan(lineNumber, line, function.parameters.back().name), typeLineMissing});
      }
    }
    // Complete after the tags of the end line, so that a parameter documented there counts.
    if (isEndLine) return true;
  }
  if (reporting) {
    reportAtCommentStart(
        context.reporter, start, "unterminated-comment",
        messageOf({"the header ends inside this comment: the docstring of '", function.name,
                   "' keeps what was read, without its signature"}));
  }
  return false;
}

}  // namespace

FunctionDoc readFunction(LineSource& lines, std::string className, ReadContext& context,
                         CommentStart start, const LineFollower& taken) {
  FunctionDoc function;
  function.className = std::move(className);
  function.namespaceName = context.namespaceName;
  bool reporting = context.reporter.enabled();
  static thread_local std::vector<ParamTag> paramTags;
  paramTags.clear();
  CommentTags tags{{}, {}, {}, {}, paramTags};
  if (reporting) tags.start = spanOf(std::max<std::size_t>(1, start.lineNumber), start.line, "/*!");
  std::string_view declaration;
  if (!lines.next(declaration)) return function;
  std::string_view argument;
  if (tagArgument(declaration, kArgumentTag<kTypeTag>, argument)) function.type = argument;
  if (tagArgument(declaration, kArgumentTag<kFunctionTag>, argument)) function.name = argument;
  function.pyType = lookUp(context.functionTypes, function.type);
  function.isConst = contains(declaration, "@const");
  function.stage = FunctionDoc::Stage::kDeclared;
  if (reporting) {
    checkTags(context, lines.lineNumber(), declaration, function);
    tags.function = spanOf(lines.lineNumber(), declaration, kTagWord<kFunctionTag>);
    tags.constTag =
        function.isConst ? spanOf(lines.lineNumber(), declaration, "@const") : tags.function;
  }
  // A declaration line that closes the comment is the whole comment: reading on would take the
  // next comment's tags as this function's own.
  bool ended = closesComment(declaration) || readComment(lines, context, start, function, tags);
  if (reporting) checkCommentBytes(context.reporter, start, lines.bytesSince(start.line));
  if (ended) {
    // The declaration starts on the line after the comment.
    std::size_t declarationLine = lines.lineNumber() + 1;
    complete(lines, function, taken);
    if (reporting && function.declaration) {
      tags.declaration =
          declaredNameSpan(declarationLine, function.cppDeclaration, function.declaration->name);
    }
  }
  if (reporting) checkParameterTypes(context.reporter, tags, function);
  if (!ended) return function;
  if (reporting) checkDeclaration(context.reporter, tags, function);
  addUnnamedParameters(function, context.parameterTypes);
  return function;
}

void reportAtCommentStart(Reporter& reporter, const CommentStart& start, const char* name,
                          std::string message) {
  reporter.report(spanOf(std::max<std::size_t>(1, start.lineNumber), start.line, "/*!"), name,
                  std::move(message));
}

}  // namespace nibwell::detail
