// Reading the example tags of a comment line, shared by the function and class readers. Not
// installed.
#ifndef NIBWELL_DETAIL_EXAMPLE_TAGS_H_
#define NIBWELL_DETAIL_EXAMPLE_TAGS_H_

#include <ios>
#include <string>
#include <vector>

#include <nibwell/nibwell_example.h>

class DiagnosticSink;

// Reads the example of each example tag of a comment line, as the function and class readers
// do: the first brace argument of the line names the file of "@PythonExample", appended to
// `python`, the next one that of "@CppExample", appended to `cpp`; the line loses the brace
// arguments taken. Reports a missing file to `sink` when there is one, for the line that starts
// at `lineStart`. Returns whether the line has an example tag.
bool readExampleTags(std::string& line, const std::string& exampleDirectory,
                     std::vector<NibwellExample>& python, std::vector<NibwellExample>& cpp,
                     DiagnosticSink* sink, std::streamoff lineStart);

#endif  // NIBWELL_DETAIL_EXAMPLE_TAGS_H_
