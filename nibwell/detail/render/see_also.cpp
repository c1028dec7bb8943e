#include <nibwell/detail/render/see_also.h>

#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// Where the reference that starts `text` ends: at the first comma outside parentheses.
std::size_t referenceEnd(std::string_view text) {
  int depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '(') ++depth;
    if (text[at] == ')') --depth;
    if (text[at] == ',' && depth == 0) return at;
  }
  return text.size();
}

// The name that a reference names: without the sentence's full stop, the argument list of a
// function ("setComment(String const&)"), a global scope's "::" and Doxygen's "#" of a member.
std::string_view nameOf(std::string_view reference) {
  reference = trimmed(reference);
  if (!reference.empty() && reference.back() == '.') reference.remove_suffix(1);
  if (!reference.empty() && reference.back() == ')') {
    reference = trimmedRight(reference.substr(0, reference.find('(')));
  }
  if (reference.substr(0, 2) == "::") reference.remove_prefix(2);
  if (reference.substr(0, 1) == "#") reference.remove_prefix(1);
  return reference;
}

// Appends the qualified C++ name `name` with "." for each "::"; false where it is no such name
// (an operator's is none, whose symbol Python spells otherwise).
bool appendDotted(std::string_view name, std::string& out) {
  while (true) {
    std::string_view word = firstWord(name);
    if (word.empty() || !isPythonIdentifierStart(word[0]) || word == "operator") return false;
    out += word;
    name.remove_prefix(word.size());
    if (name.empty()) return true;
    if (name.substr(0, 2) != "::") return false;
    out += '.';
    name.remove_prefix(2);
  }
}

}  // namespace

bool appendPythonNames(std::string_view references, std::string& out) {
  std::size_t start = out.size();
  while (true) {
    std::size_t end = referenceEnd(references);
    if (!appendDotted(nameOf(references.substr(0, end)), out)) {
      out.resize(start);
      return false;
    }
    if (end == references.size()) return true;
    out += ", ";
    references.remove_prefix(end + 1);
  }
}

}  // namespace nibwell::detail
