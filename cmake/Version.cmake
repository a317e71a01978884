# The release version, set once by project(): a generated header for the
# programs (target velorin_version), the engine's public header and the
# Windows version record of a DLL or executable (velorin_version_resource).
set(VELORIN_VERSION_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VelorinVersion.h.in ${VELORIN_VERSION_DIR}/VelorinVersion.h @ONLY)
# The engine's public header, with the same version, is written into a folder
# of its own that every target of the tree reads first; the kits install it.
set(VELORIN_PUBLIC_HEADER_DIR ${VELORIN_VERSION_DIR}/include)
configure_file(${CMAKE_SOURCE_DIR}/engine/Corvane.h.in ${VELORIN_PUBLIC_HEADER_DIR}/Corvane.h @ONLY)
include_directories(BEFORE ${VELORIN_PUBLIC_HEADER_DIR})
add_library(velorin_version INTERFACE)
target_include_directories(velorin_version INTERFACE ${VELORIN_VERSION_DIR})

set(VELORIN_VERSION_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/VersionResource.rc.in)

# velorin_version_resource(target description original_filename): gives a
# Windows DLL or executable its version record (file and product version,
# description, original file name). Callable from any folder once the target
# exists; does nothing on other systems.
function(velorin_version_resource target description original_filename)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    set(VELORIN_RESOURCE_TYPE VFT_DLL)
  elseif(type STREQUAL "EXECUTABLE")
    set(VELORIN_RESOURCE_TYPE VFT_APP)
  else()
    message(FATAL_ERROR "velorin_version_resource: ${target} is neither a DLL nor an executable")
  endif()
  set(VELORIN_RESOURCE_DESCRIPTION "${description}")
  set(VELORIN_RESOURCE_FILE "${original_filename}")
  string(REGEX REPLACE "\\.[^.]*$" "" VELORIN_RESOURCE_INTERNAL "${original_filename}")
  set(script ${CMAKE_BINARY_DIR}/generated/version-${target}.rc)
  configure_file(${VELORIN_VERSION_RESOURCE_TEMPLATE} ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
endfunction()
