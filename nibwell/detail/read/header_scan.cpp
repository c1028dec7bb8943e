#include <nibwell/detail/read/header_scan.h>

#include <nibwell/detail/read/class_reader.h>
#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/read/doxygen_scan.h>
#include <nibwell/detail/read/function_reader.h>
#include <nibwell/detail/read/namespace_scope.h>
#include <nibwell/detail/read/undocumented_declarations.h>

#include <optional>

namespace nibwell::detail {

namespace {

enum class CommentKind { kNone, kFunction, kClass };

// The kind of the comment whose "/*!" line was read last, from the line after it.
CommentKind kindOfComment(LineSource& lines) {
  std::string_view next;
  if (!lines.lookAhead(next)) return CommentKind::kNone;
  unsigned tags = tagsOf(next);
  if (tags & kClassTag) return CommentKind::kClass;
  if (tags & kFunctionTag) return CommentKind::kFunction;
  return CommentKind::kNone;
}

// Warns about a "/**" or "///" comment that carries "@function" or "@class", on its first line or
// the next: only "/*!" opens a comment nibwell reads, and nothing else would tell.
void checkUnreadComment(LineSource& lines, std::string_view line, ReadContext& context) {
  for (std::string_view opener : {"/**", "///"}) {
    std::size_t at = line.find(opener);
    if (at == std::string_view::npos) continue;
    std::string_view next;
    unsigned tags = tagsOf(line.substr(at));
    if (!(tags & (kFunctionTag | kClassTag)) && lines.lookAhead(next)) tags = tagsOf(next);
    if (!(tags & (kFunctionTag | kClassTag))) continue;
    context.reporter.report(
        SourceSpan{lines.lineNumber(), at, opener.size()}, "unread-comment",
        messageOf({"a comment that opens with \"", opener, "\" is not read: open it with \"/*!\" ",
                   "for its ", tags & kClassTag ? kTagWord<kClassTag> : kTagWord<kFunctionTag>,
                   " to be documented"}));
    return;
  }
}

// Warns about a header whose lines end in a carriage return alone: without line feeds it is one
// line, and none of its comments is read.
void checkLineEnds(BufferLineSource& lines, std::string_view firstLine, ReadContext& context) {
  std::string_view rest;
  std::size_t carriageReturn = firstLine.find('\r');
  // A one-line header with a CRLF line end has its carriage return at the end only; one with no
  // carriage return at all is a header of one line.
  if (lines.lookAhead(rest) || carriageReturn == std::string_view::npos ||
      carriageReturn + 1 >= firstLine.size()) {
    return;
  }
  context.reporter.report(1, 0, "carriage-return-lines",
                          "the lines of this header end in a carriage return alone: nibwell reads "
                          "lines by their line feeds, so it reads no comment in it");
}

}  // namespace

void scanHeader(BufferLineSource& lines, ReadContext& context, RecordSink& records,
                HeaderFile* file) {
  NamespaceScope scope;
  scope.shareMacros(context.macros);
  std::optional<UndocumentedDeclarations> undocumented;
  if (records.takesUndocumented()) context.undocumented = &undocumented.emplace(context, records);
  std::optional<DoxygenScan> doxygen;
  if (context.dialect != CommentDialect::kNibwell) doxygen.emplace(context, records, scope);
  bool readsNibwell = context.dialect != CommentDialect::kDoxygen;
  bool reporting = context.reporter.enabled();
  std::string_view line;
  while (lines.next(line)) {
    if (reporting && lines.lineNumber() == 1) checkLineEnds(lines, line, context);
    scope.see(line);
    if (undocumented) undocumented->see(line);
    if (doxygen && doxygen->see(lines, line)) {
      scope.commentTaken();
      if (file) file->doneBefore(lines.position());
      continue;
    }
    if (!opensComment(line) || !readsNibwell) {
      if (reporting) checkUnreadComment(lines, line, context);
      continue;
    }
    CommentStart start{lines.lineNumber(), line};
    CommentKind kind = kindOfComment(lines);
    context.namespaceName = scope.current();
    context.reporter.hold();
    if (kind == CommentKind::kFunction) {
      // The scope follows the lines of the declaration the reader takes, after the comment.
      scope.commentTaken();
      FunctionDoc function = readFunction(lines, "", context, start,
                                          [&scope](std::string_view taken) { scope.see(taken); });
      records.addFunction(std::move(function));
      if (undocumented) undocumented->functionCommentTaken();
    } else if (kind == CommentKind::kClass) {
      int openBraces = 0;
      std::vector<ClassDoc> nested;
      records.addClass(readClass(lines, context, start, &openBraces, &nested));
      for (ClassDoc& record : nested) records.addClass(std::move(record));
      scope.commentTaken();
      scope.openBlocks(openBraces);
    }
    if (doxygen) doxygen->nibwellCommentTaken();
    context.reporter.release();
    if (file) file->doneBefore(lines.position());
  }
  if (doxygen) doxygen->finish();
  context.undocumented = nullptr;
}

}  // namespace nibwell::detail
