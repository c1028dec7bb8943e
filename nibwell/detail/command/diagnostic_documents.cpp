/*
 * Builds the machine-readable forms of a run's warnings. DiagnosticDocument::add turns each
 * warning into a JSON value and serializes it at once into a comma-joined string. The value is
 * either a compiler-style entry with note children and fixits, or a SARIF result with related
 * locations and fixes. text() then wraps those entries: in brackets for the JSON list, or inside a
 * SARIF log whose head and single run are serialized separately and spliced around the results.
 * SARIF regions turn byte columns into code-point columns through the source lines, and each
 * result indexes the rule list that sarifTool builds from nibwellDiagnosticNames.
 */
#include <nibwell/detail/command/diagnostic_documents.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <nlohmann/json.hpp>

#include <nibwell/detail/command/diagnostic_text.h>
#include <nibwell/detail/command/warnings.h>

namespace nibwell::detail {

namespace {

using nlohmann::json;

// Written as the "$schema" of the SARIF log, with version "2.1.0" beside it.
constexpr std::string_view kSarifSchema =
    "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json";

// Comments may hold bytes outside UTF-8, which JSON cannot: each is written as U+FFFD.
std::string written(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A JSON place as compilers give it: file, line and byte column, from 1.
json place(const std::string& file, int line, int column) {
  return {{"file", file}, {"line", line}, {"column", column}};
}

// A JSON location: the caret and, for a span, its last byte.
json locations(const std::string& file, int line, int column, int endColumn) {
  json location = {{"caret", place(file, line, column)}};
  // endColumn is exclusive: a span from column 5 to 9 gets a finish at 8, while a point (endColumn
  // at most column + 1) gets only the caret.
  if (endColumn > column + 1) location["finish"] = place(file, line, endColumn - 1);
  return json::array({location});
}

json jsonEntry(const NibwellDiagnostic& diagnostic, bool isError) {
  json children = json::array();
  for (const NibwellDiagnosticNote& note : diagnostic.notes) {
    json child = {
        {"kind", "note"},
        {"message", note.message},
        {"locations", locations(diagnostic.file, note.line, note.column, note.endColumn)}};
    if (!note.replacement.empty()) {
      // A fixit's "next" is the byte just after the replaced range, so it takes endColumn as it
      // is, unlike the inclusive "finish" above.
      child["fixits"] = json::array({{{"start", place(diagnostic.file, note.line, note.column)},
                                      {"next", place(diagnostic.file, note.line, note.endColumn)},
                                      {"string", note.replacement}}});
    }
    children.push_back(std::move(child));
  }
  return {{"kind", isError ? "error" : "warning"},
          {"message", diagnostic.message},
          {"option", "-W" + diagnostic.name},
          {"locations",
           locations(diagnostic.file, diagnostic.line, diagnostic.column, diagnostic.endColumn)},
          {"children", std::move(children)}};
}

// The file's name as a URI reference: relative as given, absolute as a file: URI, with every byte
// but the unreserved ones and "/" percent-encoded.
std::string uriOf(const std::string& file) {
  std::string uri = file.empty() || file.front() != '/' ? "" : "file://";
  for (char c : file) {
    auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::string_view("-._~/").find(c) != std::string_view::npos) {
      uri += c;
    } else {
      char escape[4];
      // Each byte outside the kept set, including every byte of a multi-byte UTF-8 character,
      // becomes "%" and two uppercase hex digits; escape holds those three characters and the
      // terminator.
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      uri += escape;
    }
  }
  return uri;
}

// A SARIF region of line `line` from byte `column` to byte `endColumn` (a point covers one
// character), in code points.
json region(SourceLines& source, int line, int column, int endColumn) {
  std::string_view text = source.line(static_cast<std::size_t>(line));
  int start = codePointColumn(text, column);
  // A point covers one code point. For example, byte column 4 after a two-byte character is code
  // point 3, so the region runs from 3 to 4.
  int end = endColumn > column ? codePointColumn(text, endColumn) : start + 1;
  return {{"startLine", line}, {"startColumn", start}, {"endColumn", end}};
}

json physicalLocation(const std::string& uri, json region) {
  return {{"artifactLocation", {{"uri", uri}}}, {"region", std::move(region)}};
}

std::size_t ruleIndex(const std::string& name) {
  const std::vector<std::string>& names = nibwellDiagnosticNames();
  // A name not in the list gives the list's size, one past the last rule.
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

json sarifResult(const NibwellDiagnostic& diagnostic, bool isError, SourceLines& source) {
  std::string uri = uriOf(diagnostic.file);
  json related = json::array();
  json fixes = json::array();
  for (const NibwellDiagnosticNote& note : diagnostic.notes) {
    // The region of where is copied into the fix's deletedRegion before where is moved into the
    // related location below, so this order must hold.
    json where = physicalLocation(uri, region(source, note.line, note.column, note.endColumn));
    if (!note.replacement.empty()) {
      fixes.push_back(
          {{"description", {{"text", note.message}}},
           {"artifactChanges",
            json::array({{{"artifactLocation", {{"uri", uri}}},
                          {"replacements", json::array({{{"deletedRegion", where["region"]},
                                                         {"insertedContent",
                                                          {{"text", note.replacement}}}}})}}})}});
    }
    // Ids count from 0 in the order of the notes, taken from the size before this push.
    related.push_back({{"id", related.size()},
                       {"message", {{"text", note.message}}},
                       {"physicalLocation", std::move(where)}});
  }
  json result = {
      {"ruleId", diagnostic.name},
      {"ruleIndex", ruleIndex(diagnostic.name)},
      {"level", isError ? "error" : "warning"},
      {"message", {{"text", diagnostic.message}}},
      {"locations",
       json::array({{{"physicalLocation",
                      physicalLocation(uri, region(source, diagnostic.line, diagnostic.column,
                                                   diagnostic.endColumn))}}})}};
  // Empty arrays are left out rather than written as [].
  if (!related.empty()) result["relatedLocations"] = std::move(related);
  if (!fixes.empty()) result["fixes"] = std::move(fixes);
  return result;
}

// The tool and its rules, one for each warning.
json sarifTool() {
  json rules = json::array();
  for (const std::string& name : nibwellDiagnosticNames()) {
    rules.push_back({{"id", name},
                     {"shortDescription", {{"text", warningMeaning(name)}}},
                     {"defaultConfiguration", {{"level", "warning"}}}});
  }
  return {
      {"driver", {{"name", "nibwell"}, {"version", NIBWELL_VERSION}, {"rules", std::move(rules)}}}};
}

}  // namespace

void DiagnosticDocument::add(const NibwellDiagnostic& diagnostic, bool isError,
                             SourceLines& source) {
  // The separator goes only between entries, so a document with no warnings has an empty entries_
  // and, in JSON, reads "[]\n".
  if (!entries_.empty()) entries_ += ",\n";
  entries_ += written(kind_ == Kind::kJson ? jsonEntry(diagnostic, isError)
                                           : sarifResult(diagnostic, isError, source));
}

std::string DiagnosticDocument::text() const {
  if (kind_ == Kind::kJson) return "[" + entries_ + "]\n";
  json head = {{"$schema", kSarifSchema}, {"version", "2.1.0"}};
  json run = {{"tool", sarifTool()}, {"columnKind", "unicodeCodePoints"}};
  // The results are written as they came; the rest around them.
  std::string headText = written(head);
  std::string runText = written(run);
  // Dropping each object's closing "}" lets more members follow: the head gains "runs" and the run
  // gains "results", holding the entries already written. The final "]}]}" closes what was
  // removed.
  headText.pop_back();
  runText.pop_back();
  return headText + ",\"runs\":[" + runText + ",\"results\":[\n" + entries_ + "]}]}\n";
}

}  // namespace nibwell::detail
