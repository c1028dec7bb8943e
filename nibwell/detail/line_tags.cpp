#include <nibwell/detail/line_tags.h>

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
  for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at + 1)) {
    std::string_view after(line.data() + at + 1, line.size() - at - 1);
    for (const TagWord& tagWord : kTagWords) {
      if (after.substr(0, tagWord.word.size()) == tagWord.word) tags |= tagWord.tag;
    }
  }
  return tags;
}
