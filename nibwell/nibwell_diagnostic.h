// Diagnostics: what the readers noticed in a header that makes its docstrings worse than the
// author meant, reported by the reading code itself while it reads.
#ifndef NIBWELL_NIBWELL_DIAGNOSTIC_H_
#define NIBWELL_NIBWELL_DIAGNOSTIC_H_

#include <istream>
#include <string>
#include <vector>

#include <nibwell/nibwell_export.h>

// One warning about a header: where (line and byte column, both from 1), which kind (`name`,
// such as "missing-type"), and a message that says what the docstring will look like.
struct NIBWELL_EXPORT NibwellDiagnostic {
  std::string file;
  int line = 0;
  int column = 0;
  std::string name;
  std::string message;

  bool operator==(const NibwellDiagnostic& other) const;
  bool operator!=(const NibwellDiagnostic& other) const { return !(*this == other); }
};

// Every warning name, in the order of the documentation.
NIBWELL_EXPORT const std::vector<std::string>& nibwellDiagnosticNames();

// Where the readers of one header report to. It travels with the header stream, so that every
// reader finds it without an argument of its own; a stream without one costs the readers a
// null test. Not part of the library's interface.
class DiagnosticSink {
 public:
  // `text` is the whole header; it must outlive the sink.
  DiagnosticSink(std::string file, const std::string& text,
                 std::vector<NibwellDiagnostic>* diagnostics);

  void attach(std::istream& stream);
  // The sink attached to the stream, or null.
  static DiagnosticSink* of(std::istream* stream);

  // The offset of the start of `line`, which was the last line read from the stream.
  std::streamoff startOfLineJustRead(std::istream* stream, const std::string& line) const;

  // Reports at byte `column` (from 0) of the line that starts at `lineStart`.
  void report(std::streamoff lineStart, std::size_t column, const char* name, std::string message);

  // Reports at the "/*!" of the line before the one that starts at `lineStart`.
  void reportAtCommentStart(std::streamoff lineStart, const char* name, std::string message);

 private:
  int lineNumber(std::streamoff offset);

  std::string file_;
  const std::string& text_;
  std::vector<NibwellDiagnostic>* diagnostics_;
  std::vector<std::streamoff> lineStarts_;
};

// The byte column (from 0) of `text` in `line`, 0 when it does not occur.
std::size_t columnOf(const std::string& line, const char* text);

// Whether SWIG can take `name` as the target of a directive.
bool isDocumentableName(const std::string& name);

// Reports "missing-example" when `path`, whose example read as empty, is no regular file.
void reportMissingExample(DiagnosticSink* sink, std::streamoff lineStart, std::size_t column,
                          const std::string& path);

// Reports "missing-name" or "invalid-target" for the name of a record.
void checkTargetName(DiagnosticSink* sink, std::streamoff lineStart, std::size_t column,
                     const std::string& name, const std::string& what);

// Whether a comment line holds anything but white space and comment stars.
bool hasText(std::string line);

#endif  // NIBWELL_NIBWELL_DIAGNOSTIC_H_
