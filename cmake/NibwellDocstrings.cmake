# nibwell_add_docstrings(<output.i> HEADERS <header>... [EXAMPLES <dir>] [TYPES <file>]
#                        [STUBS <file.pyi>] [STYLE <style>] [COMMENTS <dialect>]
#                        [OUTPUT_TYPES <type>...]
#                        [OUT_PARAMS] [WERROR] [WARNINGS <switch>...] [TARGET <name>])
#
# Adds a build rule that runs the nibwell program over the headers and writes their SWIG
# docstring directives to <output.i>. The file is rebuilt when a header, a file under the example
# directory, the types file or the nibwell program changes, and at no other time, so SWIG and the
# compiler do not rerun on every build.
#
#   HEADERS   the headers to read, in this order.
#   EXAMPLES  the directory of the example files; without it, each header's own directory.
#   TYPES     a JSON file of type tables, merged into nibwell's built-in table.
#   STUBS     also write the typed Python stub of the module to this file. A name without a
#             directory goes beside the module's .py, in SWIG's output directory: CMAKE_SWIG_OUTDIR
#             when it is set, else the current binary directory (UseSWIG's own default).
#   STYLE     the docstring layout: default, or sphinx for an API reference built with Sphinx's
#             autodoc and napoleon extensions (the stub's docstrings follow it too).
#   COMMENTS  the comments to read: nibwell (the default), doxygen for a header documented in
#             Doxygen's syntax, or both.
#   OUTPUT_TYPES  C++ parameter types that come back in the Python result rather than being
#             passed, those of the interface's OUTPUT typemaps (%apply double& OUTPUT): "double&".
#   OUT_PARAMS  the parameters documented with @param[out] come back in the result too.
#   WERROR    fail the build on any warning about the comments (the warnings are in the build
#             log either way), leaving the files as they were.
#   WARNINGS  warning switches, as the program takes them: -Wno-NAME, -WNAME, -Werror=NAME,
#             -Wno-error=NAME, -Wall, -w. With WERROR, -Wno-error=NAME keeps one warning a warning.
#   TARGET    also add a custom target of this name (part of ALL) that builds the file, to build
#             it on its own or for targets in other directories. A target that uses the file
#             should then depend on it (add_dependencies), so the file is written only once.
#
# Relative inputs are taken from CMAKE_CURRENT_SOURCE_DIR, a relative output from
# CMAKE_CURRENT_BINARY_DIR. A SWIG module built with UseSWIG picks up a regenerated file when the
# file is among the dependencies of its interface, for instance:
#
#   set_property(SOURCE module.i APPEND PROPERTY DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/<output.i>)
include_guard(GLOBAL)

