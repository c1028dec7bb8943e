#include <nibwell/detail/read/class_reader.h>

#include <algorithm>
#include <map>

#include <nibwell/detail/diagnose/comment_bytes.h>
#include <nibwell/detail/diagnose/name_checks.h>
#include <nibwell/detail/read/brace_depth.h>
#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/read/element_readers.h>
#include <nibwell/detail/read/undocumented_declarations.h>
#include <nibwell/detail/text/names.h>

namespace nibwell::detail {

namespace {

// What the reading of one class body needs to know from its earlier lines.
struct BodyChecks {
  CommentStart start;
  // "Outer::" for a class nested in the documented class Outer, else empty.
  std::string enclosing;
  bool seenBrief = false;
  bool classCommentEnded = false;
  BraceDepth braces;
  // The first "};" that closed a nested block, kept for the warning of a body never closed.
  std::size_t nestedEndLine = 0;
  std::string nestedEnd;
};

void checkBrief(ReadContext& context, BodyChecks& checks, std::size_t lineNumber,
                std::string_view line, const std::string& name) {
  if (checks.classCommentEnded) {
    context.reporter.reportAtTag(
        lineNumber, line, kTagWord<kBriefTag>, "class-description-replaced",
        messageOf(
            {"@brief outside a method comment replaces the description of class '", name, "'"}));
  } else if (checks.seenBrief) {
    context.reporter.reportAtTag(lineNumber, line, kTagWord<kBriefTag>, "duplicate-tag",
                                 "a second @brief in this comment replaces the description");
  }
  checks.seenBrief = true;
}

// The tags of the line after the one read last, which decide the kind of a comment it opened.
unsigned nextLineTags(LineSource& lines) {
  std::string_view next;
  return lines.lookAhead(next) ? tagsOf(next) : 0;
}

// A class body may hold documented classes of its own, read by the same loop.
void readBody(LineSource& lines, ReadContext& context, BodyChecks& checks, ClassDoc& record,
              std::vector<ClassDoc>* nested);
void readNestedClass(LineSource& lines, ReadContext& context, CommentStart start,
                     const std::string& outer, BodyChecks& checks, std::vector<ClassDoc>* nested);

// The header ended inside the body. Where a nested block's "};" was met, the body may have been
// meant to end there (a brace doubled in both branches of an #if, say): the warning points at it.
void reportUnclosedBody(Reporter& reporter, const BodyChecks& checks, const std::string& name) {
  if (checks.nestedEndLine == 0) {
    reportAtCommentStart(
        reporter, checks.start, "unterminated-comment",
        messageOf({"the header ends inside class '", name, "': no \"};\" line closes its body"}));
    return;
  }
  reporter.reportAtTag(checks.nestedEndLine, checks.nestedEnd, "};", "early-class-end",
                       messageOf({"this \"};\" closes a nested block, and the header ends before "
                                  "the one of class '",
                                  name, "': the class takes the rest of the header"}));
}

// Whether the line, which holds "};", closes the body: the class's own brace is closed, or the
// comment was followed by no brace at all. A nested block's "};" is kept for the warning of a
// body that the header never closes.
bool closesBody(std::size_t lineNumber, std::string_view line, BodyChecks& checks) {
  if (checks.braces.depth() <= 0) return true;
  if (checks.nestedEndLine == 0) {
    checks.nestedEndLine = lineNumber;
    checks.nestedEnd.assign(line);
  }
  return false;
}

// Reads one line of the body, numbered `lineNumber`; returns whether it closes the body.
bool readBodyLine(LineSource& lines, std::string_view line, std::size_t lineNumber,
                  ReadContext& context, BodyChecks& checks, ClassDoc& record,
                  std::vector<FunctionDoc>& methods, std::vector<ClassDoc>* nested) {
  bool reporting = context.reporter.enabled();
  unsigned tags = tagsOf(line);
  if (tags & kClassTag) {
    std::string_view word = kTagWord<kClassTag>;
    record.name = checks.enclosing;
    record.name += trimmed(line.substr(line.find(word) + word.size()));
    if (reporting) checkTargetName(context.reporter, lineNumber, line, word, record.name, "class");
  }
  checks.braces.see(line);
  if (context.undocumented) context.undocumented->see(line);
  bool closes = contains(line, "};") && closesBody(lineNumber, line, checks);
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
  if (!opensComment(rest)) return closes;
  unsigned next = nextLineTags(lines);
  if (next & kClassTag) {
    readNestedClass(lines, context, {lineNumber, line}, record.name, checks, nested);
  } else if (next & kFunctionTag) {
    // The braces are followed through the lines of the declaration the reader takes.
    checks.braces.commentTaken();
    methods.push_back(
        readFunction(lines, record.name, context, {lineNumber, line},
                     [&checks](std::string_view taken) { checks.braces.see(taken); }));
    if (context.undocumented)
      methods.back().isPublic = context.undocumented->functionCommentTaken();
  }
  return closes;
}

// Reads a documented class in the body of class `outer` as a record of its own, in its place in
// `nested`; the body goes on after the nested class's own end.
void readNestedClass(LineSource& lines, ReadContext& context, CommentStart start,
                     const std::string& outer, BodyChecks& checks, std::vector<ClassDoc>* nested) {
  std::vector<ClassDoc> dropped;
  std::vector<ClassDoc>& records = nested ? *nested : dropped;
  std::size_t at = records.size();
  records.emplace_back();
  BodyChecks inner;
  inner.start = start;
  inner.enclosing = outer + "::";
  ClassDoc record;
  readBody(lines, context, inner, record, &records);
  records[at] = std::move(record);
  checks.braces.commentTaken();
  checks.braces.open(std::max(0, inner.braces.depth()));
}

// Reads the body of the class whose comment `checks.start` opened into `record`.
void readBody(LineSource& lines, ReadContext& context, BodyChecks& checks, ClassDoc& record,
              std::vector<ClassDoc>* nested) {
  record.namespaceName = context.namespaceName;
  if (context.undocumented) context.undocumented->classCommentOpened();
  std::vector<FunctionDoc> methods;
  bool closed = false;
  std::string storage;
  std::string_view line;
  while (!closed && lines.next(line)) {
    std::size_t lineNumber = lines.lineNumber();
    line = lines.keep(line, storage);
    closed = readBodyLine(lines, line, lineNumber, context, checks, record, methods, nested);
  }
  if (context.reporter.enabled()) {
    if (!checks.classCommentEnded) {
      checkCommentBytes(context.reporter, checks.start, lines.bytesSince(checks.start.line));
    }
    if (!closed) reportUnclosedBody(context.reporter, checks, record.name);
  }
  separateOverloads(std::move(methods), record);
}

}  // namespace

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

ClassDoc readClass(LineSource& lines, ReadContext& context, CommentStart start, int* openBraces,
                   std::vector<ClassDoc>* nested) {
  BodyChecks checks;
  checks.start = start;
  ClassDoc record;
  readBody(lines, context, checks, record, nested);
  if (openBraces) *openBraces = std::max(0, checks.braces.depth());
  return record;
}

}  // namespace nibwell::detail
