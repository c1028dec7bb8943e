#include <nibwell/detail/render/swig_directives.h>

#include <nibwell/detail/render/docstring_layout.h>
#include <nibwell/detail/render/swig_literal.h>
#include <nibwell/detail/text/names.h>

namespace nibwell::detail {

namespace {

constexpr std::string_view kDirectiveLine = "%feature(\"docstring\")\n";
constexpr std::string_view kBanner = "\"********************\\n\"\n";

// Writes each piece of a docstring as SWIG literal lines.
struct SwigLiterals {
  std::string& out;

  void fixed(const FixedLine& line) {
    out += '"';
    out += line.literal;
    out += "\"\n";
  }
  // A signature or a parameter's name line: names and types may hold quotes too, and a backslash
  // in them stands for itself.
  void line(std::string_view text) {
    out += '"';
    appendLiteralBody(out, text, Escaping::kVerbatim);
    out += "\\n\"\n";
  }
  void text(std::string_view text, Escaping escaping, std::string_view indent) {
    appendIndentedLiterals(out, text, escaping, indent);
  }
};

// SWIG writes a docstring that holds a backslash as a raw Python string, which cannot end with
// one: a docstring whose last literal ends with a backslash (an escaped one, since the literal is
// well formed; SWIG drops carriage returns) gets a final line break.
void closeDocString(std::string& out) {
  std::size_t end = out.size();
  if (end < 2 || out.compare(end - 2, 2, "\"\n") != 0) return;
  end -= 2;
  while (end > 0 && out[end - 1] == '\r') --end;
  std::size_t backslashes = 0;
  while (backslashes < end && out[end - 1 - backslashes] == '\\') ++backslashes;
  if (backslashes > 0) out += "\"\\n\"\n";
}

// Whether SWIG can parse the target of a directive as appendPrefix writes it: a directive it
// cannot parse would make it refuse the whole interface file.
bool isWritableTarget(const Target& target) {
  std::string directive;
  appendPrefix(directive, target);
  return isDocumentableName(std::string_view(directive).substr(kDirectiveLine.size()));
}

// "*    Version 12    *": the number padded so that the line is as wide as the banner.
void appendVersionLine(std::string& out, int version) {
  std::string line = "\"*    Version " + std::to_string(version);
  if (line.size() < 20) line.append(20 - line.size(), ' ');
  out.append(line).append("*\\n\"\n");
}

// What an overload form has before the function's literals: for version 1 the directive line and
// target, then the banner with the version number.
void appendOverloadHead(std::string& out, const Target& target, int version) {
  if (version == 1) appendPrefix(out, target);
  out += "\n\"\\n\"\n";
  out += kBanner;
  appendVersionLine(out, version);
  out += kBanner;
  out += '\n';
}

// The overload directive of the Sphinx style: see appendOverloadDirective.
void appendSphinxOverloadDirective(std::string& out, const Target& target,
                                   const std::vector<VersionLiterals>& versions) {
  appendPrefix(out, target);
  out += '\n';
  for (const VersionLiterals& version : versions) {
    out += version.literals.substr(0, version.signatureSize);
  }
  SwigLiterals writer{out};
  for (std::size_t index = 0; index < versions.size(); ++index) {
    writer.fixed(kSeparator);
    if (index > 0) writer.fixed(kSeparator);
    writer.line("Version " + std::to_string(index + 1));
    writer.fixed(kSeparator);
    out += versions[index].literals.substr(versions[index].signatureSize);
  }
}

}  // namespace

void appendPrefix(std::string& out, const Target& target) {
  out += kDirectiveLine;
  if (!target.namespaceName.empty()) out.append(target.namespaceName).append("::");
  if (!target.className.empty()) out.append(target.className).append("::");
  out += target.name;
}

std::size_t appendFunctionLiterals(std::string& out, const FunctionDoc& function,
                                   DocStringStyle style) {
  SwigLiterals writer{out};
  thread_local std::string scratch;
  std::size_t start = out.size();
  writeSignatureLine(writer, function, style, scratch);
  std::size_t signatureSize = out.size() - start;
  writeFunctionSections(writer, function, style, scratch);
  return signatureSize;
}

void appendParameterLiterals(std::string& out, const ParameterDoc& parameter) {
  SwigLiterals writer{out};
  std::string scratch;
  writeParameter(writer, parameter, DocStringStyle::kDefault, scratch);
}

void appendSingleForm(std::string& out, const Target& target, std::string_view literals) {
  if (!isWritableTarget(target)) return;
  appendPrefix(out, target);
  out += '\n';
  out += literals;
  closeDocString(out);
  out += ';';
}

void appendSingleForm(std::string& out, const FunctionDoc& function, DocStringStyle style) {
  if (!isWritableTarget(targetOf(function))) return;
  appendPrefix(out, targetOf(function));
  out += '\n';
  appendFunctionLiterals(out, function, style);
  closeDocString(out);
  out += ';';
}

void appendOverloadForm(std::string& out, const Target& target, std::string_view literals,
                        int version) {
  if (!isWritableTarget(target)) return;
  appendOverloadHead(out, target, version);
  out += literals;
}

void appendOverloadForm(std::string& out, const FunctionDoc& function, int version) {
  if (!isWritableTarget(targetOf(function))) return;
  appendOverloadHead(out, targetOf(function), version);
  appendFunctionLiterals(out, function);
}

void appendOverloadDirective(std::string& out, const Target& target,
                             const std::vector<VersionLiterals>& versions, DocStringStyle style) {
  if (!isWritableTarget(target)) return;
  if (style == DocStringStyle::kSphinx) {
    appendSphinxOverloadDirective(out, target, versions);
  } else {
    for (std::size_t index = 0; index < versions.size(); ++index) {
      appendOverloadForm(out, target, versions[index].literals, static_cast<int>(index + 1));
    }
  }
  closeDocString(out);
  out += ';';
}

void appendClassDirective(std::string& out, const ClassDoc& record, DocStringStyle style) {
  // A directive without a target would document every declaration that has no docstring.
  Target target{record.namespaceName, {}, record.name};
  if (record.name.empty() || !isWritableTarget(target)) return;
  std::size_t start = out.size();
  appendPrefix(out, target);
  out += '\n';
  std::size_t sectionsStart = out.size();
  SwigLiterals writer{out};
  writeClassDocString(writer, record, style);
  if (out.size() == sectionsStart && record.extra) {
    // A class that no Doxygen comment documents (only its methods) keeps SWIG's docstring.
    out.resize(start);
    return;
  }
  // A directive without a value would give the class the docstring "1".
  if (out.size() == sectionsStart) out += "\"\"\n";
  closeDocString(out);
  out += ';';
}

void appendNameDirective(std::string& out, const Target& target,
                         const std::vector<VersionLiterals>& versions, DocStringStyle style) {
  if (versions.size() == 1) {
    appendSingleForm(out, target, versions.front().literals);
  } else {
    appendOverloadDirective(out, target, versions, style);
  }
}

void appendFunctionDirectives(std::string& out, const std::vector<FunctionDoc>& functions,
                              DocStringStyle style) {
  thread_local std::string rendered;
  rendered.clear();
  // Where each function's literals end in `rendered`, and how many of them are its signature's.
  std::vector<std::pair<std::size_t, std::size_t>> ends;
  ends.reserve(functions.size());
  for (const FunctionDoc& function : functions) {
    std::size_t signatureSize = appendFunctionLiterals(rendered, function, style);
    ends.emplace_back(rendered.size(), signatureSize);
  }
  auto versionOf = [&](std::size_t i) {
    std::size_t start = i == 0 ? 0 : ends[i - 1].first;
    return VersionLiterals{std::string_view(rendered).substr(start, ends[i].first - start),
                           ends[i].second};
  };
  appendNameDirectives(
      out, functions.size(), [&](std::size_t i) { return targetOf(functions[i]); }, versionOf,
      style, [] {});
}

void appendClassText(std::string& out, const ClassDoc& record, DocStringStyle style) {
  appendClassDirective(out, record, style);
  appendFunctionDirectives(out, record.overloadedMethods, style);
  appendFunctionDirectives(out, record.methods, style);
}

}  // namespace nibwell::detail
