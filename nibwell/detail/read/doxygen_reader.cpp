#include <nibwell/detail/read/doxygen_reader.h>

#include <algorithm>
#include <memory>

#include <nibwell/detail/read/doxygen_markup.h>
#include <nibwell/detail/read/element_readers.h>
#include <nibwell/detail/text/character_set.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

enum class Kind {
  kBrief,
  kDetails,
  kParam,
  kTParam,
  kReturn,
  kRetval,
  kNote,
  kWarning,
  kSee,
  kThrows,
  kCode,
  kVerbatim,
  kInclude,
  kSnippet,
  kLineDropped,
  kOtherSubject,
  kCond,
  kInternal,
  kCopyDoc,
  kCopyBrief,
  kParagraph,
};

struct Command {
  std::string_view name;
  Kind kind;
  std::string_view notePrefix = {};  // the word a note opens with
};

// Every command that starts a section or a block, wherever it stands on a line, and what it
// starts.
constexpr Command kCommands[] = {
    {"brief", Kind::kBrief},
    {"short", Kind::kBrief},
    {"details", Kind::kDetails},
    {"param", Kind::kParam},
    {"tparam", Kind::kTParam},
    {"return", Kind::kReturn},
    {"returns", Kind::kReturn},
    {"result", Kind::kReturn},
    {"retval", Kind::kRetval},
    {"note", Kind::kNote},
    {"remark", Kind::kNote},
    {"remarks", Kind::kNote},
    {"attention", Kind::kNote},
    {"pre", Kind::kNote, "Precondition: "},
    {"post", Kind::kNote, "Postcondition: "},
    {"since", Kind::kNote, "Since: "},
    {"deprecated", Kind::kNote, "Deprecated: "},
    {"invariant", Kind::kNote, "Invariant: "},
    {"todo", Kind::kNote, "To do: "},
    {"bug", Kind::kNote, "Bug: "},
    {"test", Kind::kNote, "Test: "},
    {"author", Kind::kNote, "Author: "},
    {"authors", Kind::kNote, "Authors: "},
    {"version", Kind::kNote, "Version: "},
    {"date", Kind::kNote, "Date: "},
    {"copyright", Kind::kNote, "Copyright: "},
    {"warning", Kind::kWarning},
    {"see", Kind::kSee},
    {"sa", Kind::kSee},
    {"throws", Kind::kThrows},
    {"throw", Kind::kThrows},
    {"exception", Kind::kThrows},
    {"code", Kind::kCode},
    {"verbatim", Kind::kVerbatim},
    {"include", Kind::kInclude},
    {"includelineno", Kind::kInclude},
    {"snippet", Kind::kSnippet},
    // A comment with one of these documents a file or a page, not the declaration after it.
    {"file", Kind::kOtherSubject},
    {"mainpage", Kind::kOtherSubject},
    {"page", Kind::kOtherSubject},
    {"dir", Kind::kOtherSubject},
    // Where the documentation stands in Doxygen's pages, which a docstring has no room for.
    {"name", Kind::kLineDropped},
    {"defgroup", Kind::kLineDropped},
    {"addtogroup", Kind::kLineDropped},
    {"weakgroup", Kind::kLineDropped},
    {"ingroup", Kind::kLineDropped},
    {"class", Kind::kLineDropped},
    {"struct", Kind::kLineDropped},
    {"union", Kind::kLineDropped},
    {"enum", Kind::kLineDropped},
    {"fn", Kind::kLineDropped},
    {"var", Kind::kLineDropped},
    {"typedef", Kind::kLineDropped},
    {"def", Kind::kLineDropped},
    {"namespace", Kind::kLineDropped},
    {"overload", Kind::kLineDropped},
    {"headerfile", Kind::kLineDropped},
    {"relates", Kind::kLineDropped},
    {"related", Kind::kLineDropped},
    {"relatesalso", Kind::kLineDropped},
    {"relatedalso", Kind::kLineDropped},
    {"memberof", Kind::kLineDropped},
    {"public", Kind::kLineDropped},
    {"protected", Kind::kLineDropped},
    {"private", Kind::kLineDropped},
    {"static", Kind::kLineDropped},
    {"pure", Kind::kLineDropped},
    {"anchor", Kind::kLineDropped},
    {"hideinitializer", Kind::kLineDropped},
    {"showinitializer", Kind::kLineDropped},
    {"nosubgrouping", Kind::kLineDropped},
    {"callgraph", Kind::kLineDropped},
    {"callergraph", Kind::kLineDropped},
    {"hidecallgraph", Kind::kLineDropped},
    {"hidecallergraph", Kind::kLineDropped},
    {"cond", Kind::kCond},
    {"internal", Kind::kInternal},
    {"copydoc", Kind::kCopyDoc},
    {"copydetails", Kind::kCopyDoc},
    {"copybrief", Kind::kCopyBrief},
    {"par", Kind::kParagraph},
};

