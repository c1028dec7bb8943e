// The Doxygen dialect's part of the scan of a header: each Doxygen comment, read with the
// declaration after it into the records nibwell's tags give. Not installed.
#ifndef NIBWELL_DETAIL_READ_DOXYGEN_SCAN_H_
#define NIBWELL_DETAIL_READ_DOXYGEN_SCAN_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/read/class_bodies.h>
#include <nibwell/detail/read/doxygen_reader.h>
#include <nibwell/detail/read/line_source.h>
#include <nibwell/detail/read/namespace_scope.h>
#include <nibwell/detail/read/read_context.h>
#include <nibwell/header_reader.h>

namespace nibwell::detail {

// Follows the code of one header for its Doxygen comments. A comment documents the declaration
// after it: a function, method, constructor or operator (its names, types, const and defaults
// from the declaration), or a class or struct, whose body's method comments it gathers. Comments
// before anything else, or in a function body, are skipped quietly.
class DoxygenScan {
 public:
  DoxygenScan(ReadContext& context, RecordSink& records, const NamespaceScope& scope);

  // Follows `line`, the line read last; when it opens a Doxygen comment (and no nibwell comment),
  // reads the comment and the declaration after it but for its last line, and returns true.
  bool see(LineSource& lines, std::string_view line);
  // nibwell's reader took the comment that the line seen last opened, with what it documents.
  void nibwellCommentTaken() { classes_.commentTaken(); }
  // The header has ended.
  void finish() { classes_.finish(); }

 private:
  const DoxygenDoc* copyNamed(std::string_view name) const;
  void readMemberComment(std::size_t lineNumber, std::string_view line);
  // `declarationComesNext` where the declaration's last line is still to be read, not where a
  // member comment follows it on its line.
  void readFunction(DoxygenDoc doc, Declaration declaration, std::string cppDeclaration,
                    bool declarationComesNext);

  ReadContext& context_;
  RecordSink& records_;
  const NamespaceScope& scope_;
  ClassBodies classes_;
  // The comment being read, its room kept from one to the next.
  DoxygenComment comment_;
  // The function comments read so far, for "@copydoc", which names one as "f" or "Class::f".
  // Looked through from the end, since copies are rare and most lines are read only once.
  struct Copy {
    std::string className;
    std::string name;
    std::shared_ptr<const DoxygenDoc> doc;
  };
  std::vector<Copy> copies_;
  CopySource copySource_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_READ_DOXYGEN_SCAN_H_
