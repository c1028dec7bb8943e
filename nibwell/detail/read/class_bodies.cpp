/*
 * Follows a header's code block by block and gathers documented classes. CodeLexer cuts each line
 * into tokens, and the marks "{", "}" and ";" cut the gathered text into statements. At each "{",
 * the statement decides whether the block is a class, a namespace or anything else; the new block
 * is pushed onto `blocks_`. When a class block closes, it is popped and handed to the sink with
 * its methods split into overloads. A class comment must be given through expectClass() before the
 * "{" of its class head, and addMethod() only while a block is open.
 */
#include <nibwell/detail/read/class_bodies.h>

#include <memory>

#include <nibwell/detail/read/class_reader.h>
#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// Braces open and close blocks and ";" ends a statement; every other character of code goes into
// the statement text.
constexpr CodeMarks kBlockMarks("{};");

bool isWordAt(std::string_view text, std::size_t at, std::string_view word) {
  if (text.compare(at, word.size(), word) != 0) return false;
  // A word must stand alone: "class" is not found in "classic" or "subclass".
  bool startsWord = at == 0 || !isPythonIdentifierCharacter(text[at - 1]);
  std::size_t end = at + word.size();
  return startsWord && (end == text.size() || !isPythonIdentifierCharacter(text[end]));
}

bool isNamespaceHead(std::string_view statement) {
  statement = trimmedLeft(statement);
  // The "extern" case covers `extern "C" {`; a plain "inline" head also needs "namespace"
  // somewhere in it.
  return isWordAt(statement, 0, "namespace") || isWordAt(statement, 0, "extern") ||
         (isWordAt(statement, 0, "inline") && contains(statement, "namespace"));
}

}  // namespace

// Worked example: in "template <class T> class LIB_API Name final : public Base", the "class"
// inside the angles is skipped. The head after the last key is cut at ":" and then "final" is
// dropped, leaving "LIB_API Name". The trailing run of name characters then gives "Name".
std::string_view definedClassName(std::string_view statement, bool& isClassKey) {
  int angles = 0;
  std::size_t nameStart = std::string_view::npos;
  for (std::size_t at = 0; at < statement.size(); ++at) {
    char c = statement[at];
    if (c == '<') ++angles;
    if (c == '>') --angles;
    if (angles != 0) continue;
    // At angle depth 0, a "=" or "(" means an initializer or a function, so the statement defines
    // no class.
    if (c == '=' || c == '(') return {};
    for (std::string_view key : {"class", "struct", "union"}) {
      if (!isWordAt(statement, at, key)) continue;
      std::string_view before = trimmedRight(statement.substr(0, at));
      if (before.size() >= 4 && before.substr(before.size() - 4) == "enum") return {};
      // Each key found restarts the name, so the last key at depth 0 wins; a key right after
      // "enum" makes it no class.
      nameStart = at + key.size();
      isClassKey = key == "class";
    }
  }
  if (nameStart == std::string_view::npos) return {};
  std::string_view head = statement.substr(nameStart);
  // The base clause starts at a ":" that is no "::".
  for (std::size_t at = 0; at < head.size(); ++at) {
    // A lone ":" starts the base clause; "::" does not, so "Outer::Inner : Base" keeps
    // "Outer::Inner", whose last name is "Inner".
    if (head[at] == ':' && (at + 1 >= head.size() || head[at + 1] != ':') &&
        (at == 0 || head[at - 1] != ':')) {
      head = head.substr(0, at);
      break;
    }
  }
  head = trimmed(head.substr(0, head.find('<')));
  if (head.size() > 5 && isWordAt(head, head.size() - 5, "final")) {
    head = trimmedRight(head.substr(0, head.size() - 5));
  }
  // Walking back over name characters drops export macros and qualifiers in front of the name.
  std::size_t start = head.size();
  while (start > 0 && isPythonIdentifierCharacter(head[start - 1])) --start;
  return head.substr(start);
}

// The sink and the scope are kept by reference and must outlive this object.
ClassBodies::ClassBodies(RecordSink& records, const NamespaceScope& scope)
    : records_(records), scope_(scope), code_(kBlockMarks) {}

void ClassBodies::see(std::string_view line) {
  // Reset every line, so the member comment only ever describes the line seen last.
  memberComment_.statement.clear();
  memberComment_.text.clear();
  code_.startLine(line);
  if (code_.inDirective()) {
    // Preprocessor lines go through skipLine so that a block comment they open is still followed.
    code_.skipLine();
    return;
  }
  CodeToken token;
  while (code_.next(token)) {
    switch (token.kind) {
      case CodeToken::Kind::kMark:
        mark(token.text[0]);
        break;
      case CodeToken::Kind::kCode:
        // Code in function bodies and initializers is not gathered; only class and namespace
        // statements are named.
        if (place() == Place::kOther) break;
        statement_ += token.text;
        // A label ends with no ";", so it is taken off as soon as it is seen; otherwise it would
        // stay in front of the next member's statement.
        if (place() == Place::kClass) takeAccessLabel();
        break;
      case CodeToken::Kind::kLineComment:
      case CodeToken::Kind::kBlockComment:
        comment(token.text);
        // Comments and literals become a blank so the words on either side stay apart; the blank
        // after the loop does the same across lines.
        statement_ += ' ';
        break;
      default:
        statement_ += ' ';
    }
  }
  statement_ += ' ';
}

