// The tags of a documentation comment: each tag word and the bit that stands for it. Everything
// that looks for a tag (the readers, the pre-pass over a run's headers, the toolkit functions)
// spells it through this table. Not installed.
#ifndef NIBWELL_DETAIL_READ_TAG_WORDS_H_
#define NIBWELL_DETAIL_READ_TAG_WORDS_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace nibwell::detail {

// One bit per tag word. A tag counts wherever its word occurs, as a substring test would find it
// ("@parameter" holds "@param").
enum LineTag : unsigned {
  kParamTag = 1u << 0,
  kBriefTag = 1u << 1,
  kNoteTag = 1u << 2,
  kReturnTag = 1u << 3,
  kPythonExampleTag = 1u << 4,
  kCppExampleTag = 1u << 5,
  kTypeTag = 1u << 6,
  kClassTag = 1u << 7,
  kFunctionTag = 1u << 8,
  kIgnoreTag = 1u << 9,
  kExampleTags = kPythonExampleTag | kCppExampleTag,
};

struct TagWord {
  std::string_view word;
  LineTag tag;
};

// Every tag word. After the "@", each starts with a letter of its own: only one can match where
// a line holds "@".
inline constexpr TagWord kTagWords[] = {
    {"@param", kParamTag},
    {"@brief", kBriefTag},
    {"@note", kNoteTag},
    {"@return", kReturnTag},
    {"@PythonExample", kPythonExampleTag},
    {"@CppExample", kCppExampleTag},
    {"@type", kTypeTag},
    {"@class", kClassTag},
    {"@function", kFunctionTag},
    {"@NibwellIgnore", kIgnoreTag},
};

// The word of `tag`, a single tag: "@type" for kTypeTag.
constexpr std::string_view wordOf(LineTag tag) {
  for (const TagWord& tagWord : kTagWords) {
    if (tagWord.tag == tag) return tagWord.word;
  }
  return {};
}

// The word of `Tag`, fixed when the program is built: the readers spell tags on every line.
template <LineTag Tag>
inline constexpr std::string_view kTagWord = wordOf(Tag);

// The characters of kArgumentTag<Tag>.
template <LineTag Tag>
inline constexpr std::array<char, kTagWord<Tag>.size() + 1> kArgumentTagCharacters = [] {
  std::array<char, kTagWord<Tag>.size() + 1> characters{};
  for (std::size_t i = 0; i < kTagWord<Tag>.size(); ++i) characters[i] = kTagWord<Tag>[i];
  characters[kTagWord<Tag>.size()] = '{';
  return characters;
}();

// The word of `Tag` with the "{" that opens its brace argument: "@type{" for kTypeTag.
template <LineTag Tag>
inline constexpr std::string_view kArgumentTag{kArgumentTagCharacters<Tag>.data(),
                                               kArgumentTagCharacters<Tag>.size()};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_READ_TAG_WORDS_H_