const Command* commandNamed(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// The next word of `text`, which loses it and the blanks around it.
std::string_view takeWord(std::string_view& text) {
  text = trimmedLeft(text);
  std::size_t end = 0;
  while (end < text.size() && !isWhiteSpace(text[end])) ++end;
  std::string_view word = text.substr(0, end);
  text = trimmedLeft(text.substr(end));
  return word;
}

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The first characters of the lines that may open a block, and of list items.
constexpr CharacterSet kBlockStarts("`~<\\@");
constexpr CharacterSet kListStarts("-*+0123456789");

// Whether a line of prose opens a list item; `item` is then its text after the marker.
bool isListItem(std::string_view text, std::string_view& item) {
  if (!kListStarts.holds(text[0])) return false;
  for (std::string_view marker : {"- ", "* ", "+ ", "-# "}) {
    if (startsWith(text, marker)) {
      item = text.substr(marker.size());
      return true;
    }
  }
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits > 0 && digits + 1 < text.size() && (text[digits] == '.' || text[digits] == ')') &&
      text[digits + 1] == ' ') {
    item = text.substr(digits + 2);
    return true;
  }
  return false;
}

// Whether the Python example mark "{.py}" or a fence's "py"/"python" names the code's language.
bool isPythonLanguage(std::string_view language) {
  language = trimmed(language);
  if (startsWith(language, "{")) language = language.substr(1, language.find('}') - 1);
  if (startsWith(language, ".")) language.remove_prefix(1);
  return language == "py" || language == "python";
}

// The lines of the snippet `label` of an example text: those between the two lines that hold
// "[label]".
ExampleText snippetOf(const ExampleText& text, std::string_view label) {
  if (!text) return text;
  std::string marker = "[" + std::string(label) + "]";
  std::string_view rest(*text);
  std::string snippet;
  bool inside = false;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (contains(line, marker)) {
      if (inside) break;
      inside = true;
      continue;
    }
    if (inside) snippet.append(line).append("\n");
  }
  return std::make_shared<const std::string>(std::move(snippet));
}

// The HTML tags around inline code.
struct CodeTag {
  std::string_view open;
  std::string_view close;
};
constexpr CodeTag kCodeTags[] = {{"<tt>", "</tt>"}, {"<code>", "</code>"}};

// Where the inline code that opens at `at` ("`", "``", "<tt>" or "<code>", in any case) ends, its
// closing mark included: the line's end for a tag not closed on it, `at` where no code opens.
std::size_t inlineCodeEnd(std::string_view text, std::size_t at) {
  if (text[at] == '`') {
    std::size_t ticks = std::min(text.find_first_not_of('`', at), text.size()) - at;
    std::size_t close = text.find(text.substr(at, ticks), at + ticks);
    return close == std::string_view::npos ? at : close + ticks;
  }
  // HTML's names are the same in any case.
  auto tagAt = [text](std::size_t from, std::string_view tag) {
    return text.size() - from >= tag.size() &&
           std::equal(tag.begin(), tag.end(), text.begin() + static_cast<std::ptrdiff_t>(from),
                      [](char a, char b) { return a == (b | 0x20); });
  };
  for (const CodeTag& tag : kCodeTags) {
    if (!tagAt(at, tag.open)) continue;
    for (std::size_t end = text.find('<', at + 1); end != std::string_view::npos;
         end = text.find('<', end + 1)) {
      if (tagAt(end, tag.close)) return end + tag.close.size();
    }
    return text.size();
  }
  return at;
}