void ClassBodies::commentTaken() {
  code_.commentTaken();
  // The statement begun before the taken comment is dropped with it.
  statement_.clear();
}

ClassBodies::Place ClassBodies::place() const {
  return blocks_.empty() ? Place::kNamespace : blocks_.back().kind;
}

bool ClassBodies::isPublic() const { return blocks_.empty() || blocks_.back().isPublic; }

const std::string& ClassBodies::className() const {
  // Static, so a reference can be returned while no block is open.
  static const std::string kNone;
  return blocks_.empty() ? kNone : blocks_.back().record.name;
}

void ClassBodies::expectClass(ClassDoc comment) {
  expected_ = std::move(comment);
  // Any ";", "}" or "{" clears this, so only a "{" reached before the statement ends takes the
  // record.
  expecting_ = true;
}

void ClassBodies::addMethod(FunctionDoc method) {
  Block& block = blocks_.back();
  method.className = block.record.name;
  block.methods.push_back(std::move(method));
}

void ClassBodies::finish() {
  while (!blocks_.empty()) close();
}

// The swap keeps the ended statement, which carries no ";", in `lastStatement_`; the old one is
// cleared below.
void ClassBodies::mark(char c) {
  if (c == ';') std::swap(lastStatement_, statement_);
  if (c == '{') open();
  // A "}" with no open block is ignored.
  if (c == '}' && !blocks_.empty()) close();
  if (c == ';' || c == '}') expecting_ = false;
  statement_.clear();
}

void ClassBodies::open() {
  Block block;
  bool isClassKey = false;
  std::string_view name =
      place() == Place::kOther ? std::string_view() : definedClassName(statement_, isClassKey);
  if (!name.empty()) {
    block.kind = Place::kClass;
    block.isPublic = !isClassKey;
    block.record.namespaceName = scope_.current();
    // A class nested in a class is named after its outer one, giving "Outer::Inner".
    if (place() == Place::kClass) block.record.name = blocks_.back().record.name + "::";
    // The name is built before `expected_` replaces the record, which would overwrite it, and is
    // set again afterwards.
    std::string qualified = block.record.name + std::string(name);
    block.record.extra = std::make_shared<const ExtraSections>();
    if (expecting_) {
      block.record = std::move(expected_);
      // The scope is set again because the moved record brought its own.
      block.record.namespaceName = scope_.current();
      block.isDocumented = true;
    }
    block.record.name = std::move(qualified);
  } else if (place() == Place::kNamespace && isNamespaceHead(statement_)) {
    block.kind = Place::kNamespace;
  }
  expecting_ = false;
  blocks_.push_back(std::move(block));
}

void ClassBodies::close() {
  Block block = std::move(blocks_.back());
  blocks_.pop_back();
  // Blocks that are not classes, and classes with neither a class comment nor a method comment,
  // leave no record. A nested class closes and reaches the sink before its outer class.
  if (block.kind != Place::kClass || (!block.isDocumented && block.methods.empty())) return;
  separateOverloads(std::move(block.methods), block.record);
  records_.addClass(std::move(block.record));
}

void ClassBodies::comment(std::string_view text) {
  // Example: "int n; ///< count" gives the text "count", paired with the statement "int n".
  if (place() == Place::kOther || text.size() < 4 || text[3] != '<') return;
  std::string_view opener = text.substr(0, 3);
  if (opener != "///" && opener != "//!" && opener != "/**" && opener != "/*!") return;
  text.remove_prefix(4);
  if (opener[1] == '*' && text.size() >= 2 && text.substr(text.size() - 2) == "*/") {
    text.remove_suffix(2);
  }
  memberComment_.statement = lastStatement_;
  memberComment_.text = trimmed(text);
}

// "public:", "protected:" and "private:" set the access of what follows.
void ClassBodies::takeAccessLabel() {
  // Example: in "public: void f()" the label makes the block public and leaves " void f()". In
  // "public::x", the "::" means the text is no label.
  std::string_view text = trimmedLeft(statement_);
  for (std::string_view label : {"public", "protected", "private"}) {
    if (!isWordAt(text, 0, label)) continue;
    std::string_view rest = trimmedLeft(text.substr(label.size()));
    if (rest.empty() || rest[0] != ':' || (rest.size() > 1 && rest[1] == ':')) return;
    blocks_.back().isPublic = label == "public";
    statement_.assign(rest.substr(1));
    return;
  }
}

}  // namespace nibwell::detail
