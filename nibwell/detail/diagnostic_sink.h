// The reporting side of diagnostics, inside the library: the sink that travels with a header
// stream, and the checks that the readers share. Not installed.
#ifndef NIBWELL_DETAIL_DIAGNOSTIC_SINK_H_
#define NIBWELL_DETAIL_DIAGNOSTIC_SINK_H_

#include <algorithm>
#include <initializer_list>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/brace_depth.h>
#include <nibwell/detail/header_stream_buffer.h>
#include <nibwell/nibwell_diagnostic.h>
#include <nibwell/nibwell_function.h>

// Where the readers of one header report to. It travels with the header stream, so that every
// reader finds it without an argument of its own; a stream without one costs the readers a
// null test.
class DiagnosticSink {
 public:
  // Reports about the header at path `file` to `handler`. Lines and columns are found in the
  // file itself, which the sink opens on its first report.
  DiagnosticSink(std::string file, NibwellDiagnosticHandler handler);

  // Attaches the sink to `stream`, which reads through `buffer`.
  void attach(std::istream& stream, const HeaderStreamBuffer& buffer);
  // The sink attached to the stream, or null.
  static DiagnosticSink* of(std::istream* stream);

  // The offset of the start of `line`, which was the last line read from the stream. Asked of
  // the buffer, since the stream's tellg() fails once the last line has set end of file. The line
  // feed after the line was read too, unless the line ended the input.
  std::streamoff startOfLineJustRead(std::istream* stream, const std::string& line) const {
    std::streamoff end = reading_->position() - (stream->eof() ? 0 : 1);
    return std::max<std::streamoff>(0, end - static_cast<std::streamoff>(line.size()));
  }

  // Reports at byte `column` (from 0) of the line that starts at `lineStart`.
  void report(std::streamoff lineStart, std::size_t column, const char* name, std::string message);
  // Reports at the first `tag` of the line that starts at `lineStart` (column 0 without one).
  // The column is found only here, so a check that reports nothing never looks for it.
  void reportAtTag(std::streamoff lineStart, const char* tag, const char* name,
                   std::string message);

  // Reports at the "/*!" of the line before the one that starts at `lineStart`.
  void reportAtCommentStart(std::streamoff lineStart, const char* name, std::string message);

  // Reports that the "};" of a nested block on the line at `lineStart` closed the body of class
  // `name` early; `braces` follow the body up to there. The header scan reads on, and the
  // function comments it reads before the class's own brace closes are methods that became free
  // functions: their names complete the report's message then, or when the header ends.
  void reportEarlyClassEnd(std::streamoff lineStart, const std::string& name,
                           const BraceDepth& braces);
  // The header scan read `line` itself.
  void scanned(const std::string& line) {
    if (earlyEnd_) followEarlyEnd(line);
  }
  // The header scan read a function comment, through its end, as the free function `record`.
  void scannedFunction(const NibwellFunction& record);
  // The header scan read a class comment and its body.
  void scannedClass();
  // The header has been read.
  void finish();

 private:
  void add(int line, std::size_t column, const char* name, std::string message);
  int lineNumber(std::streamoff offset);
  std::size_t lineFeedsBetween(std::streamoff from, std::streamoff to);
  std::string_view lineAt(std::streamoff lineStart);
  std::streamoff previousLineStart(std::streamoff lineStart);
  std::string_view bytesBetween(std::streamoff from, std::streamoff to);
  void followEarlyEnd(const std::string& line);
  void completeEarlyEnd();
  HeaderStreamBuffer& header();

  std::string file_;
  NibwellDiagnosticHandler handler_;
  const HeaderStreamBuffer* reading_ = nullptr;
  std::unique_ptr<HeaderStreamBuffer> header_;
  std::string longLine_;
  // The class body closed early whose report waits for the names of the methods after it.
  struct EarlyEnd {
    BraceDepth braces;
    std::vector<std::string> methods;
  };
  std::optional<EarlyEnd> earlyEnd_;
  // While it waits, its report and those after it, which are handed on in order once it is
  // complete.
  std::vector<NibwellDiagnostic> held_;
  // The line that starts at or before offset `countedTo_`: where the last count stopped.
  std::streamoff countedTo_ = 0;
  std::size_t countedLine_ = 1;
};

// The message made of `parts`, allocated once: a header can have thousands of warnings.
std::string messageOf(std::initializer_list<std::string_view> parts);

// Whether SWIG can take `name` as the target of a directive.
bool isDocumentableName(const std::string& name);

// Reports "missing-example" at `tag` when `path`, whose example read as empty, is no regular file.
void reportMissingExample(DiagnosticSink* sink, std::streamoff lineStart, const char* tag,
                          const std::string& path);

// Reports "missing-name" or "invalid-target" at `tag` for the name of a record.
void checkTargetName(DiagnosticSink* sink, std::streamoff lineStart, const char* tag,
                     const std::string& name, const std::string& what);

#endif  // NIBWELL_DETAIL_DIAGNOSTIC_SINK_H_
