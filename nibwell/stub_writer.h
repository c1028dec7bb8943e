// Writing the typed Python stub (.pyi) of the module SWIG builds from the documented headers: every
// documented function and class with its Python types and the docstring SWIG will show.
#ifndef NIBWELL_STUB_WRITER_H_
#define NIBWELL_STUB_WRITER_H_

#include <initializer_list>
#include <map>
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
  void addFunction(FunctionDoc function) override;
  void addClass(ClassDoc record) override;

  // The functions no comment documents are listed too, without docstrings: a method with the
  // documented class of its name, wherever that is added. Names the stub defines itself (Any,
  // overload, __getattr__) and names of documented classes are left out.
  bool takesUndocumented() const override { return true; }
  void addUndocumented(FunctionDoc function) override;

  // The stub module of everything added. A type that no table maps, or that is no valid
  // annotation here (built-in names and the stub's own classes), is Any.
  std::string text() const;

 private:
  struct Parameter {
    std::string name;
    std::string type;
    bool hasDefault = false;
  };
  struct Function {
    std::string name;
    std::vector<Parameter> parameters;
    std::string returnType;
    std::string docString;
    bool isStatic = false;
    bool isDocumented = true;
  };
  struct Class {
    std::string name;
    std::string docString;
    std::vector<Function> methods;
  };

  Function function(const FunctionDoc& record, bool isMethod, bool isDocumented) const;
  Function method(const FunctionDoc& record, const std::string& className, bool isDocumented) const;
  static std::size_t sizeOf(const Function& function);
  std::string annotation(const std::string& pyType) const;
  void appendDefinitions(std::string& text,
                         std::initializer_list<const std::vector<Function>*> lists,
                         const std::string& indent, bool isMethod) const;
  void appendDefinition(std::string& text, const Function& function, const std::string& indent,
                        bool isMethod, bool overloaded) const;

  DocStringStyle style_;
  std::vector<Function> functions_;
  std::vector<Class> classes_;
  // The undocumented methods, by the name of their class.
  std::map<std::string, std::vector<Function>, std::less<>> undocumentedMethods_;
  std::set<std::string, std::less<>> classNames_;
  std::size_t textSize_ = 0;
};

}  // namespace nibwell

#endif  // NIBWELL_STUB_WRITER_H_
