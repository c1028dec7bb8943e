/*
 * Builds the note for a dropped comment line that opens with "@" and a word. The word is compared
 * with every entry of kTagWords. The closest entry is suggested as a replacement, or, when none is
 * close, the note lists all the tag words.
 */
#include <nibwell/detail/diagnose/unknown_tags.h>

#include <cctype>

#include <nibwell/detail/read/tag_words.h>
#include <nibwell/detail/text/spelling.h>

namespace nibwell::detail {

namespace {

// The "@word" that opens `text`, or empty.
std::string_view openingTag(std::string_view text) {
  if (text.empty() || text.front() != '@') return {};
  std::size_t end = 1;
  while (end < text.size() &&
         (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
    ++end;
  }
  // A lone "@" followed by no word characters yields no tag.
  return end == 1 ? std::string_view() : text.substr(0, end);
}

}  // namespace

std::vector<NibwellDiagnosticNote> unknownTagNotes(const SourceSpan& at, std::string_view text) {
  std::string_view tag = openingTag(text);
  if (tag.empty()) return {};
  // The note covers only the tag itself, starting where the line's text starts.
  SourceSpan tagSpan{at.line, at.column, tag.size()};
  std::vector<std::string_view> words;
  for (const TagWord& tagWord : kTagWords) words.push_back(tagWord.word);
  // An empty result means no tag word is close enough, so the fallback note lists every tag word.
  std::string_view meant = nearestSpelling(tag, words);
  if (!meant.empty()) {
    return {noteAt(tagSpan, messageOf({"did you mean '", meant, "'?"}), std::string(meant))};
  }
  std::string message = messageOf({"'", tag, "' is not a tag: the tags are "});
  for (std::string_view word : words) {
    if (word != words.front()) message += ", ";
    message += word;
  }
  return {noteAt(tagSpan, std::move(message))};
}

}  // namespace nibwell::detail
