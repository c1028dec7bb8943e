// C++ code generated from the fuzz bytes around documentation comments: namespaces (nested,
// inline, with attributes, anonymous, extern "C"), preprocessor conditionals whose other branches
// hold unbalanced braces, raw strings over several lines, classes with nested classes and
// character literals, and declarations with defaults that hold quotes, brackets and braces over
// several lines. The generator knows the namespaces and classes around each comment as it writes
// it: that is the scope walker the library's directive targets are checked against, written apart
// from its lexer and plain by construction. The header is read in memory, as the command reads it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <nibwell/header_reader.h>
#include <nibwell/swig_writer.h>

#include "fuzz_fixture.h"

namespace {

// Lines that no branch read and no literal may leave out without the scopes going wrong: braces
// that are never closed, a namespace head, the other head of a function whose body follows.
constexpr const char* kJunk[] = {"{",
                                 "}",
                                 "namespace junk {",
                                 "inline int version(int a, int b) {",
                                 "} // namespace lib",
                                 "/* closed */ {",
                                 "struct Junk {",
                                 "};",
                                 "extern \"C\" {",
                                 "namespace a::inline b {"};

// Lines a raw string may hold besides those.
constexpr const char* kRawJunk[] = {"/* no comment {", "\"",    "'{'",    ")\"",
                                    ")y\" {",          "#else", "#endif", "// {"};

class Generator {
 public:
  explicit Generator(FuzzedDataProvider& bytes) : bytes_(bytes) {}

  // Writes items of the namespace level until the bytes or the budget run out.
  void block(int depth) {
    while (items_ < kMaxItems && bytes_.remaining_bytes() > 0) {
      ++items_;
      switch (bytes_.ConsumeIntegralInRange<int>(0, 12)) {
        case 0:
          return;
        case 1:
          namespaceBlock(depth, nextName("n"), "namespace " + names_.back() + " {");
          break;
        case 2: {
          std::string outer = nextName("o");
          std::string inner = nextName("i");
          namespaceBlock(depth, outer + "::" + inner, "namespace " + outer + "::" + inner + " {");
          break;
        }
        case 3: {
          std::string outer = nextName("o");
          std::string version = nextName("v");
          bool nested = bytes_.ConsumeBool();
          namespaceBlock(depth, nested ? outer + "::" + version : version,
                         nested ? "namespace " + outer + "::inline " + version + " {"
                                : "inline namespace " + version + " {");
          break;
        }
        case 4: {
          std::string name = nextName("a");
          namespaceBlock(depth, name,
                         bytes_.ConsumeBool()
                             ? "namespace __attribute__((visibility(\"default\"))) " + name + " {"
                             : "namespace [[deprecated(\"x\")]] " + name + " {");
          break;
        }
        case 5:
          namespaceBlock(depth, "", bytes_.ConsumeBool() ? "namespace {" : "extern \"C\" {");
          break;
        case 6:
          conditional(depth);
          break;
        case 7:
          rawString();
          break;
        case 8:
          undocumentedStruct();
          break;
        case 9:
          function();
          break;
        case 10:
          documentedClass(depth, "");
          break;
        case 11:
          versionHead();
          break;
        default:
          line("int " + nextName("v") + " = 1'000;");
          break;
      }
    }
  }

  const std::string& text() const { return text_; }
  // The target of every comment, in the order written.
  const std::vector<std::string>& targets() const { return targets_; }

 private:
  static constexpr int kMaxItems = 64;
  static constexpr int kMaxDepth = 4;

  void line(const std::string& text) { text_.append(text).append("\n"); }

  std::string nextName(const char* prefix) {
    names_.push_back(prefix + std::to_string(names_.size()));
    return names_.back();
  }

  // The namespaces around the code written now, joined by "::", then `name` after "::".
  std::string qualified(const std::string& name) const {
    std::string joined;
    for (const std::string& scope : scopes_) {
      if (scope.empty()) continue;
      joined.append(scope).append("::");
    }
    return joined + name;
  }

  void namespaceBlock(int depth, const std::string& name, const std::string& head) {
    if (depth >= kMaxDepth) return;
    // The brace on a line of its own now and then.
    if (bytes_.ConsumeBool()) {
      line(head);
    } else {
      line(head.substr(0, head.size() - 2));
      line("{");
    }
    scopes_.push_back(name);
    block(depth + 1);
    scopes_.pop_back();
    line("}");
  }

  void junk(bool inRawString) {
    int count = bytes_.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < count; ++i) {
      std::size_t pick = bytes_.ConsumeIntegralInRange<std::size_t>(
          0, std::size(kJunk) + (inRawString ? std::size(kRawJunk) : 0) - 1);
      line(pick < std::size(kJunk) ? kJunk[pick] : kRawJunk[pick - std::size(kJunk)]);
    }
  }

