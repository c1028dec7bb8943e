# The man page nibwell(1), made by help2man from the program's own --help and --version, so that
# it never disagrees with them; packaging/nibwell.h2m adds what --help does not say, and the
# warnings with a line of each from the manual's docs/diagnostics.md. It is
# compressed as Debian installs man pages (gzip -n: no name or time stamp, the same bytes from
# the same text). Without help2man the build goes on without a man page.
find_program(NIBWELL_HELP2MAN help2man)
if(NOT NIBWELL_HELP2MAN)
  message(STATUS "help2man not found: no man page is built (Debian: apt-get install help2man)")
  return()
endif()

set(nibwell_man_dir "${PROJECT_BINARY_DIR}/man")
set(nibwell_man_additions "${PROJECT_SOURCE_DIR}/packaging/nibwell.h2m")
set(nibwell_man_warnings "${PROJECT_SOURCE_DIR}/docs/diagnostics.md")
set(nibwell_man_include "${nibwell_man_dir}/nibwell.h2m")
set(nibwell_man_include_script "${PROJECT_SOURCE_DIR}/cmake/NibwellManDiagnostics.cmake")
add_custom_command(
  OUTPUT "${nibwell_man_include}"
  COMMAND "${CMAKE_COMMAND}" "-DDIAGNOSTICS=${nibwell_man_warnings}"
          "-DINCLUDE=${nibwell_man_additions}" "-DOUTPUT=${nibwell_man_include}"
          -P "${nibwell_man_include_script}"
  DEPENDS "${nibwell_man_additions}" "${nibwell_man_warnings}" "${nibwell_man_include_script}"
  COMMENT "Adding the warnings of docs/diagnostics.md to the man page's additions"
  VERBATIM)
add_custom_command(
  OUTPUT "${nibwell_man_dir}/nibwell.1.gz"
  COMMAND "${NIBWELL_HELP2MAN}" --no-info "--include=${nibwell_man_include}"
          "--output=${nibwell_man_dir}/nibwell.1" "$<TARGET_FILE:nibwell-cli>"
  COMMAND gzip -9nf "${nibwell_man_dir}/nibwell.1"
  DEPENDS nibwell-cli "${nibwell_man_include}"
  COMMENT "Writing the man page nibwell.1 from nibwell --help"
  VERBATIM)
add_custom_target(nibwell-man-page ALL DEPENDS "${nibwell_man_dir}/nibwell.1.gz")

install(FILES "${nibwell_man_dir}/nibwell.1.gz"
  DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
  COMPONENT program)
