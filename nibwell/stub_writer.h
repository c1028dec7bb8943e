// Writing the typed Python stub (.pyi) of the module SWIG builds from the documented headers: every
// documented function and class with its Python types and the docstring SWIG will show, and the
// public functions no comment documents, typed alike.
#ifndef NIBWELL_STUB_WRITER_H_
#define NIBWELL_STUB_WRITER_H_

#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nibwell/docstring_style.h>
#include <nibwell/documentation.h>
#include <nibwell/header_reader.h>
#include <nibwell/nibwell_export.h>

namespace nibwell {

class NIBWELL_EXPORT StubWriter : public RecordSink {
 public:
  // The docstrings are laid out in `style`, as the interface file's are.
  explicit StubWriter(DocStringStyle style = DocStringStyle::kDefault) : style_(style) {}

  // Functions and classes whose names are no Python identifiers are left out: the module has no
  // such names.
  void addFunction(FunctionDoc function) override { add(function); }
  void addClass(ClassDoc record) override { add(record); }
  // The same for a record the caller keeps: the writer reads it and keeps nothing of it.
  void add(const FunctionDoc& function);
  void add(const ClassDoc& record);

  // The functions no comment documents are listed too, without docstrings: a method with the
  // documented class of its name, wherever that is added. Names the stub defines itself (Any,
  // overload, __getattr__) and names of documented classes are left out.
  bool takesUndocumented() const override { return true; }
  void addUndocumented(FunctionDoc function) override;

  // The stub module of everything added. A type that no table maps, or that is no valid
  // annotation here (built-in names and the stub's own classes), is Any.
  std::string text() const;
  // Writes text() to `out`, a part at a time, so that the whole text is never held in memory.
  void writeTo(std::ostream& out) const;

 private:
  struct Parameter {
    std::string name;
    std::string type;
    bool hasDefault = false;
  };
  // A docstring literal, indented and escaped as the stub writes it, in docStrings_.
  struct DocString {
    std::size_t chunk = 0;
    std::size_t start = 0;
    std::size_t size = 0;
  };
  struct Function {
    std::string name;
    std::vector<Parameter> parameters;
    std::string returnType;
    DocString docString;
    bool isStatic = false;
    bool isDocumented = true;
  };
  struct Class {
    std::string name;
    DocString docString;
    std::vector<Function> methods;
  };
  // Where the text goes: all of it into `text`, or, with `out`, a chunk at a time into `out`.
  struct Output {
    std::string text;
    std::ostream* out = nullptr;
    void flushSome();
  };

  Function function(const FunctionDoc& record, bool isMethod, bool isDocumented);
  Function method(const FunctionDoc& record, const std::string& className, bool isDocumented);
  DocString keepDocString(std::string_view indent);
  void appendDocString(std::string& text, const DocString& docString) const;
  static std::size_t sizeOf(const Function& function);
  std::string_view annotation(const std::string& pyType) const;
  void write(Output& output) const;
  void appendDefinitions(Output& output, std::initializer_list<const std::vector<Function>*> lists,
                         bool isMethod) const;
  void appendDefinition(std::string& text, const Function& function, bool isMethod,
                        bool overloaded) const;

  DocStringStyle style_;
  // Every docstring literal, one after another, in chunks that never move.
  std::vector<std::string> docStrings_;
  // The docstring being rendered, and the layout's scratch space: kept to be reused.
  std::string shown_;
  std::string scratch_;
  std::vector<Function> functions_;
  std::vector<Class> classes_;
  // The undocumented methods, by the name of their class.
  std::map<std::string, std::vector<Function>, std::less<>> undocumentedMethods_;
  std::set<std::string, std::less<>> classNames_;
  std::size_t textSize_ = 0;
};

}  // namespace nibwell

#endif  // NIBWELL_STUB_WRITER_H_
