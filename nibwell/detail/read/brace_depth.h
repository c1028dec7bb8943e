// Following the braces of a class body. Not installed.
#ifndef NIBWELL_DETAIL_BRACE_DEPTH_H_
#define NIBWELL_DETAIL_BRACE_DEPTH_H_

#include <string_view>

namespace nibwell::detail {

// The depth of the braces in the code of a class body, comments left out, to tell the "};" that
// closes the class from one that closes a nested block.
class BraceDepth {
 public:
  // Follows one more line of the body. The body is read from the line after the class comment's
  // "/*!", inside that comment.
  void see(std::string_view line);
  // A reader took the rest of the comment, through its "*/" line.
  void commentTaken() { inComment_ = false; }
  int depth() const { return depth_; }

 private:
  bool inComment_ = true;
  int depth_ = 0;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_BRACE_DEPTH_H_
