/*
 * Implements the comment-text toolkit as thin adapters over the detail scanners, cleaners,
 * escapers and atomic file writer, turning their results into the int, string and bool answers the
 * header gives. Of the stream readers, getDocStringType restores its position after peeking, while
 * processNibwellIgnore and readDocStringBlock leave the stream where they stop.
 */
#include <nibwell/utils.h>

#include <cerrno>
#include <new>

#include <nibwell/detail/os/atomic_file.h>
#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/read/element_readers.h>
#include <nibwell/detail/read/line_source.h>
#include <nibwell/detail/render/swig_literal.h>

using namespace nibwell::detail;

std::string getDocStringType(std::istream* stream, std::string line) {
  // The position is saved so that seekg can hand the same line to the next reader. When getline
  // fails, the function returns before the seek, and the stream keeps its failed state.
  std::streampos position = stream->tellg();
  if (!std::getline(*stream, line)) return "";
  stream->seekg(position);
  unsigned tags = tagsOf(line);
  // Class is tested first, so a line carrying both tags answers "class".
  if (tags & kClassTag) return "class";
  if (tags & kFunctionTag) return "function";
  return "";
}

int docStringStart(const std::string& line) { return opensComment(line) ? 1 : 0; }

int docStringEnd(const std::string& line) { return closesComment(line) ? 1 : 0; }

void cleanDocStringLine(std::string& line) {
  std::string cleaned;
  cleanLine(line, cleaned, Decoration::kFirstStar);
  line = std::move(cleaned);
}

void removeLeadingWhiteSpace(std::string& line) {
  // Erases as many leading characters as the left trim dropped: for "  ab" that is 4 - 2 = 2.
  line.erase(0, line.size() - trimmedLeft(line).size());
}

void removeTrailingWhiteSpace(std::string& line) { line.erase(trimmedRight(line).size()); }

void parseFunctionTypeAndName(const std::string& line, std::string& type, std::string& name) {
  std::string_view argument;
  // tagArgument writes only when it finds the tag, so an output whose tag is absent keeps its
  // earlier value.
  if (tagArgument(line, kArgumentTag<kTypeTag>, argument)) type = argument;
  if (tagArgument(line, kArgumentTag<kFunctionTag>, argument)) name = argument;
}

std::string parseType(std::string& line) {
  std::size_t tagStart = line.find(kArgumentTag<kTypeTag>);
  if (tagStart == std::string::npos) return "";
  TakenArgument taken = takeArgument(line, tagStart, tagStart + kArgumentTag<kTypeTag>.size());
  line = std::move(taken.rest);
  return std::move(taken.argument);
}

std::string parseExampleFileName(std::string& line, const std::string& exampleDirectory) {
  if (!contains(line, "Example")) return "";
  return exampleFileName(line, exampleDirectory);
}

void processNibwellIgnore(std::istream* stream, std::string line, const std::string& kind) {
  if (kind != "function") return;
  // The loop body is empty because the condition does the reading. It checks the current line
  // first, so a `line` that already closes the comment reads nothing, and it stops at end of
  // input.
  while (!closesComment(line) && std::getline(*stream, line)) {
  }
}

int substringInString(const std::string& text, const std::string& part) {
  return contains(text, part) ? 1 : 0;
}

std::string escapeQuotes(std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c == '"') result += '\\';
    result += c;
  }
  return result;
}

std::string escapeDocStringText(const std::string& text) {
  std::string result;
  appendEscaped(result, text, Escaping::kDocString);
  return result;
}

std::string escapeVerbatimText(const std::string& text) {
  std::string result;
  appendEscaped(result, text, Escaping::kVerbatim);
  return result;
}

std::string indentSwigDocStringLine(const std::string& text) {
  std::string result;
  appendIndentedLiterals(result, text, Escaping::kNone);
  return result;
}

std::string readDocStringBlock(std::istream* stream, std::string tagLine) {
  StreamLineSource lines(stream);
  return escapeDocStringText(readBlock(lines, tagLine));
}

std::string textBeforeCommentEnd(const std::string& line) {
  return std::string(beforeCommentEnd(line));
}

// The library's writes answer true or false, and errno says why: the one place an OsError
// becomes errno.
bool writeTextToFile(const std::string& path, const std::string& text, int mode) {
  try {
    // Mode 0 appends; every other value, negative ones included, replaces the file.
    AtomicFile file(path, mode == 0 ? AtomicFile::Mode::append : AtomicFile::Mode::replace);
    file.write(text.data(), text.size());
    file.commit();
    return true;
  } catch (const OsError& error) {
    // The OS error code becomes errno for the caller. Exceptions of other types are not caught
    // here and propagate.
    errno = error.code().value();
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
  }
  return false;
}