// The characters that may open inline code.
constexpr CharacterSet kCodeStarts("`<");

// The "@" and "\" of a line in order, found with the library's searches (most lines of prose hold
// none), each character searched for once over the line.
class CommandMarks {
 public:
  explicit CommandMarks(std::string_view text)
      : text_(text), at_(findIn('@', 0)), backslash_(findIn('\\', 0)) {}

  // The first at `from` or after it, or the line's size; `from` never goes back.
  std::size_t from(std::size_t from) {
    if (at_ < from) at_ = findIn('@', from);
    if (backslash_ < from) backslash_ = findIn('\\', from);
    return std::min(at_, backslash_);
  }

 private:
  std::size_t findIn(char c, std::size_t from) const {
    return std::min(text_.find(c, from), text_.size());
  }

  std::string_view text_;
  std::size_t at_;
  std::size_t backslash_;
};

// Where the next command that starts a section stands in `text` after `from`, or text.size(): a
// command of the table that is a word of its own, after white space, and not in inline code.
// Doxygen starts the section there wherever it stands on the line; "a@b.org", "\\return" and
// "@@" are no commands.
std::size_t nextSectionCommand(std::string_view text, std::size_t from, CommandMarks& marks) {
  std::size_t codeFrom = from;  // where inline code is looked for next
  for (std::size_t at = marks.from(from + 1); at < text.size(); at = marks.from(at + 1)) {
    if (!isWhiteSpace(text[at - 1])) continue;
    std::size_t end = commandEnd(text, at);
    if (end == at || !commandNamed(text.substr(at + 1, end - at - 1))) continue;
    std::string_view before = text.substr(0, at);
    for (std::size_t code = kCodeStarts.findIn(before, codeFrom); code < at;
         code = kCodeStarts.findIn(before, codeFrom)) {
      codeFrom = std::max(code + 1, inlineCodeEnd(text, code));
    }
    if (codeFrom <= at) return at;
  }
  return text.size();
}

class Parser {
 public:
  Parser(DoxygenDoc& doc, ReadContext& context, const CopySource& copies)
      : doc_(doc), context_(context), copies_(copies) {}

  void line(const DoxygenLine& line);
  void finish();

 private:
  enum class Block { kNone, kCode, kPythonCode, kVerbatim, kPre, kFence, kFormula, kSkipped };

  std::size_t readUpToBlockEnd(const DoxygenLine& line);
  std::size_t startsBlock(std::string_view text);
  std::size_t blockOnItsLine(std::string_view text);
  std::size_t blockLine(const DoxygenLine& line);
  void endBlock();
  void part(std::string_view text, const DoxygenLine& line);
  bool command(const DoxygenLine& line, std::string_view text);
  void section(std::string& target, std::string_view rest, const DoxygenLine& line);
  void endParagraph();
  void closeSection();
  void prose(std::string_view text, const DoxygenLine& line);
  void append(std::string_view text);
  void param(std::string_view rest, const DoxygenLine& line, std::size_t column);
  void include(std::string_view rest, const DoxygenLine& line, bool isSnippet);
  void copy(std::string_view rest, bool briefOnly);
  void reportUnknown(const DoxygenLine& line, std::string_view text, const UnknownCommand& unknown);

  DoxygenDoc& doc_;
  ReadContext& context_;
  const CopySource& copies_;
  std::string* target_ = &doc_.details;
  bool newParagraph_ = false;
  bool inList_ = false;
  bool explicitBrief_ = false;
  // The parameters documented by the "@param a,b" read last: the first holds the description.
  std::size_t sharedParamsStart_ = 0;
  std::vector<std::pair<std::string, std::string>> retvals_;
  Block block_ = Block::kNone;
  std::string blockEnd_;  // the command or fence that ends the block
  int skippedDepth_ = 0;
  std::vector<std::string> blockLines_;
  std::vector<UnknownCommand> unknown_;
  std::string marked_;   // the line being read, as reStructuredText
  std::string scratch_;  // takes what is left out (a template parameter's text)
};

