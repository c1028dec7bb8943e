// Reading the commands of one Doxygen comment. Not installed.
#ifndef NIBWELL_DETAIL_READ_DOXYGEN_READER_H_
#define NIBWELL_DETAIL_READ_DOXYGEN_READER_H_

#include <functional>
#include <string>
#include <vector>

#include <nibwell/detail/read/doxygen_comment.h>
#include <nibwell/detail/read/read_context.h>
#include <nibwell/documentation.h>

namespace nibwell::detail {

// What one Doxygen comment says, section by section, its text reStructuredText.
struct DoxygenDoc {
  struct Param {
    std::string name;
    std::string description;
    bool isOut = false;          // "[out]", not "[in,out]"
    std::size_t lineNumber = 0;  // of its "@param"
    std::size_t column = 0;
  };
  std::string brief;    // "@brief", else the first paragraph
  std::string details;  // the other paragraphs and "@details"
  std::vector<Param> params;
  std::string returns;  // "@return", then the "@retval" values as a list
  std::vector<std::string> notes;
  ExtraSections extra;
  std::vector<ExampleText> pythonExamples;
  std::vector<ExampleText> cppExamples;
  // "@file", "@mainpage", "@page", "@dir": the comment documents a file or a page, not the
  // declaration after it.
  bool documentsOtherSubject = false;

  // The brief and the details, a blank line apart.
  std::string description() const;
};

// The comment of another item, which "@copydoc name" and "@copybrief name" take the text of; null
// where none of that name was read.
using CopySource = std::function<const DoxygenDoc*(std::string_view name)>;

// Reads the comment's commands, each in its "@" or "\" form. A command that is not known keeps
// its words and is reported ("unknown-command").
DoxygenDoc readDoxygenDoc(const DoxygenComment& comment, ReadContext& context,
                          const CopySource& copies);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_READ_DOXYGEN_READER_H_
