// The comment text toolkit: free functions that recognise, clean and parse the lines of a
// documentation comment, the element reading loop that every element reader shares, and the
// encoding of text as SWIG docstring literals.
#ifndef NIBWELL_UTILS_H_
#define NIBWELL_UTILS_H_

#include <istream>
#include <string>
#include <vector>

#include <nibwell/nibwell_export.h>

// Looks at the line after the current position and answers "class" when it contains "@class",
// else "function" when it contains "@function", else the empty text (also at end of input).
// The stream is left where it was, so the next read returns that line again; `line` is only
// the buffer the line is read into.
NIBWELL_EXPORT std::string getDocStringType(std::istream* stream, std::string line);

// 1 when the line opens a documentation comment ("/*!"), else 0.
NIBWELL_EXPORT int docStringStart(const std::string& line);

// 1 when the line closes a comment ("*/"), else 0.
NIBWELL_EXPORT int docStringEnd(const std::string& line);

// Removes the first "* ", "@param", "@brief", "@return" and "@note", in that order. A line
// that contains "*/" is left unchanged. No white space is trimmed.
NIBWELL_EXPORT void cleanDocStringLine(std::string& line);

// Remove every white-space character before the first / after the last other character.
NIBWELL_EXPORT void removeLeadingWhiteSpace(std::string& line);
NIBWELL_EXPORT void removeTrailingWhiteSpace(std::string& line);

// Sets `type` from the brace argument of "@type{" and `name` from that of "@function{". An
// argument without its "}" runs to the end of the line; an output whose tag does not occur
// with its "{" keeps its value. The line is not changed.
NIBWELL_EXPORT void parseFunctionTypeAndName(const std::string& line, std::string& type,
                                             std::string& name);

// Returns the untrimmed brace argument of "@type{" and rewrites the line as the trimmed text
// before the tag, one blank and the trimmed text after the argument. A line without "@type{"
// gives the empty text and stays unchanged.
NIBWELL_EXPORT std::string parseType(std::string& line);

// Returns exampleDirectory + "/" + the trimmed first brace argument of a line that contains
// "Example", and rewrites the line as for parseType. A line without "Example" gives the empty
// text; a line without "{" gives the directory and "/" and stays unchanged.
NIBWELL_EXPORT std::string parseExampleFileName(std::string& line,
                                                const std::string& exampleDirectory);

// For the kind "function": reads and drops lines up to and including the first one that
// contains "*/", unless `line` itself contains it. Any other kind reads nothing.
NIBWELL_EXPORT void processNibwellIgnore(std::istream* stream, std::string line,
                                         const std::string& kind);

// 1 when `part` occurs in `text` (the empty part always does), else 0.
NIBWELL_EXPORT int substringInString(const std::string& text, const std::string& part);

// 1 when `element` is the very object at the end of `list` (identity, not value), else 0.
template <typename T>
int isLastElementInVector(const T& element, const std::vector<T>& list) {
  return !list.empty() && &element == &list.back() ? 1 : 0;
}

// Returns the text with every double quote preceded by a backslash; nothing else changes.
NIBWELL_EXPORT std::string escapeQuotes(std::string& text);

// Makes every line of the text a valid docstring literal body: a backslash and the character
// after it are kept as a pair, any other double quote becomes \" and a backslash that ends a
// line becomes \\. Text that is already escaped stays as it is.
NIBWELL_EXPORT std::string escapeDocStringText(const std::string& text);

// Makes the text show verbatim inside a docstring literal: every backslash is doubled and every
// double quote becomes \".
NIBWELL_EXPORT std::string escapeVerbatimText(const std::string& text);

// Turns each line of the text into one docstring literal indented by four spaces; every line
// but the last ends with \n inside its literal. The result always ends with a line feed.
NIBWELL_EXPORT std::string indentSwigDocStringLine(const std::string& text);

// The element reading loop shared by the description and note readers. Takes the cleaned,
// left-trimmed tag line, then continuation lines up to the first line that contains "@" or
// "*/", and gives that stopping line back by restoring the stream to its start. A tag line
// that closes the comment ends the block on that line. The result is trimmed at both ends
// (unless input ended first) and escaped with escapeDocStringText.
NIBWELL_EXPORT std::string readDocStringBlock(std::istream* stream, std::string tagLine);

// The part of a line before its first "*/" (the whole line when it has none).
NIBWELL_EXPORT std::string textBeforeCommentEnd(const std::string& line);

// Writes the text to the file, appending when mode is 0 and truncating otherwise, as the command
// writes its outputs: the file is replaced in one step by a new file beside it, which holds the
// text, or for an append the file's old content and the text, copied under an exclusive lock
// (flock) that appenders, the command's --append among them, wait for. So a failure or a signal
// leaves the file as it was, never with part of the text. The new file keeps the old one's mode
// and, as far as the caller may give it, its owner; a link is followed to its file. The
// directory must take a new file, and an append needs a file the caller may read and write.
// /dev/stdout, /dev/fd/N and any path that is no regular file (a device, a pipe) are written
// directly. Returns true when the whole text was written; false with errno telling why.
NIBWELL_EXPORT bool writeTextToFile(const std::string& path, const std::string& text, int mode);

#endif  // NIBWELL_UTILS_H_