// A block may open and end on the line, which goes on after it: each turn reads up to the end of
// a block's opener or of a block.
void Parser::line(const DoxygenLine& line) {
  DoxygenLine rest = line;
  while (true) {
    std::size_t after = std::min(readUpToBlockEnd(rest), rest.text.size());
    if (trimmed(rest.text.substr(after)).empty()) return;
    rest = {rest.text.substr(after), rest.number, rest.column + after};
  }
}

// Reads the line up to the end of a block's opener or of a block, and returns where it goes on
// after it, or npos where it is read to its end.
std::size_t Parser::readUpToBlockEnd(const DoxygenLine& line) {
  if (block_ != Block::kNone) return blockLine(line);
  std::string_view text = trimmed(line.text);
  if (text.empty()) {
    endParagraph();
    return std::string_view::npos;
  }
  if (std::size_t opener = kBlockStarts.holds(text[0]) ? startsBlock(text) : 0) {
    return static_cast<std::size_t>(text.data() - line.text.data()) + opener;
  }
  // A section command starts its section wherever it stands on the line; a block that one opens
  // takes the rest of the line, or what stands before its end on the line.
  CommandMarks marks(text);
  for (std::size_t at = 0; at < text.size() && block_ == Block::kNone;) {
    std::size_t next = nextSectionCommand(text, at, marks);
    std::string_view piece = trimmed(text.substr(at, next - at));
    if (!piece.empty()) part(piece, line);
    if (block_ != Block::kNone) next = at + blockOnItsLine(text.substr(at));
    at = next;
  }
  return std::string_view::npos;
}

// Reads a part of a line that holds one command at most, at its start.
void Parser::part(std::string_view text, const DoxygenLine& line) {
  if ((text[0] == '@' || text[0] == '\\') && command(line, text)) return;
  prose(text, line);
}

// Starts the block that the line opens, if any: a fence, "<pre>", a formula or a group's brace.
// Returns the size of its opener, whose line the block takes after it; 0 where none opens.
std::size_t Parser::startsBlock(std::string_view text) {
  if (startsWith(text, "```") || startsWith(text, "~~~")) {
    block_ = isPythonLanguage(text.substr(3)) ? Block::kPythonCode : Block::kFence;
    blockEnd_.assign(text.substr(0, 3));
    return text.size();
  }
  if (startsWith(text, "<pre>")) {
    block_ = Block::kPre;
    blockEnd_ = "</pre>";
    return 5;
  }
  if (startsWith(text, "\\f[") || startsWith(text, "@f[")) {
    block_ = Block::kFormula;
    blockEnd_ = "f]";
    return 3;
  }
  return text == "@{" || text == "@}" || text == "\\{" || text == "\\}" ? text.size() : 0;
}

bool Parser::command(const DoxygenLine& line, std::string_view text) {
  std::size_t end = commandEnd(text, 0);
  if (end == 0) return false;
  const Command* found = commandNamed(text.substr(1, end - 1));
  if (!found) return false;
  std::string_view rest = trimmedLeft(text.substr(end));
  switch (found->kind) {
    case Kind::kBrief:
      explicitBrief_ = true;
      section(doc_.brief, rest, line);
      break;
    case Kind::kDetails:
      endParagraph();
      prose(rest, line);
      break;
    case Kind::kParam:
      param(rest, line, line.column + static_cast<std::size_t>(text.data() - line.text.data()));
      break;
    case Kind::kTParam:
      // A template is instantiated before Python sees it: its parameters are no Python's.
      closeSection();
      target_ = &scratch_;
      break;
    case Kind::kReturn:
      section(doc_.returns, rest, line);
      break;
    case Kind::kRetval: {
      closeSection();
      std::string value(takeWord(rest));
      retvals_.emplace_back(std::move(value), std::string());
      section(retvals_.back().second, rest, line);
      break;
    }
    case Kind::kNote:
      closeSection();
      doc_.notes.emplace_back(found->notePrefix);
      section(doc_.notes.back(), rest, line);
      break;
    case Kind::kWarning:
      closeSection();
      doc_.extra.warnings.emplace_back();
      section(doc_.extra.warnings.back(), rest, line);
      break;
    case Kind::kSee:
      closeSection();
      doc_.extra.seeAlso.emplace_back();
      section(doc_.extra.seeAlso.back(), rest, line);
      break;
    case Kind::kThrows: {
      closeSection();
      std::string type(takeWord(rest));
      doc_.extra.raises.push_back({std::move(type), {}});
      section(doc_.extra.raises.back().description, rest, line);
      break;
    }
    case Kind::kCode:
      block_ = isPythonLanguage(rest) ? Block::kPythonCode : Block::kCode;
      blockEnd_ = "endcode";
      break;
    case Kind::kVerbatim:
      block_ = Block::kVerbatim;
      blockEnd_ = "endverbatim";
      break;
    case Kind::kInclude:
    case Kind::kSnippet:
      include(rest, line, found->kind == Kind::kSnippet);
      break;
    case Kind::kLineDropped:
      break;
    case Kind::kOtherSubject:
      doc_.documentsOtherSubject = true;
      break;
    case Kind::kCond:
    case Kind::kInternal:
      block_ = Block::kSkipped;
      blockEnd_ = found->kind == Kind::kCond ? "endcond" : "endinternal";
      skippedDepth_ = 1;
      break;
    case Kind::kCopyDoc:
    case Kind::kCopyBrief:
      copy(rest, found->kind == Kind::kCopyBrief);
      break;
    case Kind::kParagraph:
      endParagraph();
      prose(rest, line);
      endParagraph();
      break;
  }
  return true;
}

