#include "warnings.h"

#include <algorithm>
#include <charconv>

#include "command_error.h"

namespace {

void appendNumber(std::string& text, int number) {
  char digits[16];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

bool isKnown(const std::string& name) {
  const std::vector<std::string>& names = nibwellDiagnosticNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void Warnings::apply(const std::vector<std::string>& values) {
  for (const std::string& value : values) {
    if (value == "error") {
      errors_ = true;
      continue;
    }
    bool off = value.rfind("no-", 0) == 0;
    std::string name = off ? value.substr(3) : value;
    if (!isKnown(name)) throw CommandError("unknown warning -W" + value);
    if (off) {
      disabled_.insert(name);
    } else {
      disabled_.erase(name);
    }
  }
}

bool Warnings::anyEnabled() const {
  return all_ && disabled_.size() < nibwellDiagnosticNames().size();
}

int Warnings::print(const std::vector<NibwellDiagnostic>& diagnostics, std::ostream& err) const {
  // Written in blocks: standard error is unbuffered, and a header can have thousands of warnings,
  // which one write of them all would hold in memory twice.
  constexpr std::size_t kBlock = 1 << 16;
  int printed = 0;
  std::string lines;
  lines.reserve(2 * kBlock);
  for (const NibwellDiagnostic& diagnostic : diagnostics) {
    if (!all_ || disabled_.count(diagnostic.name)) continue;
    lines.append(diagnostic.file).append(":");
    appendNumber(lines, diagnostic.line);
    lines.append(":");
    appendNumber(lines, diagnostic.column);
    lines.append(": warning: ").append(diagnostic.message);
    lines.append(" [-W").append(diagnostic.name).append("]\n");
    ++printed;
    if (lines.size() >= kBlock) {
      err << lines;
      lines.clear();
    }
  }
  err << lines;
  return printed;
}
