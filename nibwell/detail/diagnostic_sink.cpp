#include <nibwell/detail/diagnostic_sink.h>

#include <nibwell/utils.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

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

void DiagnosticSink::reportAtCommentStart(std::streamoff lineStart, const char* name,
                                          std::string message) {
  int line = lineNumber(lineStart);
  std::streamoff previousStart = line > 1 ? lineStarts_[static_cast<std::size_t>(line) - 2] : 0;
  std::size_t column = text_.find("/*!", static_cast<std::size_t>(previousStart));
  column = column < static_cast<std::size_t>(lineStart)
               ? column - static_cast<std::size_t>(previousStart)
               : 0;
  diagnostics_->push_back(
      {file_, std::max(1, line - 1), static_cast<int>(column) + 1, name, std::move(message)});
}

// Line numbers are only needed for a header that has something to report, so the index of line
// starts is made on the first report.
int DiagnosticSink::lineNumber(std::streamoff offset) {
  if (lineStarts_.empty()) {
    lineStarts_.reserve(text_.size() / 32);
    lineStarts_.push_back(0);
    for (std::size_t at = text_.find('\n'); at != std::string::npos;
         at = text_.find('\n', at + 1)) {
      lineStarts_.push_back(static_cast<std::streamoff>(at) + 1);
    }
  }
  auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int>(after - lineStarts_.begin());
}

std::size_t columnOf(const std::string& line, const char* text) {
  std::size_t at = line.find(text);
  return at == std::string::npos ? 0 : at;
}

bool isDocumentableName(const std::string& name) {
  // Names, optionally qualified, with template arguments, a destructor's "~", or an operator:
  // what SWIG takes as the target of a directive. Most names are plain identifiers.
  auto isWordCharacter = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  if (!name.empty() && std::all_of(name.begin(), name.end(), isWordCharacter) &&
      !std::isdigit(static_cast<unsigned char>(name[0]))) {
    return true;
  }
  static const std::regex pattern(
      R"(((~?[A-Za-z_]\w*(<[^<>]*(<[^<>]*>[^<>]*)*>)?)::)*)"
      R"((~?[A-Za-z_]\w*(<[^<>]*(<[^<>]*>[^<>]*)*>)?|operator\s*\S.*))");
  return std::regex_match(name, pattern);
}

void reportMissingExample(DiagnosticSink* sink, std::streamoff lineStart, std::size_t column,
                          const std::string& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  bool isRegular = std::filesystem::is_regular_file(status);
  // An empty regular file is a fine, if empty, example.
  if (isRegular && std::ifstream(path, std::ios::binary)) return;
  std::string problem = isRegular                         ? "cannot be read"
                        : std::filesystem::exists(status) ? "is not a regular file"
                                                          : "does not exist";
  sink->report(lineStart, column, "missing-example",
               "example file '" + path + "' " + problem + ": its Example section will be empty");
}

void checkTargetName(DiagnosticSink* sink, std::streamoff lineStart, std::size_t column,
                     const std::string& name, const std::string& what) {
  if (name.empty()) {
    sink->report(lineStart, column, "missing-name",
                 what + " comment without a name: no docstring is written for it");
  } else if (!isDocumentableName(name)) {
    sink->report(lineStart, column, "invalid-target",
                 "'" + name + "' is not a name SWIG can document: write the " + what +
                     " name alone; SWIG will not attach this docstring");
  }
}
