# Reads the dynamic symbol table of the Linux library (nm -D --defined-only)
# and fails unless it defines exactly the twelve calls: no other symbol, and
# none of them GNU-unique (that binding keeps a library loaded for good).
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/TwelveCalls.cmake)

# One "address type name" line per symbol.
string(REGEX MATCHALL "[^\n]+" lines "${dump}")
set(names "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) ([^ ]+)$")
    message(FATAL_ERROR "unexpected nm line: ${line}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL "T")
    message(FATAL_ERROR "${CMAKE_MATCH_2} has type ${CMAKE_MATCH_1}, not T (a function): ${line}")
  endif()
  list(APPEND names "${CMAKE_MATCH_2}")
endforeach()
list(SORT names)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "defined symbols are [${names}], expected [${expected}]")
endif()