// Where the line's end of a block that `end` ends stands ("@endcode" or "\\endcode", a fence,
// "</pre>", "\\f]"), or npos.
std::size_t blockEndAt(std::string_view text, std::string_view end) {
  if (end == "```" || end == "~~~") return startsWith(trimmedLeft(text), end) ? 0 : text.npos;
  if (end == "</pre>") return text.find(end);
  for (std::size_t at = text.find(end); at != std::string_view::npos; at = text.find(end, at + 1)) {
    if (at > 0 && (text[at - 1] == '@' || text[at - 1] == '\\')) return at - 1;
  }
  return std::string_view::npos;
}

// Where a line goes on after the end of a block that stands at `end`: after "\endcode", "\f]" or
// "</pre>"; a fence ends its line.
std::size_t afterBlockEnd(std::size_t end, std::string_view blockEnd) {
  if (blockEnd == "```" || blockEnd == "~~~") return std::string_view::npos;
  return end + (blockEnd == "</pre>" ? 0 : 1) + blockEnd.size();
}

// `text` opens with the command that opened the block. Where the block ends on the same line
// ("\code x = 1; \endcode"), it holds the text between, and the line goes on after its end:
// returns where, or text.size() where the block goes on over the next lines.
std::size_t Parser::blockOnItsLine(std::string_view text) {
  std::size_t end = blockEndAt(text, blockEnd_);
  if (end == std::string_view::npos) return text.size();
  std::size_t after = afterBlockEnd(end, blockEnd_);
  if (block_ == Block::kSkipped) {
    block_ = Block::kNone;
    return after;
  }
  // The code starts after the command and its language ("{.py}").
  std::size_t start = commandEnd(text, 0);
  if (text[start] == '{') {
    std::size_t close = text.substr(0, end).find('}', start);
    if (close != std::string_view::npos) start = close + 1;
  }
  std::string_view code = trimmed(text.substr(start, end - start));
  if (!code.empty()) blockLines_.emplace_back(code);
  endBlock();
  return after;
}

// Reads a line of the block; returns where the line goes on after the block's end, or npos.
std::size_t Parser::blockLine(const DoxygenLine& line) {
  std::string_view text = line.text;
  std::size_t end = blockEndAt(text, blockEnd_);
  if (block_ == Block::kSkipped) {
    std::string_view start = trimmedLeft(text);
    if (blockEnd_ == "endcond" && (startsWith(start, "@cond") || startsWith(start, "\\cond"))) {
      ++skippedDepth_;
      return std::string_view::npos;
    }
    if (end == std::string_view::npos || --skippedDepth_ > 0) return std::string_view::npos;
    block_ = Block::kNone;
    return afterBlockEnd(end, blockEnd_);
  }
  if (end == std::string_view::npos) {
    blockLines_.emplace_back(text);
    return std::string_view::npos;
  }
  // What stands before the end on its line belongs to the block.
  std::string_view before = text.substr(0, end);
  if (!trimmed(before).empty()) blockLines_.emplace_back(before);
  endBlock();
  return afterBlockEnd(end, blockEnd_);
}

