# The Linux kit: the shared library with its header, the two terminal
# programs with their manual pages, and what a C or C++ build needs to find
# the library (a CMake package configuration giving Corvane::corvane, and
# corvane.pc). Installed under GNUInstallDirs' folders, so that a build for
# /usr on Debian puts the library in the multiarch folder (lib/x86_64-linux-gnu).
# CPack packs it as a .tar.gz; the Debian packages are built from debian/.
include(CMakePackageConfigHelpers)

set(VELORIN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)
set(VELORIN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/corvane)

# The programs find the library beside them in an unpacked archive too
# (a package build for the system sets CMAKE_SKIP_INSTALL_RPATH instead).
file(RELATIVE_PATH VELORIN_BIN_TO_LIB ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})
set_target_properties(corvane-play corvane-uci PROPERTIES INSTALL_RPATH "$ORIGIN/${VELORIN_BIN_TO_LIB}")
# Consumers of the installed library include <Corvane.h> from the include folder.
target_include_directories(corvane INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

# A shared library is data to the loader: no execute bit.
install(TARGETS corvane EXPORT CorvaneTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(TARGETS corvane-play corvane-uci RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELORIN_PUBLIC_HEADER_DIR}/Corvane.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT CorvaneTargets NAMESPACE Corvane:: DESTINATION ${VELORIN_CMAKE_DIR})
configure_package_config_file(${VELORIN_RELEASE_DIR}/linux/CorvaneConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/CorvaneConfig.cmake INSTALL_DESTINATION ${VELORIN_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/CorvaneConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/CorvaneConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/CorvaneConfigVersion.cmake DESTINATION ${VELORIN_CMAKE_DIR})

# A plain pkg-config file (-I/usr/include); pkgconf's --define-prefix finds an
# unpacked archive's folders from where the file lies.
configure_file(${VELORIN_RELEASE_DIR}/linux/corvane.pc.in ${CMAKE_CURRENT_BINARY_DIR}/corvane.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/corvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The manual pages, with the version filled in, compressed as Debian installs
# them; gzip -n keeps name and time out of the file.
find_program(VELORIN_GZIP gzip REQUIRED)
set(VELORIN_MANUAL_PAGES)
foreach(page corvane-play.6 corvane-uci.6)
  set(VERSION ${PROJECT_VERSION})
  configure_file(${VELORIN_RELEASE_DIR}/man/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz
    COMMAND ${VELORIN_GZIP} -9 -n -f -k ${page}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
    COMMENT "Compressed manual page ${page}")
  list(APPEND VELORIN_MANUAL_PAGES ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(corvane_manual_pages ALL DEPENDS ${VELORIN_MANUAL_PAGES})
install(FILES ${VELORIN_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${VELORIN_RELEASE_DIR}/linux/README ${CMAKE_SOURCE_DIR}/NEWS ${CMAKE_SOURCE_DIR}/LICENSE
  DESTINATION ${VELORIN_DOC_DIR})

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME Corvane)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME Corvane-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
