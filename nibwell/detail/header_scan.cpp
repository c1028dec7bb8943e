#include <nibwell/detail/header_scan.h>

#include <nibwell/detail/class_reader.h>
#include <nibwell/detail/comment_lines.h>
#include <nibwell/detail/early_class_end.h>
#include <nibwell/detail/function_reader.h>

namespace nibwell::detail {

namespace {

enum class CommentKind { kNone, kFunction, kClass };

// The kind of the comment whose "/*!" line was read last, from the line after it.
CommentKind kindOfComment(LineSource& lines) {
  std::string_view next;
  // An opener on the last line has nothing after it to document.
  if (!lines.lookAhead(next)) return CommentKind::kNone;
  unsigned tags = tagsOf(next);
  // Class is tested first, so a line bearing both tags counts as a class.
  if (tags & kClassTag) return CommentKind::kClass;
  if (tags & kFunctionTag) return CommentKind::kFunction;
  return CommentKind::kNone;
}

}  // namespace

void scanHeader(BufferLineSource& lines, ReadContext& context, RecordSink& records,
                HeaderFile* file) {
  EarlyClassEnd earlyEnd(context.reporter);
  context.earlyEnd = &earlyEnd;
  std::string_view line;
  while (lines.next(line)) {
    // Every line reaches the tracker, not only comment openers.
    earlyEnd.scanned(line);
    if (!opensComment(line)) continue;
    CommentStart start{lines.lineNumber(), line};
    CommentKind kind = kindOfComment(lines);
    if (kind == CommentKind::kFunction) {
      FunctionDoc function = readFunction(lines, "", context, start);
      // The name is taken before the record is moved away.
      earlyEnd.scannedFunction(function.name);
      records.addFunction(std::move(function));
    } else if (kind == CommentKind::kClass) {
      records.addClass(readClass(lines, context, start));
      earlyEnd.scannedClass();
    }
    if (file) file->doneBefore(lines.position());
  }
  earlyEnd.finish();
  // earlyEnd is a local that dies on return, so the pointer to it is cleared.
  context.earlyEnd = nullptr;
}

}  // namespace nibwell::detail
