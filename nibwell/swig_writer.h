// Writing the SWIG interface file: every record's %feature("docstring") directive.
#ifndef NIBWELL_SWIG_WRITER_H_
#define NIBWELL_SWIG_WRITER_H_

#include <memory>
#include <ostream>

#include <nibwell/docstring_style.h>
#include <nibwell/documentation.h>
#include <nibwell/header_reader.h>
#include <nibwell/nibwell_export.h>

namespace nibwell {

// Takes the records of one header as they are read, renders each at once and keeps only its text,
// then writes the directives of the whole header: those of the functions, then those of the
// classes, as the documentation set does. The functions wait for the end, since those that share
// a name form one overload directive, where the first of them stands.
class NIBWELL_EXPORT SwigInterfaceWriter : public RecordSink {
 public:
  explicit SwigInterfaceWriter(DocStringStyle style = DocStringStyle::kDefault);
  ~SwigInterfaceWriter() override;
  SwigInterfaceWriter(SwigInterfaceWriter&&) noexcept;
  SwigInterfaceWriter& operator=(SwigInterfaceWriter&&) noexcept;

  void addFunction(FunctionDoc function) override;
  void addClass(ClassDoc record) override;

  // Writes the directives of the records added since the last call, and forgets them.
  void writeTo(std::ostream& out);

 private:
  struct Texts;

  DocStringStyle style_;
  std::unique_ptr<Texts> texts_;
};

}  // namespace nibwell

#endif  // NIBWELL_SWIG_WRITER_H_
