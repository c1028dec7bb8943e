// The element and record readers driven from an arbitrary stream. The first byte chooses the
// reader, the rest of the first line is its tag line and the remaining bytes are the stream.
// Besides crashes and out-of-bounds reads, the readers' stream contracts are checked against a
// model computed from the bytes: where a reader must leave the stream decides what the next
// reader of a header sees, and a fault there loses or repeats documentation silently.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include <nibwell/nibwell.h>

#include "fuzz_fixture.h"

namespace {

const std::string::size_type kAtEnd = std::string::npos;

fuzz::Workspace* workspace;

// The offset of the start of the first line of `text` that `stops` accepts, or kAtEnd.
std::string::size_type firstLineStart(const std::string& text,
                                      const std::function<bool(const std::string&)>& stops) {
  std::string::size_type start = 0;
  while (start < text.size()) {
    std::string::size_type end = text.find('\n', start);
    if (stops(text.substr(start, end == kAtEnd ? kAtEnd : end - start))) return start;
    if (end == kAtEnd) break;
    start = end + 1;
  }
  return kAtEnd;
}

bool endsBlock(const std::string& line) {
  return docStringEnd(line) || substringInString(line, "@");
}

// Where the stream stands: its offset, or kAtEnd when nothing is left to read.
std::string::size_type position(std::istringstream& stream, const std::string& text) {
  if (!stream.good()) return kAtEnd;
  auto offset = static_cast<std::string::size_type>(stream.tellg());
  return offset >= text.size() ? kAtEnd : offset;
}

// A block reader (description, note, return, parameter) reads nothing when its tag line ends
// the comment, and otherwise stops before the first line that holds "@" or "*/".
void checkBlockEnd(std::istringstream& stream, const std::string& text, bool readNothing) {
  std::string::size_type stop = readNothing ? 0 : firstLineStart(text, endsBlock);
  if (text.empty()) stop = kAtEnd;
  fuzz::check(position(stream, text) == stop, "a block reader gives back its stopping line");
}

void checkText(const NibwellDescription& description) {
  fuzz::check(fuzz::isEscapedText(description.str()), "a block's text is escaped");
  fuzz::check(fuzz::isLiteralFragment(description.swigDocString()), "a block renders as literals");
}

// The parameter and return readers clean their tag line before they hand it to the block
// reader, which then reads nothing when the cleaned line closes the comment.
bool cleanedLineCloses(std::string tagLine) {
  cleanDocStringLine(tagLine);
  return docStringEnd(tagLine);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  workspace = new fuzz::Workspace();
  std::atexit([] { delete workspace; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string::size_type lineEnd = bytes.find('\n');
  std::string tagLine = bytes.substr(0, lineEnd);
  std::string text = lineEnd == kAtEnd ? std::string() : bytes.substr(lineEnd + 1);
  std::istringstream stream(text);
  bool tagLineCloses = docStringEnd(tagLine);

  switch (data[0] % 9) {
    case 0: {
      NibwellDescription description(&stream, tagLine);
      checkBlockEnd(stream, text, tagLineCloses);
      checkText(description);
      break;
    }
    case 1: {
      NibwellNote note(&stream, tagLine);
      checkBlockEnd(stream, text, tagLineCloses);
      fuzz::check(fuzz::isEscapedText(note.str()), "a note's text is escaped");
      fuzz::check(fuzz::isLiteralFragment(note.swigDocString()), "a note renders as literals");
      break;
    }
    case 2: {
      NibwellParameter parameter(&stream, tagLine, fuzz::parameterTypes());
      // The name is taken off the cleaned line first, so a "*/" that cleaning made may be left
      // in the name: the block then reads on. Either end is one the reader may choose.
      std::string::size_type at = position(stream, text);
      if (!(at == 0 && !tagLineCloses)) checkBlockEnd(stream, text, tagLineCloses);
      checkText(parameter.description());
      parameter.swigDocString();
      break;
    }
    case 3: {
      NibwellReturn result(&stream, tagLine);
      checkBlockEnd(stream, text, tagLineCloses || cleanedLineCloses(tagLine));
      checkText(result.description());
      fuzz::check(fuzz::isLiteralFragment(result.swigDocString()), "a return renders as literals");
      break;
    }
    case 4: {
      NibwellFunction record(&stream, tagLine, workspace->directory(), fuzz::functionTypes(),
                             fuzz::parameterTypes());
      record.generateSwigDocString();
      record.generateOverloadedSwigDocString(static_cast<int>(size % 12));
      std::ostringstream out;
      NibwellFunction::writeSwigDocStrings({record, record}, out);
      break;
    }
    case 5: {
      std::istringstream whole(bytes);
      NibwellClass record(&whole, workspace->directory(), fuzz::functionTypes(),
                          fuzz::parameterTypes());
      record.generateSwigDocString();
      break;
    }
    case 6: {
      std::string kind = getDocStringType(&stream, tagLine);
      fuzz::check(kind.empty() || kind == "class" || kind == "function", "a known kind");
      // The look-ahead gives the line back: the stream stands where it stood.
      if (!text.empty()) fuzz::check(position(stream, text) == 0, "the look-ahead restores");
      break;
    }
    default: {
      std::string kind = data[0] % 9 == 7 ? "function" : tagLine;
      processNibwellIgnore(&stream, tagLine, kind);
      // Skipping reads through the first line that closes the comment, unless the tag line
      // itself closes it or the kind is not "function".
      std::string::size_type stop = 0;
      if (kind == "function" && !tagLineCloses) {
        std::string::size_type closing = firstLineStart(text, docStringEnd);
        std::string::size_type next = closing == kAtEnd ? kAtEnd : text.find('\n', closing);
        stop = next == kAtEnd ? kAtEnd : next + 1;
      }
      if (text.empty() || stop >= text.size()) stop = kAtEnd;
      fuzz::check(position(stream, text) == stop, "skipping an ignored comment ends after it");
      break;
    }
  }
  return 0;
}
