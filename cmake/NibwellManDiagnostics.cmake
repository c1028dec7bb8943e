# cmake -DDIAGNOSTICS=docs/diagnostics.md -DINCLUDE=packaging/nibwell.h2m -DOUTPUT=FILE -P this
#
# Writes help2man's include file for the man page: packaging/nibwell.h2m with the line
# @NIBWELL_WARNINGS@ replaced by one entry for each warning of the manual's table, its meaning and
# the line of it the manual shows. The manual is the one place the warnings are described, so the
# man page never disagrees with it.

# Markdown text as roff: backslashes and hyphens escaped, code spans in bold, and a line that
# would start with a roff control character protected.
function(nibwell_roff_text markdown result)
  string(REPLACE "\\" "\\e" text "${markdown}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "`([^`]+)`" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${DIAGNOSTICS}" manual)
# Lists are separated by ";", which the manual's text holds too.
string(REPLACE ";" "<semicolon>" manual "${manual}")
string(REGEX MATCHALL "\n\\| `[a-z-]+` \\| [^\n]*" rows "${manual}")
if(NOT rows)
  message(FATAL_ERROR "${DIAGNOSTICS}: no table of warnings")
endif()

# The lines of the warnings are left as they are: not hyphenated, not spread to the right margin.
set(entries ".nh\n.ad l\n")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\n\\| `([a-z-]+)` \\| (.*) \\|$" _ "${row}")
  set(name "${CMAKE_MATCH_1}")
  set(meaning "${CMAKE_MATCH_2}")
  string(REGEX MATCH "\n([^\n]*: warning: [^\n]*\\[-W${name}\\])" _ "${manual}")
  set(example "${CMAKE_MATCH_1}")
  if(example STREQUAL "")
    message(FATAL_ERROR "${DIAGNOSTICS}: no line of the warning ${name}")
  endif()
  nibwell_roff_text("${name}" name)
  nibwell_roff_text("${meaning}" meaning)
  nibwell_roff_text("${example}" example)
  string(APPEND entries ".TP\n.B \\-W${name}\n${meaning}.\n.IP\n${example}\n")
endforeach()
string(APPEND entries ".hy\n.ad\n")
string(REPLACE "<semicolon>" ";" entries "${entries}")

file(READ "${INCLUDE}" include)
string(REPLACE "@NIBWELL_WARNINGS@\n" "${entries}" include "${include}")
file(WRITE "${OUTPUT}" "${include}")
