# Run by CPack after each archive is packed and before it is copied out with
# its checksum: owners, modes and times of every entry made independent of
# the packing user, the umask and the time zone (normalise-archive.py).
find_program(velorin_python python3 REQUIRED)
execute_process(
  COMMAND ${velorin_python} "${CPACK_VELORIN_RELEASE_DIR}/normalise-archive.py"
          "${CPACK_VELORIN_SOURCE_DATE_EPOCH}" ${CPACK_PACKAGE_FILES}
  RESULT_VARIABLE velorin_normalise_result)
if(NOT velorin_normalise_result EQUAL 0)
  message(FATAL_ERROR "packages: could not normalise ${CPACK_PACKAGE_FILES}")
endif()
