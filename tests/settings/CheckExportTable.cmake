# Reads the export table of the program (objdump -p) and fails unless it
# exports exactly one name, SETINI, at ordinal 1, and needs no compiler runtime DLL.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}")
endif()

if(NOT dump MATCHES "Ordinal Base[ \t]+([0-9]+)")
  message(FATAL_ERROR "no export table in ${EXE}")
endif()
set(base ${CMAKE_MATCH_1})

# The name table lists one "\t[   0] SETINI" row per name: the index into the
# address table, whose ordinal is the base plus that index.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)*" table "${dump}")
string(REGEX MATCHALL "\\[[ 0-9]+\\] [^\n]+" rows "${table}")
list(LENGTH rows count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one exported name, found [${rows}]")
endif()
list(GET rows 0 row)
if(NOT row MATCHES "^\\[ *([0-9]+)\\] ([^ \t]+)")
  message(FATAL_ERROR "unreadable export row [${row}]")
endif()
math(EXPR ordinal "${base} + ${CMAKE_MATCH_1}")
set(name ${CMAKE_MATCH_2})
if(NOT name STREQUAL "SETINI" OR NOT ordinal EQUAL 1)
  message(FATAL_ERROR "exports ${name} at ordinal ${ordinal}, expected SETINI at ordinal 1")
endif()
message(STATUS "exports SETINI at ordinal 1")

# The program runs on its own: no compiler runtime DLL among its imports.
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
foreach(line IN LISTS imports)
  string(REGEX REPLACE "DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" lower)
  if(lower MATCHES "^(libgcc|libstdc|libwinpthread)")
    message(FATAL_ERROR "the program needs the compiler runtime ${dll}")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