void Parser::endBlock() {
  Block block = block_;
  block_ = Block::kNone;
  if (block == Block::kFormula) {
    std::string formula;
    for (const std::string& line : blockLines_) {
      if (!formula.empty()) formula += ' ';
      formula += trimmed(line);
    }
    blockLines_.clear();
    newParagraph_ = true;
    append(":math:`" + formula + "`");
    newParagraph_ = true;
    return;
  }
  // The block keeps the indentation of its lines relative to each other.
  std::size_t shared = std::string_view::npos;
  for (const std::string& line : blockLines_) {
    if (!trimmed(line).empty()) shared = std::min(shared, line.size() - trimmedLeft(line).size());
  }
  std::string code;
  for (const std::string& line : blockLines_) {
    code.append(trimmed(line).empty() ? std::string_view() : std::string_view(line).substr(shared))
        .append("\n");
  }
  blockLines_.clear();
  if (block == Block::kPythonCode) {
    doc_.pythonExamples.push_back(std::make_shared<const std::string>(std::move(code)));
    return;
  }
  if (code.empty()) return;
  std::string& target = *target_;
  if (!target.empty()) target += "\n\n";
  target += "::\n\n";
  std::string_view rest(code);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty()) target.append("    ").append(line);
    rest = rest.substr(end + 1);
    if (!rest.empty()) target += '\n';
  }
  newParagraph_ = true;
  inList_ = false;
}

void Parser::section(std::string& target, std::string_view rest, const DoxygenLine& line) {
  closeSection();
  target_ = &target;
  newParagraph_ = !target.empty();
  inList_ = false;
  if (!rest.empty()) prose(rest, line);
}

void Parser::endParagraph() {
  closeSection();
  target_ = &doc_.details;
  newParagraph_ = true;
  inList_ = false;
}

// The parameters that one "@param a,b" documents share its description.
void Parser::closeSection() {
  for (std::size_t i = sharedParamsStart_ + 1; i < doc_.params.size(); ++i) {
    doc_.params[i].description = doc_.params[sharedParamsStart_].description;
  }
  sharedParamsStart_ = doc_.params.size();
}

void Parser::append(std::string_view text) {
  std::string& target = *target_;
  if (target.empty() || target.back() == ' ') {
    target += text;
  } else {
    target += newParagraph_ ? "\n\n" : "\n";
    target += text;
  }
  newParagraph_ = false;
}

void Parser::prose(std::string_view text, const DoxygenLine& line) {
  std::string& marked = marked_;
  marked.clear();
  unknown_.clear();
  appendMarkedUp(text, marked, unknown_);
  for (const UnknownCommand& unknown : unknown_) reportUnknown(line, text, unknown);
  // reStructuredText wants a blank line before a list and its items' lines under their text.
  std::string_view item;
  if (isListItem(marked, item)) {
    if (!inList_ && !target_->empty()) newParagraph_ = true;
    inList_ = true;
    append("- " + std::string(trimmedLeft(item)));
  } else if (inList_ && !newParagraph_) {
    append("  " + marked);
  } else {
    append(marked);
  }
}

// `text` is the part of the line that the markup read, which counts the command's column from it.
void Parser::reportUnknown(const DoxygenLine& line, std::string_view text,
                           const UnknownCommand& unknown) {
  if (!context_.reporter.enabled()) return;
  std::size_t column =
      line.column + static_cast<std::size_t>(text.data() - line.text.data()) + unknown.column;
  context_.reporter.report(SourceSpan{line.number, column, unknown.name.size()}, "unknown-command",
                           messageOf({"unknown command '", unknown.name,
                                      "': the docstring keeps the words after it as text"}));
}

