#include <nibwell/detail/read/comment_lines.h>

#include <algorithm>
#include <cstring>

namespace nibwell::detail {

namespace {

// The first `c` at or after `from`, found with memchr: these run on almost every line.
const char* find(std::string_view line, std::size_t from, char c) {
  if (from >= line.size()) return nullptr;
  return static_cast<const char*>(std::memchr(line.data() + from, c, line.size() - from));
}

// Removes the first `part` of `text`, when there is one.
void removeFirst(std::string& text, std::string_view part) {
  std::size_t at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
}

void appendTrimmed(std::string& out, std::string_view text) { out += trimmed(text); }

}  // namespace

unsigned tagsOf(std::string_view line) {
  unsigned tags = 0;
  for (const char* at = find(line, 0, '@'); at;
       at = find(line, static_cast<std::size_t>(at - line.data()) + 1, '@')) {
    std::string_view after = line.substr(static_cast<std::size_t>(at - line.data()) + 1);
    if (after.empty()) break;
    for (const TagWord& tagWord : kTagWords) {
      // The words without their "@", which `after` starts after.
      std::string_view word = tagWord.word.substr(1);
      if (after[0] != word[0]) continue;
      if (after.substr(0, word.size()) == word) tags |= tagWord.tag;
      break;
    }
  }
  return tags;
}

bool opensComment(std::string_view line) {
  for (const char* at = find(line, 0, '/'); at;
       at = find(line, static_cast<std::size_t>(at - line.data()) + 1, '/')) {
    std::size_t i = static_cast<std::size_t>(at - line.data());
    if (i + 2 < line.size() && line[i + 1] == '*' && line[i + 2] == '!') return true;
  }
  return false;
}

// Searched from its "/": the "*" of the comment decoration starts almost every line.
bool closesComment(std::string_view line) {
  for (const char* at = find(line, 1, '/'); at;
       at = find(line, static_cast<std::size_t>(at - line.data()) + 1, '/')) {
    if (at[-1] == '*') return true;
  }
  return false;
}

std::string_view beforeCommentEnd(std::string_view line) { return line.substr(0, line.find("*/")); }

std::size_t decorationAt(std::string_view line, Decoration rule) {
  if (rule == Decoration::kFirstStar) return line.find("* ");
  std::size_t star = line.size() - trimmedLeft(line).size();
  return line.substr(star, 2) == "* " ? star : std::string_view::npos;
}

void cleanLine(std::string_view line, std::string& out, Decoration rule) {
  std::size_t decoration = closesComment(line) ? std::string_view::npos : decorationAt(line, rule);
  if (decoration == std::string_view::npos) {
    out.assign(line);
    if (closesComment(line)) return;
  } else {
    out.assign(line.substr(0, decoration)).append(line.substr(decoration + 2));
  }
  // A tag word is looked for only when the line holds it. Taking one out can join the text around
  // it into another, so the tags are found again after each.
  unsigned tags = tagsOf(out);
  const std::pair<LineTag, std::string_view> kRemoved[] = {{kParamTag, kTagWord<kParamTag>},
                                                           {kBriefTag, kTagWord<kBriefTag>},
                                                           {kReturnTag, kTagWord<kReturnTag>},
                                                           {kNoteTag, kTagWord<kNoteTag>}};
  for (const auto& [tag, word] : kRemoved) {
    if (!(tags & tag)) continue;
    removeFirst(out, word);
    tags = tagsOf(out);
  }
}

bool tagArgument(std::string_view line, std::string_view tag, std::string_view& argument) {
  std::size_t tagStart = line.find(tag);
  if (tagStart == std::string_view::npos) return false;
  std::size_t open = tagStart + tag.size();
  argument = line.substr(open, line.find('}', open) - open);
  return true;
}

TakenArgument takeArgument(std::string_view line, std::size_t tagStart, std::size_t open) {
  std::size_t close = std::min(line.find('}', open), line.size());
  TakenArgument taken;
  taken.argument.assign(line.substr(open, close - open));
  taken.rest.reserve(line.size());
  appendTrimmed(taken.rest, line.substr(0, tagStart));
  taken.rest += ' ';
  appendTrimmed(taken.rest, line.substr(std::min(close + 1, line.size())));
  return taken;
}

}  // namespace nibwell::detail
