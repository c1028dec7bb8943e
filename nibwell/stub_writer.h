// Writing the typed Python stub (.pyi) of the module SWIG builds from the documented headers: every
// documented function and class with its Python types and the docstring SWIG will show.
#ifndef NIBWELL_STUB_WRITER_H_
#define NIBWELL_STUB_WRITER_H_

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
  };
  struct Class {
    std::string name;
    std::string docString;
    std::vector<Function> methods;
  };

  Function function(const FunctionDoc& record, bool isMethod) const;
  static std::size_t sizeOf(const Function& function);
  std::string annotation(const std::string& pyType) const;
  void appendDefinitions(std::string& text, const std::vector<Function>& functions,
                         const std::string& indent, bool isMethod) const;
  void appendDefinition(std::string& text, const Function& function, const std::string& indent,
                        bool isMethod, bool overloaded) const;

  DocStringStyle style_;
  std::vector<Function> functions_;
  std::vector<Class> classes_;
  std::set<std::string, std::less<>> classNames_;
  std::size_t textSize_ = 0;
};

}  // namespace nibwell

#endif  // NIBWELL_STUB_WRITER_H_
