#include <nibwell/detail/line_tags.h>

#include <cstring>
#include <string_view>

namespace {

struct TagWord {
  std::string_view word;
  LineTag tag;
};

// Every tag word, without its "@".
constexpr TagWord kTagWords[] = {
    {"param", kParamTag},
    {"brief", kBriefTag},
    {"note", kNoteTag},
    {"return", kReturnTag},
    {"PythonExample", kPythonExampleTag},
    {"CppExample", kCppExampleTag},
    {"type", kTypeTag},
    {"class", kClassTag},
    {"function", kFunctionTag},
    {"NibwellIgnore", kIgnoreTag},
};

}  // namespace

unsigned tagsOf(const std::string& line) {
  unsigned tags = 0;
  const char* end = line.data() + line.size();
  // memchr directly: the readers ask this of almost every line.
  for (const char* at = line.data();
       (at = static_cast<const char*>(std::memchr(at, '@', static_cast<std::size_t>(end - at))));
       ++at) {
    std::string_view after(at + 1, static_cast<std::size_t>(end - at - 1));
    if (after.empty()) break;
    // Each word starts with a letter of its own: only one can match.
    for (const TagWord& tagWord : kTagWords) {
      if (after[0] != tagWord.word[0]) continue;
      if (after.substr(0, tagWord.word.size()) == tagWord.word) tags |= tagWord.tag;
      break;
    }
  }
  return tags;
}
