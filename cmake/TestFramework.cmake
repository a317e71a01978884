# GoogleTest: the system package natively; built from Debian's googletest sources
# for the Windows cross build, since no mingw build of it is packaged.
if(CMAKE_CROSSCOMPILING)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(VELORIN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  if(NOT EXISTS ${VELORIN_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${VELORIN_GOOGLETEST_SOURCE}: install Debian's googletest package")
  endif()
  add_subdirectory(${VELORIN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Under Wine a test program has a limit of its own, below the tests' default
# of 300 s (CMakePresets.json): a Wine that hangs is ended and named.
if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/wine-with-limit.sh 240 ${VELORIN_WINE})
endif()

# velorin_add_test(name sources... LIBS libs...): one test program, registered with CTest
# under the label `fast`. Natively every case is its own CTest test; under Wine the whole
# program is one test, so that Wine starts once per program and not once per case.
function(velorin_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  velorin_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} velorin_test_support GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING)
    target_link_options(${name} PRIVATE -static)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "WINEDEBUG=-all" LABELS fast)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS fast)
  endif()
endfunction()
