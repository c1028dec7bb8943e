# `cpack -G DEB` in a build tree makes the Debian packages of nibwell, split as Debian splits a
# library and its program: libnibwell0 (the shared library, component library), libnibwell-dev
# (headers, CMake package, pkg-config file; component development) and nibwell (the program, its
# man page, completion and manual; component program). The Python package is not among them: pip, or
# `cmake --install --component python`, installs it.
#
# Each package carries its own /usr/share/doc/<package>/copyright, made from LICENSE, and
# changelog.gz, made from packaging/changelog, through a component of its own that a plain
# `cmake --install` leaves out.
get_target_property(nibwell_soversion nibwell SOVERSION)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME "libnibwell${nibwell_soversion}")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libnibwell-dev)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME nibwell)

set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION devel)

# Beside the libraries that dpkg-shlibdeps finds: the program loads this very build of the
# library, and the CMake package imports the program (Nibwell::nibwell-cli) for
# nibwell_add_docstrings().
set(nibwell_library_dependency "${CPACK_DEBIAN_LIBRARY_PACKAGE_NAME} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "${nibwell_library_dependency}")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "${nibwell_library_dependency}, nibwell (= ${PROJECT_VERSION})")

# Each package's description starts with its own synopsis; a summary set for CPack would be put
# before every one of them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(nibwell_debian_about "Reads the documentation comments of C++ headers and writes SWIG
docstring directives, so that the Python users of a SWIG-wrapped C++ library
get real docstrings: each function, method and class gets its Python call
signature and sections for its description, parameters, return value, notes
and examples.")
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "C++ documentation comments to SWIG docstrings - library
${nibwell_debian_about}

This package holds the shared library.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "C++ documentation comments to SWIG docstrings - development files
${nibwell_debian_about}

This package holds the headers of the library, its CMake package (with the
function nibwell_add_docstrings) and its pkg-config file.")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "C++ documentation comments to SWIG docstrings - program
${nibwell_debian_about}

This package holds the program nibwell, its man page, its bash completion and
its manual.")

# The maintainer is the one who signed the newest changelog entry.
set(nibwell_changelog "${PROJECT_SOURCE_DIR}/packaging/changelog")
file(STRINGS "${nibwell_changelog}" nibwell_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" CPACK_PACKAGE_CONTACT "${nibwell_changelog_trailer}")

# copyright in Debian's machine-readable format, with the terms of LICENSE, which Debian calls
# Expat: each line indented by one space, an empty line written as " .".
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" nibwell_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" nibwell_copyright_line "${nibwell_license}")
set(nibwell_copyright_holders "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*\nPermission" "Permission" nibwell_license_terms "${nibwell_license}")
string(STRIP "${nibwell_license_terms}" nibwell_license_terms)
string(REPLACE "\n\n" "\n.\n" nibwell_license_terms "${nibwell_license_terms}")
string(REPLACE "\n" "\n " nibwell_license_terms " ${nibwell_license_terms}")
set(nibwell_debian_dir "${PROJECT_BINARY_DIR}/debian")
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${nibwell_debian_dir}/copyright"
  @ONLY)

# gzip -n: no name or time stamp, so the same changelog gives the same bytes.
add_custom_command(
  OUTPUT "${nibwell_debian_dir}/changelog.gz"
  COMMAND gzip -9nc "${nibwell_changelog}" > "${nibwell_debian_dir}/changelog.gz"
  DEPENDS "${nibwell_changelog}"
  COMMENT "Compressing the Debian changelog")
add_custom_target(nibwell-debian-changelog ALL DEPENDS "${nibwell_debian_dir}/changelog.gz")

# The loader's cache is brought up to date by dpkg's ldconfig trigger. CPack also writes a
# postinst and a postrm that run ldconfig, which the package's lintian overrides explain.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/triggers")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/libnibwell.lintian-overrides"
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides"
  RENAME "${CPACK_DEBIAN_LIBRARY_PACKAGE_NAME}"
  COMPONENT library_debian
  EXCLUDE_FROM_ALL)

set(CPACK_COMPONENTS_ALL)
foreach(component IN ITEMS library development program)
  string(TOUPPER "${component}" upper)
  install(FILES "${nibwell_debian_dir}/copyright" "${nibwell_debian_dir}/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}"
    COMPONENT ${component}_debian
    EXCLUDE_FROM_ALL)
  # One package for each group: the component and its Debian files.
  set(CPACK_COMPONENT_${upper}_GROUP ${component})
  set(CPACK_COMPONENT_${upper}_DEBIAN_GROUP ${component})
  list(APPEND CPACK_COMPONENTS_ALL ${component} ${component}_debian)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nibwell)
set(CPACK_PACKAGE_VENDOR "the nibwell authors")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps looks for libnibwell.so.0, which the program package does not hold, in the
# build tree; the dependency on it is the one above.
get_target_property(nibwell_library_build_dir nibwell BINARY_DIR)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${nibwell_library_build_dir}")
include(CPack)
