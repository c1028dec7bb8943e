// The readers of the elements of a comment: a text block (description, note), a parameter, the
// return text and the example tags. Each starts at its tag line, which the caller has just read,
// and leaves the source at the line that ended it. Not installed.
#ifndef NIBWELL_DETAIL_ELEMENT_READERS_H_
#define NIBWELL_DETAIL_ELEMENT_READERS_H_

#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/read/line_source.h>
#include <nibwell/detail/read/read_context.h>
#include <nibwell/documentation.h>

namespace nibwell::detail {

// The element reading loop: the cleaned tag line, then the continuation lines up to the first one
// that holds "@" or "*/", which is given back (a "*/" line still gives its text before the "*/").
// The text is trimmed at both ends, unless the input ended first. A tag line that closes the
// comment is the whole block.
std::string readBlock(LineSource& lines, std::string_view tagLine);

// A "@param" line and its description; then the "@type" line that ends the description, which is
// looked at and given back. `tagLine` must stay valid while the source reads on
// (LineSource::keep). Sets `typeLineMissing`, when given, to whether no "@type" line follows: the
// warning about it waits for the declaration, which may tell the type.
ParameterDoc readParameter(LineSource& lines, std::string_view tagLine, ReadContext& context,
                           bool* typeLineMissing = nullptr);

// The description of a "@return" line.
std::string readReturn(LineSource& lines, std::string_view tagLine);

// The example file of each example tag of `line`, numbered `lineNumber`: the first brace argument
// of the line names the file of "@PythonExample", the next one that of "@CppExample". `line`
// loses the arguments taken. Returns whether it held an example tag.
bool readExampleTags(std::string& line, std::string_view original, std::size_t lineNumber,
                     ReadContext& context, std::vector<ExampleText>& python,
                     std::vector<ExampleText>& cpp);

// The example path of a line that holds "Example": the directory, "/" and the trimmed first brace
// argument of the line, which the line loses. A line without "{" keeps its text.
std::string exampleFileName(std::string& line, const std::string& exampleDirectory);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_ELEMENT_READERS_H_
