// Arbitrary bytes as a header: the documentation set reads them from a file, with diagnostics,
// and renders and writes every record. The set must neither crash, read out of bounds nor
// throw. What it reads must be what the documented scan reads over a standard string stream
// without diagnostics: the set reads through its own stream over memory, and this compares that
// stream's look-ahead and seeking with the standard library's, and checks that reporting
// diagnostics does not change the records. Every diagnostic must point into the header.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <nibwell/detail/read/class_reader.h>
#include <nibwell/nibwell.h>

#include "fuzz_fixture.h"
#include "reference_scope.h"

namespace {

fuzz::Workspace* workspace;
std::string headerPath;

void writeHeader(const uint8_t* data, size_t size) {
  int fd = open(headerPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  fuzz::check(fd >= 0, "open the header file");
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    fuzz::check(written > 0, "write the header file");
    data += written;
    size -= static_cast<size_t>(written);
  }
  close(fd);
}

// The records of a header, each with the namespaces around its comment.
struct ReferenceRecords {
  std::vector<NibwellFunction> functions;
  std::vector<NibwellClass> classes;
};

// What a reference record's namespace is: the scope's, while it is known. After a class body
// that left braces open (a nested "};" ended it early), the library's count of them is taken on
// trust: the set's own namespace for the record at `index` stands.
std::string namespaceOf(const fuzz::ReferenceScope& scope, bool known,
                        const std::vector<std::string>& setNamespaces, std::size_t index) {
  if (known || index >= setNamespaces.size()) return scope.current();
  return setNamespaces[index];
}

// The scan as the library documents it: every "/*!" line whose next line names a function or a
// class hands the stream to that record's reader; the namespaces are followed in the code the
// scan reads itself.
ReferenceRecords scanReference(const std::string& header, const Nibwell& set) {
  std::vector<std::string> functionNamespaces;
  for (const NibwellFunction& record : set.functions()) {
    functionNamespaces.push_back(record.namespaceName());
  }
  std::vector<std::string> classNamespaces;
  for (const NibwellClass& record : set.classes()) {
    classNamespaces.push_back(record.namespaceName());
  }
  std::istringstream stream(header);
  ReferenceRecords records;
  fuzz::ReferenceScope scope;
  bool known = true;
  // Where the stream stands, after what a reader took.
  auto end = [&] {
    return stream.good() ? std::streamoff(stream.tellg())
                         : static_cast<std::streamoff>(header.size());
  };
  // Whether the bytes a class reader took since `start` leave no brace open; else the count is
  // taken on trust.
  auto balanced = [&](std::streamoff start) {
    std::string taken =
        header.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end() - start));
    return std::count(taken.begin(), taken.end(), '{') ==
           std::count(taken.begin(), taken.end(), '}');
  };
  std::string line;
  while (std::getline(stream, line)) {
    scope.see(line);
    if (!docStringStart(line)) continue;
    std::string kind = getDocStringType(&stream, line);
    std::streamoff start = stream.tellg();
    if (kind == "function") {
      NibwellFunction read(&stream, "", workspace->directory(), fuzz::functionTypes(),
                           fuzz::parameterTypes());
      nibwell::FunctionDoc doc = read.doc();
      doc.namespaceName = namespaceOf(scope, known, functionNamespaces, records.functions.size());
      records.functions.emplace_back(doc, fuzz::functionTypes(), fuzz::parameterTypes());
      scope.commentTaken();
      // The lines after the comment's "*/" line that the declaration's reader took are code the
      // scope follows, as if the scan had read them.
      std::istringstream taken(start < 0 ? std::string()
                                         : header.substr(static_cast<std::size_t>(start),
                                                         static_cast<std::size_t>(end() - start)));
      bool ended = false;
      for (std::string code; std::getline(taken, code);) {
        if (ended) scope.see(code);
        ended = ended || code.find("*/") != std::string::npos;
      }
    } else if (kind == "class") {
      // The class reader of the stream constructor, with the documented classes nested in the
      // body, which the set keeps as records of their own after the class.
      std::vector<nibwell::ClassDoc> docs(1);
      docs[0] = nibwell::detail::readStream(
          &stream, workspace->directory(), fuzz::functionTypes(), fuzz::parameterTypes(),
          [&docs](nibwell::detail::LineSource& lines, nibwell::detail::ReadContext& context) {
            return nibwell::detail::readClass(lines, context, {}, nullptr, &docs);
          });
      std::string namespaceName =
          namespaceOf(scope, known, classNamespaces, records.classes.size());
      for (nibwell::ClassDoc& doc : docs) {
        doc.namespaceName = namespaceName;
        for (auto* methods : {&doc.methods, &doc.overloadedMethods}) {
          for (nibwell::FunctionDoc& method : *methods) method.namespaceName = namespaceName;
        }
        records.classes.emplace_back(doc, fuzz::functionTypes(), fuzz::parameterTypes());
      }
      scope.commentTaken();
      known = known && balanced(start);
    }
  }
  return records;
}

