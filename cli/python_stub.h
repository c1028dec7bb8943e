// The typed Python stub (.pyi) of the module SWIG builds from the documented headers: every
// documented function and class with its Python types and the docstring SWIG will show.
#ifndef NIBWELL_CLI_PYTHON_STUB_H_
#define NIBWELL_CLI_PYTHON_STUB_H_

#include <nibwell/nibwell.h>
#include <string>
#include <vector>

class PythonStub {
 public:
  // Adds the functions and classes of one header's set, in header order.
  void add(const Nibwell& set);

  // The stub module. A type that no table maps, or that is no valid annotation here, is Any.
  std::string text() const;

 private:
  struct Parameter {
    std::string name;
    std::string type;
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

  static Function function(const NibwellFunction& record);
  std::string annotation(const std::string& pyType) const;
  std::string definitions(const std::vector<Function>& functions, const std::string& indent,
                          const std::string& className) const;
  std::string definition(const Function& function, const std::string& indent,
                         const std::string& className, bool overloaded) const;

  std::vector<Function> functions_;
  std::vector<Class> classes_;
};

#endif  // NIBWELL_CLI_PYTHON_STUB_H_
