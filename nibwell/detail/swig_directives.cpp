#include <nibwell/detail/swig_directives.h>

#include <nibwell/detail/docstring_layout.h>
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
  void line(std::string_view text) {
    out += '"';
    out += text;
    out += "\\n\"\n";
  }
  void text(std::string_view text, Escaping escaping) {
    appendIndentedLiterals(out, text, escaping);
  }
};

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

// The directives of the records of one name, `first` to `end` indices into `functions`: the
// single form for one record, an overload directive for more.
void appendNameRun(std::string& out, const std::vector<FunctionDoc>& functions,
                   const std::size_t* first, const std::size_t* end) {
  if (end - first == 1) {
    appendSingleForm(out, functions[*first]);
    return;
  }
  for (const std::size_t* at = first; at != end; ++at) {
    appendOverloadForm(out, functions[*at], static_cast<int>(at - first + 1));
  }
  out += ';';
}

}  // namespace

void appendPrefix(std::string& out, const Target& target) {
  out += kDirectiveLine;
  if (!target.namespaceName.empty()) out.append(target.namespaceName).append("::");
  if (!target.className.empty()) out.append(target.className).append("::");
  out += target.name;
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

void appendSingleForm(std::string& out, const Target& target, std::string_view literals) {
  appendPrefix(out, target);
  out += '\n';
  out += literals;
  out += ';';
}

void appendSingleForm(std::string& out, const FunctionDoc& function) {
  appendPrefix(out, targetOf(function));
  out += '\n';
  appendFunctionLiterals(out, function);
  out += ';';
}

void appendOverloadForm(std::string& out, const Target& target, std::string_view literals,
                        int version) {
  appendOverloadHead(out, target, version);
  out += literals;
}

void appendOverloadForm(std::string& out, const FunctionDoc& function, int version) {
  appendOverloadHead(out, targetOf(function), version);
  appendFunctionLiterals(out, function);
}

void appendClassDirective(std::string& out, const ClassDoc& record) {
  // A directive without a target would document every declaration that has no docstring.
  if (record.name.empty()) return;
  appendPrefix(out, {record.namespaceName, {}, record.name});
  out += '\n';
  std::size_t sectionsStart = out.size();
  SwigLiterals writer{out};
  writeClassDocString(writer, record);
  // A directive without a value would give the class the docstring "1".
  if (out.size() == sectionsStart) out += "\"\"\n";
  out += ';';
}

void writeFunctionDirectives(const std::vector<FunctionDoc>& functions,
                             const std::function<void(const std::string&)>& write) {
  std::string text;
  forEachName(
      functions.size(), [&](std::size_t i) { return targetOf(functions[i]); },
      [&](const std::size_t* first, const std::size_t* end) {
        text.clear();
        appendNameRun(text, functions, first, end);
        write(text);
      });
}

void appendFunctionDirectives(std::string& out, const std::vector<FunctionDoc>& functions) {
  forEachName(
      functions.size(), [&](std::size_t i) { return targetOf(functions[i]); },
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
