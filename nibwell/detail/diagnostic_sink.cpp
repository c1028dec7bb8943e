#include <nibwell/detail/diagnostic_sink.h>

#include <nibwell/utils.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string_view>

namespace {

// The number of line feeds in [begin, end). Plain loops, which the compiler vectorizes; a
// block's count fits a byte, so that one step counts many bytes. A header with thousands of
// warnings is counted through once, at a fraction of its reading cost.
std::size_t countLineFeeds(const char* begin, const char* end) {
  std::size_t count = 0;
  while (begin < end) {
    auto block = static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - begin, 255));
    unsigned char inBlock = 0;
    for (std::size_t i = 0; i < block; ++i) inBlock += begin[i] == '\n';
    count += inBlock;
    begin += block;
  }
  return count;
}

// The slot of a stream that holds its sink.
int sinkSlot() {
  static const int slot = std::ios_base::xalloc();
  return slot;
}

}  // namespace

DiagnosticSink::DiagnosticSink(std::string file, const std::string& text,
                               std::vector<NibwellDiagnostic>* diagnostics)
    : file_(std::move(file)), text_(text), diagnostics_(diagnostics) {}

void DiagnosticSink::attach(std::istream& stream) { stream.pword(sinkSlot()) = this; }

DiagnosticSink* DiagnosticSink::of(std::istream* stream) {
  return static_cast<DiagnosticSink*>(stream->pword(sinkSlot()));
}

std::streamoff DiagnosticSink::startOfLineJustRead(std::istream* stream,
                                                   const std::string& line) const {
  // The sink rides on a stream over the header held in memory, whose buffer reaches to the end
  // of the text: what is left in it tells the position without a seek. After a last line
  // without a line feed the stream is at its end.
  std::streamoff end = static_cast<std::streamoff>(text_.size());
  if (!stream->eof()) end -= stream->rdbuf()->in_avail() + 1;
  return std::max<std::streamoff>(0, end - static_cast<std::streamoff>(line.size()));
}

void DiagnosticSink::report(std::streamoff lineStart, std::size_t column, const char* name,
                            std::string message) {
  diagnostics_->push_back(
      {file_, lineNumber(lineStart), static_cast<int>(column) + 1, name, std::move(message)});
}

void DiagnosticSink::reportAtTag(std::streamoff lineStart, const char* tag, const char* name,
                                 std::string message) {
  auto start = static_cast<std::size_t>(lineStart);
  std::string_view line(text_.data() + start,
                        std::min(text_.find('\n', start), text_.size()) - start);
  std::size_t column = line.find(tag);
  report(lineStart, column == std::string_view::npos ? 0 : column, name, std::move(message));
}

void DiagnosticSink::reportAtCommentStart(std::streamoff lineStart, const char* name,
                                          std::string message) {
  int line = lineNumber(lineStart);
  std::streamoff previousStart =
      lineStart < 2 ? 0
                    : static_cast<std::streamoff>(
                          text_.rfind('\n', static_cast<std::size_t>(lineStart) - 2) + 1);
  std::size_t column = text_.find("/*!", static_cast<std::size_t>(previousStart));
  column = column < static_cast<std::size_t>(lineStart)
               ? column - static_cast<std::size_t>(previousStart)
               : 0;
  diagnostics_->push_back(
      {file_, std::max(1, line - 1), static_cast<int>(column) + 1, name, std::move(message)});
}

// Reports come in reading order, so the line of each is counted on from the one before (or back
// to it, after a look-ahead): the header is counted once, and only as far as its last report.
int DiagnosticSink::lineNumber(std::streamoff offset) {
  auto at = std::min(static_cast<std::size_t>(offset), text_.size());
  if (at >= countedTo_) {
    countedLine_ += countLineFeeds(text_.data() + countedTo_, text_.data() + at);
  } else {
    countedLine_ -= countLineFeeds(text_.data() + at, text_.data() + countedTo_);
  }
  countedTo_ = at;
  return static_cast<int>(countedLine_);
}

bool isDocumentableName(const std::string& name) {
  // Names, optionally qualified, with template arguments, a destructor's "~", or an operator:
  // what SWIG takes as the target of a directive. Most names are plain identifiers.
  auto isWordCharacter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  if (!name.empty() && std::all_of(name.begin(), name.end(), isWordCharacter) &&
      !(name[0] >= '0' && name[0] <= '9')) {
    return true;
  }
  static const std::regex pattern(
      R"(((~?[A-Za-z_]\w*(<[^<>]*(<[^<>]*>[^<>]*)*>)?)::)*)"
      R"((~?[A-Za-z_]\w*(<[^<>]*(<[^<>]*>[^<>]*)*>)?|operator\s*\S.*))");
  return std::regex_match(name, pattern);
}

void reportMissingExample(DiagnosticSink* sink, std::streamoff lineStart, const char* tag,
                          const std::string& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  bool isRegular = std::filesystem::is_regular_file(status);
  // An empty regular file is a fine, if empty, example.
  if (isRegular && std::ifstream(path, std::ios::binary)) return;
  std::string problem = isRegular                         ? "cannot be read"
                        : std::filesystem::exists(status) ? "is not a regular file"
                                                          : "does not exist";
  sink->reportAtTag(
      lineStart, tag, "missing-example",
      "example file '" + path + "' " + problem + ": its Example section will be empty");
}

void checkTargetName(DiagnosticSink* sink, std::streamoff lineStart, const char* tag,
                     const std::string& name, const std::string& what) {
  if (name.empty()) {
    sink->reportAtTag(lineStart, tag, "missing-name",
                      what + " comment without a name: no docstring is written for it");
  } else if (!isDocumentableName(name)) {
    sink->reportAtTag(lineStart, tag, "invalid-target",
                      "'" + name + "' is not a name SWIG can document: write the " + what +
                          " name alone; SWIG will not attach this docstring");
  }
}
