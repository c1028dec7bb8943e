/*
 * Implements the -W switches and the printer that applies them. Warnings::apply folds -W values
 * into a flag for --werror and three sets: names turned off, names made errors, and names kept
 * from being errors. isOn and isError then decide each diagnostic. WarningPrinter drops warnings
 * that are off and counts errors. It either adds each warning to a JSON or SARIF document written
 * whole in finish(), or appends its text to a buffer. The buffer is written to the stream once it
 * reaches 64 KiB, and again at flush() or finish().
 */
#include <nibwell/detail/command/warnings.h>

#include <algorithm>
#include <map>
#include <string_view>

#include <nibwell/detail/command/command_error.h>
#include <nibwell/detail/command/diagnostic_text.h>

namespace nibwell::detail {

namespace {

bool isKnown(const std::string& name) {
  // A linear search over nibwellDiagnosticNames(), run once for each -W value that names a
  // warning.
  const std::vector<std::string>& names = nibwellDiagnosticNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// What each warning means, for --help: one line each.
const std::map<std::string, std::string>& warningMeanings() {
  // Built once, on first use. A diagnostic name missing here gets an empty meaning in --help
  // rather than an error.
  static const std::map<std::string, std::string> meanings = {
      {"missing-example", "an example tag names a file that does not exist"},
      {"missing-type", "a @param is not followed by its @type{...} line"},
      {"unmapped-type", "a type that the type tables do not map"},
      {"early-class-end", "the header ends before a class's own \"};\""},
      {"text-dropped", "a comment line that no section takes, such as an unknown tag"},
      {"missing-name", "a function or class comment without a name"},
      {"invalid-target", "a name that SWIG cannot take as a docstring's target"},
      {"class-description-replaced", "a @brief in a class body replaces its description"},
      {"duplicate-tag", "a second @brief or @return replaces the first"},
      {"unterminated-comment", "the header ends inside a comment or class body"},
      {"unread-comment", "a /** or /// comment with @function or @class, which is not read"},
      {"carriage-return-lines", "lines end in a carriage return alone: no line feeds to read by"},
      {"name-mismatch", "the @function name is not the name the declaration after it declares"},
      {"param-mismatch", "the @param names are not the declaration's parameters, in its order"},
      {"const-mismatch", "@const and the declaration disagree on whether the method is const"},
      {"duplicate-param", "the same @param twice in one comment"},
      {"missing-declaration", "a function comment followed by no declaration nibwell can read"},
      {"escaped-bytes", "a NUL or a byte that is not UTF-8 in a comment, shown as \\xHH"},
      {"unknown-command", "a Doxygen command nibwell does not know: its words are kept as text"},
  };
  return meanings;
}

// The warning that a -W value names, checked.
std::string knownName(const std::string& name, const std::string& value) {
  // value is the whole -W text, so the message names "-Werror=foo" in full rather than only "foo".
  if (!isKnown(name)) throw CommandError("unknown warning -W" + value);
  return name;
}

bool startsWith(const std::string& text, std::string_view prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

void Warnings::apply(const std::vector<std::string>& values) {
  constexpr std::string_view kError = "error=";
  constexpr std::string_view kNotError = "no-error=";
  constexpr std::string_view kOff = "no-";
  for (const std::string& value : values) {
    // Values are applied in order, so whichever of -Werror and -Wno-error comes later wins.
    if (value == "error" || value == "no-error") {
      errors_ = value == "error";
    } else if (value == "all") {
      // -Wall clears only the per-name offs. It does not undo -w, because apply never sets all_
      // back.
      disabled_.clear();
    } else if (startsWith(value, kError)) {
      std::string name = knownName(value.substr(kError.size()), value);
      // error=NAME turns NAME on and cancels an earlier no-error=NAME. no-error=NAME leaves NAME
      // on or off as it was.
      disabled_.erase(name);
      errorNames_.insert(name);
      notErrorNames_.erase(name);
    } else if (startsWith(value, kNotError)) {
      std::string name = knownName(value.substr(kNotError.size()), value);
      notErrorNames_.insert(name);
      errorNames_.erase(name);
    } else if (startsWith(value, kOff)) {
      disabled_.insert(knownName(value.substr(kOff.size()), value));
    } else {
      // A bare name turns its warning back on. An unknown name throws, while the values before it
      // stay applied.
      disabled_.erase(knownName(value, value));
    }
  }
}

std::string Warnings::errorSwitches() const {
  // Under --werror the flag alone accounts for every error. Otherwise the named switches are
  // listed as "-Werror=a, -Werror=b" in set order, or the result is empty when there are none.
  if (errors_) return "--werror";
  std::string switches;
  for (const std::string& name : errorNames_) {
    switches += (switches.empty() ? "-Werror=" : ", -Werror=") + name;
  }
  return switches;
}

namespace {

// A line of --help in the columns of the options: "  SWITCH   meaning".
std::string helpLine(const std::string& switchText, const std::string& meaning) {
  constexpr std::size_t kMeaningColumn = 32;
  std::string line = "  " + switchText;
  // Pads the switch to column 32, but always leaves at least one blank after a longer switch.
  line.resize(std::max(kMeaningColumn, line.size() + 1), ' ');
  return line + meaning + "\n";
}

}  // namespace

std::string warningsHelp() {
  std::string help = "Warning switches:\n";
  help += helpLine("-WNAME", "turn the warning NAME on again");
  help += helpLine("-Wno-NAME", "turn the warning NAME off");
  help += helpLine("-Wall", "turn every warning on");
  help += helpLine("-Werror=NAME", "make NAME an error, and turn it on");
  help += helpLine("-Wno-error=NAME", "keep NAME from being an error, even with --werror");
  help += "\nWarnings:\n";
  for (const std::string& name : nibwellDiagnosticNames()) {
    help += helpLine("-W" + name, warningMeaning(name));
  }
  return help;
}

bool Warnings::anyEnabled() const {
  // Under -w nothing is on. Otherwise some warning is on while fewer names are disabled than
  // exist, which holds because knownName lets only known names into disabled_.
  return all_ && disabled_.size() < nibwellDiagnosticNames().size();
}

std::string warningMeaning(const std::string& name) {
  auto meaning = warningMeanings().find(name);
  return meaning == warningMeanings().end() ? std::string() : meaning->second;
}

namespace {
// Once the text buffer reaches this size it is written out; it is reserved at twice this size.
constexpr std::size_t kBlock = 1 << 16;
}  // namespace

WarningPrinter::WarningPrinter(const Warnings& warnings, std::ostream& err,
                               DiagnosticsFormat format, bool colour)
    : warnings_(warnings), err_(err), colour_(colour) {
  // Only the document formats create a document; the text form reserves lines_ instead.
  if (format == DiagnosticsFormat::kJson) document_.emplace(DiagnosticDocument::Kind::kJson);
  if (format == DiagnosticsFormat::kSarif) document_.emplace(DiagnosticDocument::Kind::kSarif);
  if (!document_) lines_.reserve(2 * kBlock);
}

void WarningPrinter::print(const NibwellDiagnostic& diagnostic) {
  // A warning that is off is neither shown nor counted. An error is counted before it is shown, in
  // either form.
  if (!warnings_.isOn(diagnostic.name)) return;
  bool isError = warnings_.isError(diagnostic.name);
  if (isError) ++errors_;
  if (document_) {
    // In the document form nothing reaches the stream until finish().
    document_->add(diagnostic, isError, source_);
    return;
  }
  appendDiagnosticText(lines_, diagnostic, source_, colour_);
  if (lines_.size() >= kBlock) flush();
}

int WarningPrinter::flush() {
  // Returns the running count of errors, not the count since the last flush.
  err_ << lines_;
  lines_.clear();
  return errors_;
}

int WarningPrinter::finish() {
  // The document is written before flush. In that form lines_ stays empty, so flush only returns
  // the count.
  if (document_) err_ << document_->text();
  return flush();
}

}  // namespace nibwell::detail