function(nibwell_add_docstrings output)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WERROR;OUT_PARAMS" "EXAMPLES;TYPES;TARGET;STUBS;STYLE;COMMENTS"
    "HEADERS;WARNINGS;OUTPUT_TYPES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "nibwell_add_docstrings: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(arg_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR
      "nibwell_add_docstrings: no value given for: ${arg_KEYWORDS_MISSING_VALUES}")
  endif()
  if(NOT arg_HEADERS)
    message(FATAL_ERROR "nibwell_add_docstrings: HEADERS names no header")
  endif()
  if(NOT TARGET Nibwell::nibwell-cli)
    message(FATAL_ERROR "nibwell_add_docstrings: the target Nibwell::nibwell-cli does not exist; "
      "call find_package(Nibwell) first")
  endif()

  cmake_path(ABSOLUTE_PATH output BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE)
  set(command "$<TARGET_FILE:Nibwell::nibwell-cli>" --output "${output}")
  set(example_directories)
  if(DEFINED arg_EXAMPLES)
    cmake_path(ABSOLUTE_PATH arg_EXAMPLES BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    list(APPEND command --examples "${arg_EXAMPLES}")
    list(APPEND example_directories "${arg_EXAMPLES}")
  endif()
  set(outputs "${output}")
  if(DEFINED arg_STUBS)
    # Python finds a stub only beside the module's .py, which SWIG writes to its output directory.
    cmake_path(HAS_PARENT_PATH arg_STUBS stub_has_directory)
    set(stub_directory "${CMAKE_CURRENT_BINARY_DIR}")
    if(NOT stub_has_directory AND CMAKE_SWIG_OUTDIR)
      cmake_path(ABSOLUTE_PATH CMAKE_SWIG_OUTDIR BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        OUTPUT_VARIABLE stub_directory)
    endif()
    cmake_path(ABSOLUTE_PATH arg_STUBS BASE_DIRECTORY "${stub_directory}" NORMALIZE)
    list(APPEND command --stubs "${arg_STUBS}")
    list(APPEND outputs "${arg_STUBS}")
  endif()
  if(DEFINED arg_STYLE)
    _nibwell_add_choice(command STYLE "${arg_STYLE}" --style default sphinx)
  endif()
  if(DEFINED arg_COMMENTS)
    _nibwell_add_choice(command COMMENTS "${arg_COMMENTS}" --comments nibwell doxygen both)
  endif()
  # Each type is one argument of its own, so a type cannot be read as an option or a header.
  foreach(type IN LISTS arg_OUTPUT_TYPES)
    list(APPEND command "--output-type=${type}")
  endforeach()
  if(arg_OUT_PARAMS)
    list(APPEND command --out-params)
  endif()
  if(arg_WERROR)
    list(APPEND command --werror)
  endif()
  # Only warning switches: an argument that is no switch would be read as a header or an option.
  foreach(switch IN LISTS arg_WARNINGS)
    if(NOT switch MATCHES "^-(W[A-Za-z0-9=-]+|w)$")
      message(FATAL_ERROR
        "nibwell_add_docstrings: WARNINGS takes warning switches (-Wno-NAME, -Werror=NAME, ...), "
        "not '${switch}'")
    endif()
    list(APPEND command "${switch}")
  endforeach()
  set(depends Nibwell::nibwell-cli)
  if(DEFINED arg_TYPES)
    cmake_path(ABSOLUTE_PATH arg_TYPES BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    list(APPEND command --types "${arg_TYPES}")
    list(APPEND depends "${arg_TYPES}")
  endif()
  set(headers)
  foreach(header IN LISTS arg_HEADERS)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    list(APPEND headers "${header}")
    if(NOT DEFINED arg_EXAMPLES)
      cmake_path(GET header PARENT_PATH header_directory)
      list(APPEND example_directories "${header_directory}")
    endif()
  endforeach()
  list(APPEND depends ${headers})
  list(REMOVE_DUPLICATES example_directories)

  # An example tag names its file relative to the example directory, so any file below it may be
  # read.
  foreach(directory IN LISTS example_directories)
    _nibwell_example_files("${directory}" example_files)
    list(REMOVE_ITEM example_files ${outputs})
    list(APPEND depends ${example_files})
  endforeach()
  list(REMOVE_DUPLICATES depends)

  # nibwell fails on a missing output directory rather than creating one.
  foreach(file IN LISTS outputs)
    cmake_path(GET file PARENT_PATH output_directory)
    file(MAKE_DIRECTORY "${output_directory}")
  endforeach()
  cmake_path(RELATIVE_PATH output BASE_DIRECTORY "${CMAKE_BINARY_DIR}"
    OUTPUT_VARIABLE output_for_display)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${command} ${headers}
    DEPENDS ${depends}
    COMMENT "Generating ${output_for_display} with nibwell"
    VERBATIM)
  if(DEFINED arg_TARGET)
    add_custom_target(${arg_TARGET} ALL DEPENDS ${outputs})
  endif()
endfunction()

# _nibwell_add_choice(<command-var> <keyword> <value> <option> <name>...)
# Appends <option> <value> to the list <command-var> when <value>, the argument of <keyword>, is
# one of the names, and stops the configuration with a message on any other.
function(_nibwell_add_choice command_var keyword value option)
  list(JOIN ARGN "|" pattern)
  if(NOT value MATCHES "^(${pattern})$")
    list(JOIN ARGN ", " names)
    message(FATAL_ERROR
      "nibwell_add_docstrings: ${keyword} must be one of ${names}, not '${value}'")
  endif()
  set(${command_var} ${${command_var}} ${option} "${value}" PARENT_SCOPE)
endfunction()

# _nibwell_example_files(<directory> <out-var>)
# The files below <directory>, for the dependencies of the rule. Hidden files and directories
# (version control, editor swap files) are left out, and so is the build tree when it lies below
# <directory>: they change with every edit or build, and depending on them would regenerate the
# docstrings every time. The globs are checked again at build time, so a new file is seen too.
function(_nibwell_example_files directory out_var)
  cmake_path(IS_PREFIX directory "${CMAKE_BINARY_DIR}" NORMALIZE holds_build_tree)
  cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${directory}" NORMALIZE in_build_tree)
  set(files)
  if(holds_build_tree AND NOT in_build_tree)
    # Walk down towards the build tree one level at a time rather than glob through it.
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${directory}" CONFIGURE_DEPENDS
      "${directory}/*")
    foreach(entry IN LISTS entries)
      set(path "${directory}/${entry}")
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE entry_in_build_tree)
      if(entry MATCHES "^\\." OR entry_in_build_tree)
        continue()
      elseif(IS_DIRECTORY "${path}")
        _nibwell_example_files("${path}" entry_files)
        list(APPEND files ${entry_files})
      else()
        list(APPEND files "${path}")
      endif()
    endforeach()
  else()
    file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE "${directory}" CONFIGURE_DEPENDS
      "${directory}/*")
    foreach(entry IN LISTS entries)
      if(NOT entry MATCHES "(^|/)\\.")
        list(APPEND files "${directory}/${entry}")
      endif()
    endforeach()
  endif()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()
