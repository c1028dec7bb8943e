/*
 * Delays an "early-class-end" warning until the method comments read after it are known. report()
 * makes the reporter hold, reports the first half of the message, and keeps a copy of the class's
 * brace depth. Each line scanned afterwards advances that copy, and function comments add their
 * names. complete() runs once the class's own brace has closed, when the next early end is
 * reported, or in finish(). It appends the method names, or a period when there are none, to the
 * held message and releases everything held, in line order.
 */
#include <nibwell/detail/diagnose/early_class_end.h>

namespace nibwell::detail {

void EarlyClassEnd::report(std::size_t lineNumber, std::string_view line, const std::string& name,
                           const BraceDepth& braces) {
  // Only one early end is followed at a time, so an earlier one still pending is finished before
  // this one starts.
  if (pending_) complete();
  pending_ = Pending{braces, {}};
  // Holding begins before the warning is reported, so the warning is held together with the
  // reports found after it.
  reporter_.hold();
  reporter_.reportAtTag(lineNumber, line, "};", "early-class-end",
                        messageOf({"this \"};\" closes a nested block, not class '", name,
                                   "': the class ends here"}));
}

void EarlyClassEnd::follow(std::string_view line) {
  // A line past the class's own closing brace is outside it.
  if (pending_->braces.depth() <= 0) {
    complete();
    return;
  }
  pending_->braces.see(line);
}

void EarlyClassEnd::scannedFunction(const std::string& name) {
  if (!pending_) return;
  pending_->methods.push_back(name);
  pending_->braces.commentTaken();
}

void EarlyClassEnd::scannedClass() {
  if (pending_) pending_->braces.commentTaken();
}

void EarlyClassEnd::finish() {
  if (pending_) complete();
}

void EarlyClassEnd::complete() {
  std::string& message = reporter_.heldMessage();
  const std::vector<std::string>& methods = pending_->methods;
  if (methods.empty()) {
    message += '.';
  } else {
    message += ", and the method comments after it (";
    for (const std::string& method : methods) {
      if (&method != &methods.front()) message += ", ";
      message += method;
    }
    message += ") become free functions";
  }
  // The pending state is cleared before release, so any report made afterwards sees no early end
  // in progress.
  pending_.reset();
  reporter_.release();
}

}  // namespace nibwell::detail