  // One branch is read: the first whose condition holds (no macro named here is defined). The
  // others hold junk only; a comment in a branch not read would still be read by the scan, and is
  // not written.
  void conditional(int depth) {
    bool zero = bytes_.ConsumeBool();
    line(zero ? "#if 0 // left out" : bytes_.ConsumeBool() ? "#ifndef LIB_V2" : "#if LIB_V > 2");
    if (zero) {
      junk(false);
      line(bytes_.ConsumeBool() ? "#elif !defined(LIB_V3)" : "#else");
    }
    if (depth < kMaxDepth) block(depth + 1);
    if (bytes_.ConsumeBool()) {
      line("#elif 1");
      junk(false);
    }
    if (bytes_.ConsumeBool()) {
      line("#  else");
      junk(false);
    }
    line("#endif");
  }

  // Two heads of one function in two branches, its body after them.
  void versionHead() {
    line("#if LIB_V2");
    line("inline int version(int a) {");
    line("#else");
    line("inline int version(int a, int b) {");
    line("#endif");
    line("  return a;");
    line("}");
  }

  void rawString() {
    line("const char* " + nextName("r") + " = R\"x(");
    junk(true);
    line(")x\";");
  }

  void undocumentedStruct() {
    line("struct " + nextName("S") + " {");
    line("  char open = '{';");
    line("  bool opens(char c) const { return c == '{' || c == '\"'; }");
    if (bytes_.ConsumeBool()) {
      line("  struct Inner {");
      line("    int x = '}';");
      line("  };");
    }
    line("};");
  }

  // The declaration after a function comment: defaults with quotes, brackets and braces.
  void declaration(const std::string& name) {
    switch (bytes_.ConsumeIntegralInRange<int>(0, 7)) {
      case 0:
        line("int " + name + "(int a = 0);");
        break;
      case 1:
        line("void " + name + "(const char* s = \")\", int x = 0);");
        break;
      case 2:
        line("int " + name + "(int (*cb)(int, int), int n);");
        break;
      case 3:
        line("int " + name + "(int (&b)[3]);");
        break;
      case 4:
        line("void " + name + "(Settings s = {");
        line("    1, 2,");
        line("});");
        break;
      case 5:
        line("inline int " + name + "(int a) {");
        line("  return a == '{' ? 1 : 0;");
        line("}");
        break;
      case 6:
        line("int " + name + "(int a /* {");
        line("} */);");
        break;
      default:
        // The raw string goes on to the line that ends the declaration.
        line("int " + name + "(const char* s = R\"x(");
        line("{ namespace z {");
        line("}{)x\");");
        break;
    }
  }

  void function() {
    std::string name = nextName("f");
    targets_.push_back(qualified(name));
    line("/*!");
    line(" * @function{" + name + "} @type{int}");
    line(" * @brief Does " + name + ".");
    line(bytes_.ConsumeBool() ? " **/" : " */");
    declaration(name);
  }

  // A documented class, with documented methods, character literals and, once, a documented
  // class nested in it. `outer` is "Outer::" for a nested one.
  void documentedClass(int depth, const std::string& outer) {
    std::string name = nextName("C");
    std::string target = qualified(outer + name);
    targets_.push_back(target);
    line("/*!");
    line(" * @class " + name);
    line(" * @brief The class " + name + ".");
    line(" */");
    line("class " + name + " {");
    line(" public:");
    while (bytes_.remaining_bytes() > 0 && items_ < kMaxItems) {
      ++items_;
      int member = bytes_.ConsumeIntegralInRange<int>(0, 4);
      if (member == 0) break;
      if (member == 1) {
        std::string method = nextName("m");
        targets_.push_back(target + "::" + method);
        line("  /*!");
        line("   * @function{" + method + "} @type{int}");
        line("   */");
        declaration(method);
      } else if (member == 2) {
        line("  bool opens(char c) const { return c == '{'; }");
      } else if (member == 3) {
        undocumentedStruct();
      } else if (outer.empty() && depth < kMaxDepth) {
        documentedClass(depth + 1, outer + name + "::");
      }
    }
    line("};");
  }

  FuzzedDataProvider& bytes_;
  std::string text_;
  std::vector<std::string> scopes_;
  std::vector<std::string> names_;
  std::vector<std::string> targets_;
  int items_ = 0;
};

// The target of every directive of the interface text, in the order written.
std::vector<std::string> directiveTargets(const std::string& interface) {
  const std::string directive = "%feature(\"docstring\")";
  std::vector<std::string> targets;
  std::istringstream lines(interface);
  std::string line;
  while (std::getline(lines, line)) {
    // The ";" that ends the docstring before may stand before the directive on its line.
    if (line.size() < directive.size() ||
        line.compare(line.size() - directive.size(), directive.size(), directive) != 0) {
      continue;
    }
    if (std::getline(lines, line)) targets.push_back(line);
  }
  return targets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider bytes(data, size);
  Generator generator(bytes);
  generator.block(0);

  nibwell::HeaderReader reader(fuzz::functionTypes(), fuzz::parameterTypes());
  nibwell::SwigInterfaceWriter writer;
  reader.readText(generator.text(), "generated.h", ".", writer);
  std::ostringstream interface;
  writer.writeTo(interface);
  fuzz::check(fuzz::isWellFormedInterface(interface.str()), "every directive is one SWIG takes");

  // The writer puts the functions first, then each class with its methods.
  std::vector<std::string> expected = generator.targets();
  std::vector<std::string> found = directiveTargets(interface.str());
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  fuzz::check(found == expected, "every directive target is the generated scope's");
  return 0;
}
