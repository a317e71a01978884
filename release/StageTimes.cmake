# Run by CPack after the files are staged and before they are packed: every
# staged file and folder gets the release time, so that archive entries do
# not carry the time of the build. Links are changed themselves, not followed.
find_program(velorin_find find REQUIRED)
find_program(velorin_touch touch REQUIRED)
execute_process(
  COMMAND ${velorin_find} "${CPACK_TEMPORARY_DIRECTORY}" -exec ${velorin_touch} -h -d "@${CPACK_VELORIN_SOURCE_DATE_EPOCH}" {} +
  RESULT_VARIABLE velorin_touch_result)
if(NOT velorin_touch_result EQUAL 0)
  message(FATAL_ERROR "packages: could not set the time of the staged files")
endif()
