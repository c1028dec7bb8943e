#include <nibwell/detail/read/element_readers.h>

#include <nibwell/detail/read/comment_lines.h>

namespace nibwell::detail {

namespace {

// The text of a line that closes the comment, before its "*/", cleaned and trimmed. A lone "*"
// (" **/") is decoration, as on the lines before.
std::string closingLineText(std::string_view line) {
  std::string cleaned;
  cleanLine(beforeCommentEnd(line), cleaned);
  trimInPlace(cleaned);
  if (cleaned == "*") cleaned.clear();
  return cleaned;
}

// The text of a continuation line: cleaning a line without "@" and "*/" takes out its decoration
// and nothing else; then it is trimmed. Returned as the two parts around the decoration.
std::pair<std::string_view, std::string_view> continuationText(std::string_view line) {
  std::size_t decoration = decorationAt(line, Decoration::kLeadingStar);
  if (decoration == std::string_view::npos) return {trimmed(line), {}};
  // The text around the decoration, trimmed as one: white space may stand on either side of it.
  std::string_view before = trimmedLeft(line.substr(0, decoration));
  std::string_view after = line.substr(decoration + 2);
  if (before.empty()) return {trimmed(after), {}};
  after = trimmedRight(after);
  return {after.empty() ? trimmedRight(before) : before, after};
}

// Appends a continuation line. A lone "*" is an empty line too: what a formatter leaves of " * "
// once it strips trailing blanks.
void appendContinuation(std::string& text, std::string_view line) {
  auto [before, after] = continuationText(line);
  text += '\n';
  if (before == "*" && after.empty()) return;
  text += before;
  text += after;
}

bool readExampleTag(std::string& line, std::string_view original, std::size_t lineNumber,
                    std::string_view tag, ReadContext& context,
                    std::vector<ExampleText>& examples) {
  if (!contains(line, tag)) return false;
  std::string path = exampleFileName(line, context.exampleDirectory);
  const ExampleFile& file = context.examples.read(context.exampleDirectory, path);
  examples.push_back(file.text);
  if (file.problem && context.reporter.enabled()) {
    context.reporter.reportAtTag(lineNumber, original, tag, "missing-example",
                                 messageOf({"example file '", path, "' ", file.problem,
                                            ": its Example section will be empty"}));
  }
  return true;
}

// Reads the continuation lines of a block whose tag line, cleaned once, gave `text`.
std::string readBlockAfter(LineSource& lines, std::string text) {
  text.erase(0, text.size() - trimmedLeft(text).size());
  std::string_view line;
  while (lines.next(line)) {
    bool hasTag = line.find('@') != std::string_view::npos;
    if (hasTag || closesComment(line)) {
      if (!hasTag) {
        std::string last = closingLineText(line);
        if (!last.empty()) text.append("\n").append(last);
      }
      lines.putBack();
      trimInPlace(text);
      return text;
    }
    appendContinuation(text, line);
  }
  return text;
}

}  // namespace

std::string readBlock(LineSource& lines, std::string_view tagLine) {
  if (closesComment(tagLine)) return closingLineText(tagLine);
  std::string text;
  cleanLine(tagLine, text);
  return readBlockAfter(lines, std::move(text));
}

ParameterDoc readParameter(LineSource& lines, std::string_view tagLine, ReadContext& context,
                           bool* typeLineMissing) {
  ParameterDoc parameter;
  // A "@param" line that closes the comment is the whole element: nothing after the "*/" belongs
  // to it, and no "@type" line can follow inside the comment.
  bool closes = closesComment(tagLine);
  std::string cleaned;
  cleanLine(closes ? beforeCommentEnd(tagLine) : tagLine, cleaned);
  std::string_view text = trimmedLeft(cleaned);
  // "@param[out] name" marks a parameter the function only writes.
  constexpr std::string_view kOutMark = "[out]";
  if (text.substr(0, kOutMark.size()) == kOutMark) {
    parameter.isOut = true;
    text = trimmedLeft(text.substr(kOutMark.size()));
  }
  // Only a space ends the name, so a tab stays inside it.
  parameter.name = trimmedRight(text.substr(0, text.find(' ')));
  std::string_view rest = text.substr(parameter.name.size());
  if (typeLineMissing) *typeLineMissing = true;
  if (closes) {
    parameter.description = trimmed(rest);
    return parameter;
  }
  parameter.description = readBlockAfter(lines, std::string(rest));
  std::string_view typeLine;
  if (!lines.next(typeLine)) return parameter;
  lines.putBack();
  if (!contains(typeLine, kTagWord<kTypeTag>)) return parameter;
  if (typeLineMissing) *typeLineMissing = false;
  std::string_view type;
  if (tagArgument(typeLine, kArgumentTag<kTypeTag>, type)) parameter.type = type;
  parameter.pyType = lookUp(context.parameterTypes, parameter.type);
  if (context.reporter.enabled() && parameter.pyType.empty() && !parameter.type.empty()) {
    context.reporter.reportAtTag(
        lines.lineNumber() + 1, typeLine, kTagWord<kTypeTag>, "unmapped-type",
        messageOf({"parameter type '", parameter.type,
                   "' is not in the parameter type table: the docstring shows the C++ type"}));
  }
  return parameter;
}

std::string readReturn(LineSource& lines, std::string_view tagLine) {
  // A "@return" line that closes the comment is the whole element: nothing further is read.
  bool closes = closesComment(tagLine);
  std::string cleaned;
  cleanLine(closes ? beforeCommentEnd(tagLine) : tagLine, cleaned);
  std::string_view text = trimmedLeft(cleaned);
  return closes ? std::string(trimmed(text)) : readBlockAfter(lines, std::string(text));
}

bool readExampleTags(std::string& line, std::string_view original, std::size_t lineNumber,
                     ReadContext& context, std::vector<ExampleText>& python,
                     std::vector<ExampleText>& cpp) {
  if (!contains(line, "Example")) return false;
  bool hasPython =
      readExampleTag(line, original, lineNumber, kTagWord<kPythonExampleTag>, context, python);
  bool hasCpp = readExampleTag(line, original, lineNumber, kTagWord<kCppExampleTag>, context, cpp);
  return hasPython || hasCpp;
}

std::string exampleFileName(std::string& line, const std::string& exampleDirectory) {
  std::size_t open = line.find('{');
  if (open == std::string::npos) return exampleDirectory + "/";
  TakenArgument taken = takeArgument(line, open, open + 1);
  line = std::move(taken.rest);
  return exampleDirectory + "/" + std::string(trimmed(taken.argument));
}

}  // namespace nibwell::detail
