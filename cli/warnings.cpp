/*
 * Turns -W values into the set of warnings that are on, and prints diagnostics in compiler form.
 * The printer gathers lines in one string and writes them to the stream once they reach 64 KiB.
 * Lines below that are written only by flush(), so it has to be called at the end.
 */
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
  // Grows the string once to an upper bound, writes into it, then shrinks it to what was written.
  // The punctuation takes 19 characters and the two numbers at most 22, so 41 in all, within the
  // 48 allowed.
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
    // Later values win: "no-NAME" then "NAME" leaves NAME on. The error shows the value as given,
    // such as "-Wno-bar".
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
  // disabled_ only ever holds known names, because apply() checks them first. So fewer disabled
  // than known means at least one is on; with three known names all turned off, this is false.
  return all_ && disabled_.size() < nibwellDiagnosticNames().size();
}

namespace {
constexpr std::size_t kBlock = 1 << 16;
}  // namespace

WarningPrinter::WarningPrinter(const Warnings& warnings, std::ostream& err)
    : warnings_(warnings), err_(err) {
  // Room for a full block plus the line that crosses it, so lines shorter than a block never make
  // the string grow.
  lines_.reserve(2 * kBlock);
}

void WarningPrinter::print(const NibwellDiagnostic& diagnostic) {
  if (!warnings_.isOn(diagnostic.name)) return;
  appendWarningLine(lines_, diagnostic);
  ++printed_;
  if (lines_.size() >= kBlock) flush();
}

int WarningPrinter::flush() {
  err_ << lines_;
  lines_.clear();
  // printed_ is never reset, so it counts every warning printed since construction.
  return printed_;
}