// The diagnostic names a known warning and a line and byte column of the header (the column
// may stand just past the end of its line).
void checkDiagnostic(const NibwellDiagnostic& diagnostic, const std::string& header) {
  const std::vector<std::string>& names = nibwellDiagnosticNames();
  fuzz::check(diagnostic.file == headerPath, "a diagnostic names the header");
  fuzz::check(std::find(names.begin(), names.end(), diagnostic.name) != names.end(),
              "a diagnostic has a known name");
  fuzz::check(diagnostic.line >= 1 && diagnostic.column >= 1, "a diagnostic counts from 1");
  std::string::size_type start = 0;
  for (int line = 1; line < diagnostic.line; ++line) {
    start = header.find('\n', start);
    fuzz::check(start != std::string::npos, "a diagnostic's line is in the header");
    ++start;
  }
  std::string::size_type end = std::min(header.find('\n', start), header.size());
  fuzz::check(static_cast<std::string::size_type>(diagnostic.column) <= end - start + 1,
              "a diagnostic's column is in its line");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  workspace = new fuzz::Workspace();
  headerPath = workspace->directory() + "/header.h";
  std::atexit([] { delete workspace; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeHeader(data, size);
  std::string header(reinterpret_cast<const char*>(data), size);
  std::vector<NibwellDiagnostic> diagnostics;
  Nibwell set(headerPath, workspace->directory(), &fuzz::functionTypes(), &fuzz::parameterTypes(),
              &diagnostics);
  for (const NibwellDiagnostic& diagnostic : diagnostics) checkDiagnostic(diagnostic, header);

  ReferenceRecords reference = scanReference(header, set);
  std::vector<NibwellFunction>& functions = reference.functions;
  std::vector<NibwellClass>& classes = reference.classes;
  fuzz::check(set.functions() == functions, "the set's functions are those of the scan");
  fuzz::check(set.classes() == classes, "the set's classes are those of the scan");

  std::string text = set.swigDocString();
  fuzz::check(fuzz::isWellFormedInterface(text), "every directive is one SWIG takes");
  fuzz::check(set.swigDocString() == text, "rendering twice gives the same text");
  std::ostringstream written;
  fuzz::check(set.writeSwigDocString(written), "writing to a string stream succeeds");
  fuzz::check(written.str() == text, "the set writes the text it renders");
  fuzz::check(set.writeSwigDocString("/dev/null"), "writing to /dev/null succeeds");
  for (NibwellFunction& record : functions) {
    record.generateSwigDocString();
    record.generateOverloadedSwigDocString(2);
    fuzz::check(fuzz::isLiteralFragment(record.description().swigDocString()),
                "a description renders as literals");
  }
  for (NibwellClass& record : classes) {
    record.generateSwigDocString();
    fuzz::check(fuzz::isLiteralFragment(record.description().swigDocString()),
                "a class description renders as literals");
    for (const NibwellExample& example : record.pythonExamples()) {
      fuzz::check(fuzz::isLiteralFragment(example.swigDocString()),
                  "an example renders as literals");
    }
  }
  return 0;
}
