# What `cmake --install` puts under the prefix: the library, its headers, the nibwell program
# with its man page (NibwellManPage.cmake) and bash completion, a CMake package, a pkg-config
# file and the license. Every installed file refers to the others by paths relative to itself,
# so the installed tree keeps working when it is moved or copied elsewhere.
#
# Components, one for each Debian package (NibwellDebianPackages.cmake) and one for the Python
# package (python/CMakeLists.txt): library (the shared library), development (headers, the
# library's link-time name, the CMake package, the pkg-config file), program (the program, its
# man page, completion and manual), python, and license (the license file, which a Debian package
# carries in its copyright file instead).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(NIBWELL_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Nibwell" CACHE STRING
  "Directory of the installed CMake package, relative to the prefix")

# The program finds the library relative to its own location rather than by an absolute path.
file(RELATIVE_PATH nibwell_bindir_to_libdir
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
set_target_properties(nibwell-cli PROPERTIES INSTALL_RPATH "$ORIGIN/${nibwell_bindir_to_libdir}")

# The library's usage requirements already name <prefix>/include; a different include directory
# is added to them.
set(nibwell_includes_destination)
if(NOT CMAKE_INSTALL_INCLUDEDIR STREQUAL "include")
  set(nibwell_includes_destination INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
endif()
install(TARGETS nibwell
  EXPORT NibwellTargets
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT library
    NAMELINK_COMPONENT development
  ${nibwell_includes_destination})
install(TARGETS nibwell-cli
  EXPORT NibwellTargets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT program)

# Every header in nibwell/ is part of the interface (private helpers stay in the .cpp files), so
# a header added there is installed without further ado. The export macros are generated.
file(GLOB nibwell_public_headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/nibwell/*.h")
get_target_property(nibwell_binary_dir nibwell BINARY_DIR)
install(FILES ${nibwell_public_headers} "${nibwell_binary_dir}/include/nibwell/nibwell_export.h"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/nibwell" COMPONENT development)

# The CMake package.
set(nibwell_package_dir "${PROJECT_BINARY_DIR}/package")
install(EXPORT NibwellTargets
  NAMESPACE Nibwell::
  DESTINATION "${NIBWELL_INSTALL_CMAKEDIR}"
  COMPONENT development)
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/NibwellConfig.cmake.in"
  "${nibwell_package_dir}/NibwellConfig.cmake"
  INSTALL_DESTINATION "${NIBWELL_INSTALL_CMAKEDIR}")
write_basic_package_version_file("${nibwell_package_dir}/NibwellConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES
  "${nibwell_package_dir}/NibwellConfig.cmake"
  "${nibwell_package_dir}/NibwellConfigVersion.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/NibwellDocstrings.cmake"
  DESTINATION "${NIBWELL_INSTALL_CMAKEDIR}"
  COMPONENT development)

# The pkg-config file finds the prefix from its own directory (${pcfiledir}). Directories given
# as absolute paths stay absolute.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(NIBWELL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH nibwell_pcfiledir_to_prefix "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
  string(REGEX REPLACE "/$" "" nibwell_pcfiledir_to_prefix "${nibwell_pcfiledir_to_prefix}")
  set(NIBWELL_PC_PREFIX "\${pcfiledir}/${nibwell_pcfiledir_to_prefix}")
endif()
foreach(kind IN ITEMS LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(NIBWELL_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(NIBWELL_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/cmake/nibwell.pc.in" "${nibwell_package_dir}/nibwell.pc"
  @ONLY)
install(FILES "${nibwell_package_dir}/nibwell.pc"
  DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
  COMPONENT development)

# Bash completion goes where bash-completion looks for it: its completionsdir, taken relative to
# bash-completion's own prefix and placed under ours, so that an install into any prefix stays
# inside it (bash-completion also searches <prefix>/share of XDG_DATA_DIRS, /usr/local/share
# included).
set(nibwell_completionsdir share/bash-completion/completions)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(bash_completion_prefix bash-completion prefix)
  pkg_get_variable(bash_completion_completionsdir bash-completion completionsdir)
  if(bash_completion_prefix AND bash_completion_completionsdir)
    file(RELATIVE_PATH bash_completion_relative
      "${bash_completion_prefix}" "${bash_completion_completionsdir}")
    if(NOT bash_completion_relative MATCHES "^\\.\\./")
      set(nibwell_completionsdir "${bash_completion_relative}")
    endif()
  endif()
endif()
set(NIBWELL_INSTALL_BASH_COMPLETIONDIR "${nibwell_completionsdir}" CACHE STRING
  "Directory of the bash completion, relative to the prefix")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/nibwell.bash"
  DESTINATION "${NIBWELL_INSTALL_BASH_COMPLETIONDIR}"
  RENAME nibwell
  COMPONENT program)

install(FILES "${PROJECT_SOURCE_DIR}/LICENSE"
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/nibwell"
  COMPONENT license)

# The manual, docs/ as the source tree has it (its pages link to each other by file name), where
# the man page's SEE ALSO points; the Debian package of the program carries it.
file(GLOB nibwell_manual CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/docs/*.md" "${PROJECT_SOURCE_DIR}/docs/*.png")
install(FILES ${nibwell_manual}
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/nibwell"
  COMPONENT program)
