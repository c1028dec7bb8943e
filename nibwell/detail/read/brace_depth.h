// Following the braces of a class body. Not installed.
#ifndef NIBWELL_DETAIL_BRACE_DEPTH_H_
#define NIBWELL_DETAIL_BRACE_DEPTH_H_

#include <string_view>

#include <nibwell/detail/read/code_lexer.h>

namespace nibwell::detail {

// The depth of the braces in the code of a class body, comments, literals and preprocessor lines
// left out, to tell the "};" that closes the class from one that closes a nested block.
class BraceDepth {
 public:
  // The body is read from the line after the class comment's "/*!", inside that comment.
  BraceDepth();
  // Follows one more line of the body.
  void see(std::string_view line);
  // A reader took the rest of the comment, through its "*/" line.
  void commentTaken() { code_.commentTaken(); }
  // A reader took lines that opened `count` braces whose closing braces are still to come.
  void open(int count) { depth_ += count; }
  int depth() const { return depth_; }

 private:
  CodeLexer code_;
  int depth_ = 0;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_BRACE_DEPTH_H_
