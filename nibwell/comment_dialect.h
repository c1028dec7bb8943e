// Which comments a read takes as documentation. Only nibwell's own tags by default: a header
// documented for another tool is left alone unless the caller asks for it.
#ifndef NIBWELL_COMMENT_DIALECT_H_
#define NIBWELL_COMMENT_DIALECT_H_

#include <optional>
#include <string_view>

namespace nibwell {

enum class CommentDialect {
  // "/*!" comments with "@function" or "@class" and the tags of their lines.
  kNibwell,
  // Doxygen comments ("/**", "/*!", "///", "//!") before a declaration, which supplies the names
  // and types; nibwell's own comments are skipped.
  kDoxygen,
  // Both: a comment with "@function" or "@class" is nibwell's, every other Doxygen's.
  kBoth,
};

// The dialect of a name as the command takes it, "nibwell", "doxygen" or "both"; none for any
// other name.
inline std::optional<CommentDialect> commentDialectNamed(std::string_view name) {
  if (name == "nibwell") return CommentDialect::kNibwell;
  if (name == "doxygen") return CommentDialect::kDoxygen;
  if (name == "both") return CommentDialect::kBoth;
  return std::nullopt;
}

}  // namespace nibwell

#endif  // NIBWELL_COMMENT_DIALECT_H_
