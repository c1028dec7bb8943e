#include <nibwell/detail/diagnostic_sink.h>

#include <nibwell/utils.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <string_view>

namespace {

// The number of line feeds in [begin, end). Plain loops, which the compiler vectorizes: a
// block's count fits a byte and its size is a multiple of 16, so that one step counts 16 bytes.
// A header with thousands of warnings is counted through once, at a fraction of its reading cost.
std::size_t countLineFeeds(const char* begin, const char* end) {
  std::size_t count = 0;
  while (begin < end) {
    auto block = static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - begin, 240));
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

DiagnosticSink::DiagnosticSink(std::string file, NibwellDiagnosticHandler handler)
    : file_(std::move(file)), handler_(std::move(handler)) {}

void DiagnosticSink::attach(std::istream& stream, const HeaderStreamBuffer& buffer) {
  stream.pword(sinkSlot()) = this;
  reading_ = &buffer;
}

DiagnosticSink* DiagnosticSink::of(std::istream* stream) {
  return static_cast<DiagnosticSink*>(stream->pword(sinkSlot()));
}

void DiagnosticSink::report(std::streamoff lineStart, std::size_t column, const char* name,
                            std::string message) {
  add(lineNumber(lineStart), column, name, std::move(message));
}

void DiagnosticSink::add(int line, std::size_t column, const char* name, std::string message) {
  NibwellDiagnostic diagnostic;
  diagnostic.file = file_;
  diagnostic.line = line;
  diagnostic.column = static_cast<int>(column) + 1;
  diagnostic.name = name;
  diagnostic.message = std::move(message);
  if (earlyEnd_) {
    held_.push_back(std::move(diagnostic));
  } else {
    handler_(std::move(diagnostic));
  }
}

void DiagnosticSink::reportAtTag(std::streamoff lineStart, const char* tag, const char* name,
                                 std::string message) {
  std::size_t column = lineAt(lineStart).find(tag);
  report(lineStart, column == std::string_view::npos ? 0 : column, name, std::move(message));
}

void DiagnosticSink::reportAtCommentStart(std::streamoff lineStart, const char* name,
                                          std::string message) {
  int line = lineNumber(lineStart);
  std::streamoff previousStart = previousLineStart(lineStart);
  std::size_t column = lineAt(previousStart)
                           .substr(0, static_cast<std::size_t>(lineStart - previousStart))
                           .find("/*!");
  if (column == std::string_view::npos) column = 0;
  add(std::max(1, line - 1), column, name, std::move(message));
}

void DiagnosticSink::reportEarlyClassEnd(std::streamoff lineStart, const std::string& name,
                                         const BraceDepth& braces) {
  if (earlyEnd_) completeEarlyEnd();
  earlyEnd_ = EarlyEnd{braces, {}};
  reportAtTag(lineStart, "};", "early-class-end",
              messageOf({"this \"};\" closes a nested block, not class '", name,
                         "': the class ends here"}));
}

void DiagnosticSink::followEarlyEnd(const std::string& line) {
  // A line past the class's own closing brace is outside it.
  if (earlyEnd_->braces.depth() <= 0) {
    completeEarlyEnd();
    return;
  }
  earlyEnd_->braces.see(line);
}

void DiagnosticSink::scannedFunction(const NibwellFunction& record) {
  if (!earlyEnd_) return;
  earlyEnd_->methods.push_back(record.name());
  earlyEnd_->braces.commentTaken();
}

void DiagnosticSink::scannedClass() {
  if (earlyEnd_) earlyEnd_->braces.commentTaken();
}

void DiagnosticSink::finish() {
  if (earlyEnd_) completeEarlyEnd();
}

void DiagnosticSink::completeEarlyEnd() {
  std::string& message = held_.front().message;
  if (earlyEnd_->methods.empty()) {
    message += '.';
  } else {
    message += ", and the method comments after it (";
    for (const std::string& method : earlyEnd_->methods) {
      if (&method != &earlyEnd_->methods.front()) message += ", ";
      message += method;
    }
    message += ") become free functions";
  }
  earlyEnd_.reset();
  for (NibwellDiagnostic& diagnostic : held_) handler_(std::move(diagnostic));
  held_.clear();
}

// Reports come in reading order, so the line of each is counted on from the one before (or back,
// for a comment reported at its start once its end was looked for): the header is counted once,
// and only as far as its last report.
int DiagnosticSink::lineNumber(std::streamoff offset) {
  if (offset >= countedTo_) {
    countedLine_ += lineFeedsBetween(countedTo_, offset);
  } else {
    countedLine_ -= lineFeedsBetween(offset, countedTo_);
  }
  countedTo_ = offset;
  return static_cast<int>(countedLine_);
}

std::size_t DiagnosticSink::lineFeedsBetween(std::streamoff from, std::streamoff to) {
  std::size_t count = 0;
  while (from < to) {
    std::string_view bytes = bytesBetween(from, to);
    if (bytes.empty()) break;
    count += countLineFeeds(bytes.data(), bytes.data() + bytes.size());
    from += static_cast<std::streamoff>(bytes.size());
  }
  return count;
}

// The text of the line that starts at `lineStart`, without its line feed. Valid until the next
// call: a view into a window, or a copy of the line when it runs past one.
std::string_view DiagnosticSink::lineAt(std::streamoff lineStart) {
  constexpr std::streamoff kToTheEnd = std::numeric_limits<std::streamoff>::max();
  std::string_view bytes = bytesBetween(lineStart, kToTheEnd);
  std::size_t end = bytes.find('\n');
  if (end != std::string_view::npos) return bytes.substr(0, end);
  longLine_.assign(bytes);
  for (std::streamoff at = lineStart + static_cast<std::streamoff>(bytes.size()); !bytes.empty();) {
    bytes = bytesBetween(at, kToTheEnd);
    end = bytes.find('\n');
    longLine_.append(bytes.substr(0, end));
    if (end != std::string_view::npos) break;
    at += static_cast<std::streamoff>(bytes.size());
  }
  return longLine_;
}

// The start of the line before the one that starts at `lineStart` (0 for the first two lines).
std::streamoff DiagnosticSink::previousLineStart(std::streamoff lineStart) {
  // The line feed at lineStart - 1 ends the previous line; the last one before it starts it.
  // It is looked for in stretches back from there, each read forward as the window allows.
  for (std::streamoff end = lineStart - 1; end > 0;) {
    std::streamoff from = std::max<std::streamoff>(0, end - 4096);
    std::streamoff lastFeed = -1;
    for (std::streamoff at = from; at < end;) {
      std::string_view bytes = bytesBetween(at, end);
      if (bytes.empty()) break;
      std::size_t feed = bytes.rfind('\n');
      if (feed != std::string_view::npos) lastFeed = at + static_cast<std::streamoff>(feed);
      at += static_cast<std::streamoff>(bytes.size());
    }
    if (lastFeed >= 0) return lastFeed + 1;
    end = from;
  }
  return 0;
}

// The bytes from `from` on, up to `to`, that a window holds: at least one while from < to, unless
// the file ended early. Reports are about lines just read, which the readers' own window mostly
// still holds; the sink reads the file itself only for what that window has left behind.
std::string_view DiagnosticSink::bytesBetween(std::streamoff from, std::streamoff to) {
  std::string_view bytes = reading_ ? reading_->held(from) : std::string_view();
  if (bytes.empty()) bytes = header().bytesFrom(from);
  return bytes.substr(0, static_cast<std::size_t>(std::min<std::streamoff>(
                             static_cast<std::streamoff>(bytes.size()), to - from)));
}

HeaderStreamBuffer& DiagnosticSink::header() {
  if (!header_) header_ = std::make_unique<HeaderStreamBuffer>(file_);
  return *header_;
}

std::string messageOf(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string message;
  message.reserve(size);
  for (std::string_view part : parts) message += part;
  return message;
}

bool isDocumentableName(const std::string& name) {
  // Names, optionally qualified, with template arguments, a destructor's "~", or an operator:
  // what SWIG takes as the target of a directive. Most names are plain identifiers.
  static constexpr auto kWordCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
      table[c] =
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    return table;
  }();
  auto isWordCharacter = [](char c) { return kWordCharacters[static_cast<unsigned char>(c)]; };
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
