#include "warnings.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "command_error.h"

namespace {

// Appends the line of one warning, in the form compilers use. Written into room made at once: a
// header can have thousands of warnings.
void appendWarningLine(std::string& lines, const NibwellDiagnostic& diagnostic) {
  // The punctuation, and two numbers of at most 11 characters each.
  constexpr std::size_t kFixed = 48;
  std::size_t start = lines.size();
  lines.resize(start + diagnostic.file.size() + diagnostic.message.size() + diagnostic.name.size() +
               kFixed);
  char* out = lines.data() + start;
  auto put = [&out](std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    out += text.size();
  };
  put(diagnostic.file);
  put(":");
  out = std::to_chars(out, out + 11, diagnostic.line).ptr;
  put(":");
  out = std::to_chars(out, out + 11, diagnostic.column).ptr;
  put(": warning: ");
  put(diagnostic.message);
  put(" [-W");
  put(diagnostic.name);
  put("]\n");
  lines.resize(static_cast<std::size_t>(out - lines.data()));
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
    appendWarningLine(lines, diagnostic);
    ++printed;
    if (lines.size() >= kBlock) {
      err << lines;
      lines.clear();
    }
  }
  err << lines;
  return printed;
}
