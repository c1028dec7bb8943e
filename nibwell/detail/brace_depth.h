// Following the braces of a class body. Not installed.
#ifndef NIBWELL_DETAIL_BRACE_DEPTH_H_
#define NIBWELL_DETAIL_BRACE_DEPTH_H_

#include <string>

// The depth of the braces in the code of a class body, comments left out, to tell the "};" that
// closes the class from one that closes a nested block.
class BraceDepth {
 public:
  // Follows one more line of the body. The body is read from the line after the class comment's
  // "/*!", inside that comment.
  void see(const std::string& line);
  // A reader took the rest of the comment, through its "*/" line.
  void commentTaken() { inComment_ = false; }
  int depth() const { return depth_; }

 private:
  bool inComment_ = true;
  int depth_ = 0;
};

#endif  // NIBWELL_DETAIL_BRACE_DEPTH_H_
