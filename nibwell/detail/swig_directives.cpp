#include <nibwell/detail/swig_directives.h>

#include <nibwell/detail/docstring_layout.h>
#include <nibwell/detail/names.h>
#include <nibwell/detail/swig_literal.h>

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
  // A signature or a parameter's name line: names and types may hold quotes too.
  void line(std::string_view text) {
    out += '"';
    appendLiteralBody(out, text);
    out += "\\n\"\n";
  }
  void text(std::string_view text, Escaping escaping) {
    appendIndentedLiterals(out, text, escaping);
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
bool isWritableTarget(std::string_view className, std::string_view name) {
  std::string directive;
  appendPrefix(directive, className, name);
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
void appendOverloadHead(std::string& out, std::string_view className, std::string_view name,
                        int version) {
  if (version == 1) appendPrefix(out, className, name);
  out += "\n\"\\n\"\n";
  out += kBanner;
  appendVersionLine(out, version);
  out += kBanner;
  out += '\n';
}

// The directives of the records of one name, `first` to `end` indices into `functions`: the
// single form for one record, an overload directive for more.
void appendNameRun(std::string& out, const std::vector<FunctionDoc>& functions,
                   const std::size_t* first, const std::size_t* end) {
  if (end - first == 1) {
    appendSingleForm(out, functions[*first]);
    return;
  }
  const FunctionDoc& function = functions[*first];
  if (!isWritableTarget(function.className, function.name)) return;
  for (const std::size_t* at = first; at != end; ++at) {
    appendOverloadForm(out, functions[*at], static_cast<int>(at - first + 1));
  }
  closeDocString(out);
  out += ';';
}

}  // namespace

void appendPrefix(std::string& out, std::string_view className, std::string_view name) {
  out += kDirectiveLine;
  if (!className.empty()) out.append(className).append("::");
  out += name;
}

void appendFunctionLiterals(std::string& out, const FunctionDoc& function) {
  SwigLiterals writer{out};
  thread_local std::string scratch;
  writeFunctionDocString(writer, function, scratch);
}

void appendParameterLiterals(std::string& out, const ParameterDoc& parameter) {
  SwigLiterals writer{out};
  std::string scratch;
  writeParameter(writer, parameter, scratch);
}

void appendSingleForm(std::string& out, std::string_view className, std::string_view name,
                      std::string_view literals) {
  if (!isWritableTarget(className, name)) return;
  appendPrefix(out, className, name);
  out += '\n';
  out += literals;
  closeDocString(out);
  out += ';';
}

void appendSingleForm(std::string& out, const FunctionDoc& function) {
  if (!isWritableTarget(function.className, function.name)) return;
  appendPrefix(out, function.className, function.name);
  out += '\n';
  appendFunctionLiterals(out, function);
  closeDocString(out);
  out += ';';
}

void appendOverloadForm(std::string& out, std::string_view className, std::string_view name,
                        std::string_view literals, int version) {
  if (!isWritableTarget(className, name)) return;
  appendOverloadHead(out, className, name, version);
  out += literals;
}

void appendOverloadForm(std::string& out, const FunctionDoc& function, int version) {
  if (!isWritableTarget(function.className, function.name)) return;
  appendOverloadHead(out, function.className, function.name, version);
  appendFunctionLiterals(out, function);
}

void appendClassDirective(std::string& out, const ClassDoc& record) {
  // A directive without a target would document every declaration that has no docstring.
  if (record.name.empty() || !isWritableTarget("", record.name)) return;
  out += kDirectiveLine;
  out.append(record.name).append("\n");
  std::size_t sectionsStart = out.size();
  SwigLiterals writer{out};
  writeClassDocString(writer, record);
  // A directive without a value would give the class the docstring "1".
  if (out.size() == sectionsStart) out += "\"\"\n";
  closeDocString(out);
  out += ';';
}

void writeFunctionDirectives(const std::vector<FunctionDoc>& functions,
                             const std::function<void(const std::string&)>& write) {
  std::string text;
  forEachName(
      functions.size(), [&](std::size_t i) -> const std::string& { return functions[i].name; },
      [&](const std::size_t* first, const std::size_t* end) {
        text.clear();
        appendNameRun(text, functions, first, end);
        write(text);
      });
}

void appendFunctionDirectives(std::string& out, const std::vector<FunctionDoc>& functions) {
  forEachName(
      functions.size(), [&](std::size_t i) -> const std::string& { return functions[i].name; },
      [&](const std::size_t* first, const std::size_t* end) {
        appendNameRun(out, functions, first, end);
      });
}

void appendClassText(std::string& out, const ClassDoc& record) {
  appendClassDirective(out, record);
  appendFunctionDirectives(out, record.overloadedMethods);
  appendFunctionDirectives(out, record.methods);
}

}  // namespace nibwell::detail
