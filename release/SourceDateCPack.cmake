# Run by CPack before each generator: fixes SOURCE_DATE_EPOCH for this run.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND git -C "${CPACK_VELORIN_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE velorin_commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE velorin_git_result ERROR_QUIET)
  if(NOT velorin_git_result EQUAL 0 OR NOT velorin_commit_time MATCHES "^[0-9]+$")
    message(FATAL_ERROR "packages: no commit time found in ${CPACK_VELORIN_SOURCE_DIR}; "
                        "set SOURCE_DATE_EPOCH to the release's time in seconds")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${velorin_commit_time}")
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "packages: SOURCE_DATE_EPOCH must be seconds since 1970, not '$ENV{SOURCE_DATE_EPOCH}'")
endif()
set(CPACK_VELORIN_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
