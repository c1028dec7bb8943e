// How a docstring is laid out. The text is the same in every style; only the lines around it
// differ.
#ifndef NIBWELL_DOCSTRING_STYLE_H_
#define NIBWELL_DOCSTRING_STYLE_H_

#include <optional>
#include <string_view>

namespace nibwell {

enum class DocStringStyle {
  // Headed sections (Description, Parameters, ...), each underlined, overloads in boxed versions.
  kDefault,
  // The sections as Sphinx's napoleon extension reads them: the description right after the
  // signature line, the return type on a line of its own, examples as literal blocks, and the
  // signature lines of every overload first, so that autodoc shows one signature per version.
  kSphinx,
};

// The style of a name as the command takes it, "default" or "sphinx"; none for any other name.
inline std::optional<DocStringStyle> docStringStyleNamed(std::string_view name) {
  if (name == "default") return DocStringStyle::kDefault;
  if (name == "sphinx") return DocStringStyle::kSphinx;
  return std::nullopt;
}

}  // namespace nibwell

#endif  // NIBWELL_DOCSTRING_STYLE_H_
