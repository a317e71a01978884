# The Linux kit: the shared library with its header, the two terminal
# programs, and what a C or C++ build needs to find the library (a CMake
# package configuration giving Corvane::corvane, and corvane.pc).
include(CMakePackageConfigHelpers)

set(VELORIN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)
set(VELORIN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/corvane)

# The programs find the library beside them in an unpacked archive too.
set_target_properties(corvane-play corvane-uci PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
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

configure_file(${VELORIN_RELEASE_DIR}/linux/corvane.pc.in ${CMAKE_CURRENT_BINARY_DIR}/corvane.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/corvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Debian wants the copyright and a compressed change log in the package's
# documentation folder; gzip -n keeps name and time out of the file.
find_program(VELORIN_GZIP gzip REQUIRED)
set(VELORIN_CHANGELOG_GZ ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${VELORIN_CHANGELOG_GZ}
  COMMAND ${VELORIN_GZIP} -9 -n -c ${VELORIN_RELEASE_DIR}/linux/changelog > ${VELORIN_CHANGELOG_GZ}
  DEPENDS ${VELORIN_RELEASE_DIR}/linux/changelog
  COMMENT "Compressed change log")
add_custom_target(corvane_changelog ALL DEPENDS ${VELORIN_CHANGELOG_GZ})
install(FILES ${VELORIN_RELEASE_DIR}/linux/copyright ${VELORIN_CHANGELOG_GZ} ${VELORIN_RELEASE_DIR}/linux/README
  DESTINATION ${VELORIN_DOC_DIR})

set(CPACK_GENERATOR "TGZ;DEB")
set(CPACK_PACKAGE_NAME Corvane)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess engine library with a terminal game and a UCI adapter")
set(CPACK_PACKAGE_DESCRIPTION "Corvane holds one game of chess at a time: the rules of the player's moves,
the whole history with take-back, saved games and a computer opponent at
three strengths, behind twelve C calls. The package holds the shared library,
its header, a CMake package configuration and a pkg-config file, the terminal
game corvane-play and the UCI adapter corvane-uci.")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE VELORIN_DEB_ARCH
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT VELORIN_DEB_ARCH)
  set(VELORIN_DEB_ARCH ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PACKAGE_FILE_NAME Corvane-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_PACKAGE_NAME corvane)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VELORIN_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${VELORIN_RELEASE_DIR}/linux/triggers)