void Parser::param(std::string_view rest, const DoxygenLine& line, std::size_t column) {
  closeSection();
  bool isOut = false;
  if (startsWith(rest, "[")) {
    std::size_t close = rest.find(']');
    std::string_view direction = rest.substr(1, close == std::string_view::npos ? 0 : close - 1);
    isOut = direction.find("out") != std::string_view::npos &&
            direction.find("in") == std::string_view::npos;
    rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
  }
  std::string_view names = takeWord(rest);
  sharedParamsStart_ = doc_.params.size();
  while (!names.empty()) {
    std::size_t comma = names.find(',');
    std::string_view name = trimmed(names.substr(0, comma));
    if (!name.empty()) doc_.params.push_back({std::string(name), {}, isOut, line.number, column});
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
  if (doc_.params.size() == sharedParamsStart_) {
    target_ = &scratch_;
    return;
  }
  target_ = &doc_.params[sharedParamsStart_].description;
  newParagraph_ = false;
  inList_ = false;
  if (!rest.empty()) prose(rest, line);
}

void Parser::include(std::string_view rest, const DoxygenLine& line, bool isSnippet) {
  std::string_view name = takeWord(rest);
  std::string_view label = takeWord(rest);
  if (name.empty()) return;
  std::string path = context_.exampleDirectory + "/" + std::string(name);
  const ExampleFile& file = context_.examples.read(context_.exampleDirectory, path);
  if (file.problem && context_.reporter.enabled()) {
    context_.reporter.report(line.number, line.column, "missing-example",
                             messageOf({"example file '", path, "' ", file.problem,
                                        ": its Example section will be empty"}));
  }
  ExampleText text = isSnippet ? snippetOf(file.text, label) : file.text;
  bool isPython = name.size() > 3 && name.substr(name.size() - 3) == ".py";
  (isPython ? doc_.pythonExamples : doc_.cppExamples).push_back(std::move(text));
}

void Parser::copy(std::string_view rest, bool briefOnly) {
  std::string_view name = takeWord(rest);
  const DoxygenDoc* other = copies_ ? copies_(name) : nullptr;
  if (!other) return;
  newParagraph_ = true;
  append(briefOnly ? other->brief : other->description());
  newParagraph_ = true;
  if (briefOnly) return;
  if (doc_.params.empty()) doc_.params = other->params;
  sharedParamsStart_ = doc_.params.size();
  if (doc_.returns.empty()) doc_.returns = other->returns;
}

void Parser::finish() {
  if (block_ != Block::kNone && block_ != Block::kSkipped) endBlock();
  closeSection();
  if (!retvals_.empty()) {
    std::string& returns = doc_.returns;
    if (!returns.empty()) returns += "\n\n";
    for (std::size_t i = 0; i < retvals_.size(); ++i) {
      if (i > 0) returns += '\n';
      returns.append("- ``").append(retvals_[i].first).append("``");
      std::string_view text = trimmed(retvals_[i].second);
      if (!text.empty()) returns.append(": ");
      // The lines of an item stand under its text.
      for (char c : text) returns.append(c == '\n' ? "\n  " : std::string_view(&c, 1));
    }
  }
  // Without "@brief", the first paragraph is the brief.
  if (!explicitBrief_) {
    std::size_t end = doc_.details.find("\n\n");
    doc_.brief = doc_.details.substr(0, end);
    doc_.details.erase(0, end == std::string::npos ? end : end + 2);
  }
  for (std::string* text : {&doc_.brief, &doc_.details, &doc_.returns}) trimInPlace(*text);
  for (DoxygenDoc::Param& param : doc_.params) trimInPlace(param.description);
  for (auto* list : {&doc_.notes, &doc_.extra.warnings, &doc_.extra.seeAlso}) {
    for (std::string& text : *list) trimInPlace(text);
  }
  for (RaisedDoc& raised : doc_.extra.raises) trimInPlace(raised.description);
}

}  // namespace

std::string DoxygenDoc::description() const {
  if (brief.empty() || details.empty()) return brief + details;
  return brief + "\n\n" + details;
}

DoxygenDoc readDoxygenDoc(const DoxygenComment& comment, ReadContext& context,
                          const CopySource& copies) {
  DoxygenDoc doc;
  Parser parser(doc, context, copies);
  for (const DoxygenLine& line : comment.lines) parser.line(line);
  parser.finish();
  return doc;
}

}  // namespace nibwell::detail
