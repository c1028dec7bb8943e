// Following the namespaces of a header. Not installed.
#ifndef NIBWELL_DETAIL_NAMESPACE_SCOPE_H_
#define NIBWELL_DETAIL_NAMESPACE_SCOPE_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/read/code_lexer.h>

namespace nibwell::detail {

// The named namespaces that enclose the code read so far, from the code outside comments,
// literals, preprocessor lines and conditional branches not read: "namespace a {",
// "namespace a::b {", "inline namespace v1 {" and "namespace a::inline v2 {" (SWIG names those
// too), attributes around the name, the "{" on a later line, and the "}" that closes each.
// Anonymous namespaces and extern "C" blocks add no name; every other brace (a class, a function
// body) opens and closes a block of no name.
class NamespaceScope {
 public:
  NamespaceScope();
  // Follows one more line of code.
  void see(std::string_view line);
  // A reader took the rest of the comment that the line seen last opened, through its "*/".
  void commentTaken() { code_.commentTaken(); }
  // A reader took `count` opening braces whose closing braces are still to come.
  void openBlocks(int count);
  // Decides conditionals by the names of `macros`, adding those it sees defined.
  void shareMacros(std::shared_ptr<MacroNames> macros) { code_.shareMacros(std::move(macros)); }
  // The enclosing named namespaces, joined by "::"; empty outside all of them.
  const std::string& current() const { return current_; }

 private:
  enum class Pending { kNothing, kNamespace, kExtern, kExternBlock };

  void code(std::string_view code);
  void word(std::string_view word);
  bool isNamePart(std::string_view word) const;
  void open();
  void close();

  CodeLexer code_;
  Pending pending_ = Pending::kNothing;
  bool nameContinues_ = true;
  // The brackets open in the attributes of the pending namespace.
  int attributeDepth_ = 0;
  std::string pendingName_;
  // The size of current_ before each open brace, for its closing brace to cut back to.
  std::vector<std::size_t> opened_;
  std::string current_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_NAMESPACE_SCOPE_H_
