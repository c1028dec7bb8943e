// A set of characters, each looked up in one step: for scanning text for the few characters that
// matter to it, where std::string_view::find_first_of searches the set again for every character
// of the text. Not installed.
#ifndef NIBWELL_DETAIL_TEXT_CHARACTER_SET_H_
#define NIBWELL_DETAIL_TEXT_CHARACTER_SET_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace nibwell::detail {

class CharacterSet {
 public:
  constexpr explicit CharacterSet(std::string_view characters) {
    for (char c : characters) members_[static_cast<unsigned char>(c)] = true;
  }

  constexpr bool holds(char c) const { return members_[static_cast<unsigned char>(c)]; }

  // Where the first character of the set stands in `text` from `from` on; text.size() where none
  // does.
  constexpr std::size_t findIn(std::string_view text, std::size_t from) const {
    while (from < text.size() && !holds(text[from])) ++from;
    return from;
  }

 private:
  std::array<bool, 256> members_{};
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_TEXT_CHARACTER_SET_H_
