// The scan of a whole header for its documentation comments. Not installed.
#ifndef NIBWELL_DETAIL_HEADER_SCAN_H_
#define NIBWELL_DETAIL_HEADER_SCAN_H_

#include <nibwell/detail/os/header_file.h>
#include <nibwell/detail/read/line_source.h>
#include <nibwell/detail/read/read_context.h>
#include <nibwell/header_reader.h>

namespace nibwell::detail {

// Reads every line of the header: a line that holds "/*!" opens a comment whose kind the next
// line decides, and the record's reader reads what is its own. Lines read by a record's reader
// are never seen by the scan, so a function comment inside a documented class is a method.
// `file`, when given, holds the bytes and lets go of those read.
void scanHeader(BufferLineSource& lines, ReadContext& context, RecordSink& records,
                HeaderFile* file);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_HEADER_SCAN_H_
