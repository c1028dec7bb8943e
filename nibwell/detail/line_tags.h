// Which tags a comment line holds, found in one pass. Not installed.
#ifndef NIBWELL_DETAIL_LINE_TAGS_H_
#define NIBWELL_DETAIL_LINE_TAGS_H_

#include <string>

// One bit per tag word. A tag counts wherever its word occurs, as a substring test would find
// it ("@parameter" holds "@param").
enum LineTag : unsigned {
  kParamTag = 1u << 0,
  kBriefTag = 1u << 1,
  kNoteTag = 1u << 2,
  kReturnTag = 1u << 3,
  kPythonExampleTag = 1u << 4,
  kCppExampleTag = 1u << 5,
  kTypeTag = 1u << 6,
  kClassTag = 1u << 7,
  kFunctionTag = 1u << 8,
  kIgnoreTag = 1u << 9,
};

// The tags of `line`. The readers test a line for many tags; looking at each "@" once costs less
// than searching the line for every tag in turn.
unsigned tagsOf(const std::string& line);

#endif  // NIBWELL_DETAIL_LINE_TAGS_H_
