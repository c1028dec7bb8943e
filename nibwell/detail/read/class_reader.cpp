#include <nibwell/detail/read/class_reader.h>

#include <algorithm>
#include <map>

#include <nibwell/detail/diagnose/comment_bytes.h>
#include <nibwell/detail/diagnose/early_class_end.h>
#include <nibwell/detail/diagnose/name_checks.h>
#include <nibwell/detail/read/brace_depth.h>
#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/read/element_readers.h>
#include <nibwell/detail/read/undocumented_declarations.h>
#include <nibwell/detail/text/names.h>

namespace nibwell::detail {

namespace {

// What the warnings of one class need to know from its earlier lines.
struct BodyChecks {
  CommentStart start;
  bool seenBrief = false;
  bool classCommentEnded = false;
  BraceDepth braces;
};

void checkBrief(const ReadContext& context, BodyChecks& checks, std::size_t lineNumber,
                std::string_view line, const std::string& name) {
  if (checks.classCommentEnded) {
    context.reporter.reportAtTag(
        lineNumber, line, "@brief", "class-description-replaced",
        messageOf(
            {"@brief outside a method comment replaces the description of class '", name, "'"}));
  } else if (checks.seenBrief) {
    context.reporter.reportAtTag(lineNumber, line, "@brief", "duplicate-tag",
                                 "a second @brief in this comment replaces the description");
  }
  checks.seenBrief = true;
}

// Whether the comment that the "/*!" line just read opens is a function comment.
bool opensFunctionComment(LineSource& lines) {
  std::string_view next;
  if (!lines.lookAhead(next)) return false;
  unsigned tags = tagsOf(next);
  return !(tags & kClassTag) && (tags & kFunctionTag);
}

// Methods whose name occurs more than once are overloads; both lists keep reading order.
void separateOverloads(std::vector<FunctionDoc> read, ClassDoc& record) {
  std::map<std::string_view, int> counts;
  for (const FunctionDoc& method : read) ++counts[method.name];
  std::vector<bool> overloaded;
  overloaded.reserve(read.size());
  for (const FunctionDoc& method : read) overloaded.push_back(counts[method.name] > 1);
  // A set keeps its classes for its whole life: no growth slack.
  auto overloadedCount =
      static_cast<std::size_t>(std::count(overloaded.begin(), overloaded.end(), true));
  record.overloadedMethods.reserve(overloadedCount);
  record.methods.reserve(read.size() - overloadedCount);
  for (std::size_t i = 0; i < read.size(); ++i) {
    (overloaded[i] ? record.overloadedMethods : record.methods).push_back(std::move(read[i]));
  }
}

// Reads one line of the body, numbered `lineNumber`; returns whether it closes the body.
bool readBodyLine(LineSource& lines, std::string_view line, std::size_t lineNumber,
                  const ReadContext& context, BodyChecks& checks, ClassDoc& record,
                  std::vector<FunctionDoc>& methods) {
  bool reporting = context.reporter.enabled();
  unsigned tags = tagsOf(line);
  if (tags & kClassTag) {
    record.name = trimmed(line.substr(line.find("@class") + 6));
    if (reporting)
      checkTargetName(context.reporter, lineNumber, line, "@class", record.name, "class");
  }
  bool closes = contains(line, "};");
  checks.braces.see(line);
  if (context.undocumented) context.undocumented->see(line);
  if (reporting && closes && checks.braces.depth() > 0 && context.earlyEnd) {
    context.earlyEnd->report(lineNumber, line, record.name, checks.braces);
  }
  if ((tags & kBriefTag) && !contains(line, "//!<")) {
    if (reporting) checkBrief(context, checks, lineNumber, line, record.name);
    record.description = readBlock(lines, line);
  }
  if (tags & kNoteTag) record.notes.push_back(readBlock(lines, line));
  if (reporting && !checks.classCommentEnded && closesComment(line)) {
    checks.classCommentEnded = true;
    checkCommentBytes(context.reporter, checks.start, lines.bytesSince(checks.start.line));
  }
  // The tests below see the line without the brace arguments the examples took.
  std::string rewritten;
  std::string_view rest = line;
  if (tags & kExampleTags) {
    rewritten.assign(line);
    readExampleTags(rewritten, line, lineNumber, context, record.pythonExamples,
                    record.cppExamples);
    rest = rewritten;
    tags = tagsOf(rest);
  }
  if (tags & kIgnoreTag) {
    // The ignored comment is skipped through its "*/" line.
    std::string_view skipped = rest;
    while (!closesComment(skipped) && lines.next(skipped)) {
    }
    checks.braces.commentTaken();
    if (context.undocumented) context.undocumented->commentTaken();
  }
  if (opensComment(rest) && opensFunctionComment(lines)) {
    methods.push_back(readFunction(lines, record.name, context, {lineNumber, line}));
    checks.braces.commentTaken();
    if (context.undocumented)
      methods.back().isPublic = context.undocumented->functionCommentTaken();
  }
  return closes;
}

}  // namespace

ClassDoc readClass(LineSource& lines, const ReadContext& context, CommentStart start,
                   int* openBraces) {
  ClassDoc record;
  record.namespaceName = context.namespaceName;
  BodyChecks checks;
  checks.start = start;
  std::vector<FunctionDoc> methods;
  bool closed = false;
  std::string storage;
  std::string_view line;
  while (!closed && lines.next(line)) {
    std::size_t lineNumber = lines.lineNumber();
    line = lines.keep(line, storage);
    closed = readBodyLine(lines, line, lineNumber, context, checks, record, methods);
  }
  if (!checks.classCommentEnded && context.reporter.enabled()) {
    checkCommentBytes(context.reporter, start, lines.bytesSince(start.line));
  }
  if (!closed && context.reporter.enabled()) {
    reportAtCommentStart(context.reporter, start, "unterminated-comment",
                         messageOf({"the header ends inside class '", record.name,
                                    "': no \"};\" line closes its body"}));
  }
  separateOverloads(std::move(methods), record);
  if (openBraces) *openBraces = std::max(0, checks.braces.depth());
  return record;
}

}  // namespace nibwell::detail
