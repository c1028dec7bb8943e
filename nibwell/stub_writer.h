// Writing the typed Python stub (.pyi) of the module SWIG builds from the documented headers: every
// documented function and class with its Python types and the docstring SWIG will show, and the
// public functions no comment documents, typed alike.
#ifndef NIBWELL_STUB_WRITER_H_
#define NIBWELL_STUB_WRITER_H_

#include <memory>
#include <ostream>
#include <string>

#include <nibwell/docstring_style.h>
#include <nibwell/documentation.h>
#include <nibwell/header_reader.h>
#include <nibwell/nibwell_export.h>

namespace nibwell {

class NIBWELL_EXPORT StubWriter : public RecordSink {
 public:
  // The docstrings are laid out in `style`, as the interface file's are.
  explicit StubWriter(DocStringStyle style = DocStringStyle::kDefault);
  ~StubWriter() override;
  StubWriter(const StubWriter& other);
  StubWriter& operator=(const StubWriter& other);
  StubWriter(StubWriter&&) noexcept;
  StubWriter& operator=(StubWriter&&) noexcept;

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
  // A documented class's public bases (those the stub defines), constants, static data and
  // enumerators become its bases and class attributes.
  void addClassCode(ClassCode code) override;
  // The module's own enumerators, constants, variables and macros become its attributes.
  void addModuleAttribute(ClassCode::Attribute attribute) override;

  // The stub module of everything added. A type that no table maps, or that is no valid
  // annotation here (built-in names and the stub's own classes), is Any.
  std::string text() const;
  // Writes text() to `out`, a part at a time, so that the whole text is never held in memory.
  void writeTo(std::ostream& out) const;

 private:
  struct State;

  std::unique_ptr<State> state_;
};

}  // namespace nibwell

#endif  // NIBWELL_STUB_WRITER_H_
