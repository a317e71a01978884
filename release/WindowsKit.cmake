# The Windows kit: one zip for players and integrators, everything at its top
# level except the integration files under include/ and lib/.

# Import libraries for callers compiled against Corvane.h, which refer to the
# decorated stdcall names (_ChessNewGame@12). The MinGW one is the front ends'
# own (dlltool --kill-at); the Microsoft-format one is written the same way by
# llvm-dlltool from the same list of decorated names.
find_program(VELORIN_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
set(VELORIN_DECORATED_DEF ${CMAKE_BINARY_DIR}/frontends/CorvaneStdcall.def)
set(VELORIN_MINGW_IMPORTS ${CMAKE_BINARY_DIR}/frontends/libcorvane-stdcall.a)
set(VELORIN_MS_IMPORTS ${CMAKE_CURRENT_BINARY_DIR}/Corvane.lib)
add_custom_command(OUTPUT ${VELORIN_MS_IMPORTS}
  COMMAND ${VELORIN_LLVM_DLLTOOL} -m i386 -k -d ${VELORIN_DECORATED_DEF} -l ${VELORIN_MS_IMPORTS}
  DEPENDS ${CMAKE_SOURCE_DIR}/engine/Corvane.def
  COMMENT "Microsoft-format import library Corvane.lib")
add_custom_target(corvane_ms_imports ALL DEPENDS ${VELORIN_MS_IMPORTS})
add_dependencies(corvane_ms_imports corvane_stdcall_imports)

# The programs, taken as files: the DLL's link also writes an import library
# with the undecorated names only, which is not for callers.
set(VELORIN_WINDOWS_PROGRAMS corvane VelorinSettings corvane-play corvane-uci)
if(TARGET Velorin)
  list(APPEND VELORIN_WINDOWS_PROGRAMS Velorin)
endif()
# They are linked without a symbol table: strip would stamp them with the
# time of the build, the linker's -s does not.
foreach(program IN LISTS VELORIN_WINDOWS_PROGRAMS)
  target_link_options(${program} PRIVATE -s)
  install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION .)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/settings/resources/language.ini DESTINATION .)
install(FILES ${VELORIN_RELEASE_DIR}/windows/ReadMe.txt ${VELORIN_RELEASE_DIR}/windows/CallingByName.txt
  DESTINATION .)
install(FILES ${VELORIN_PUBLIC_HEADER_DIR}/Corvane.h DESTINATION include)
install(FILES ${VELORIN_MINGW_IMPORTS} DESTINATION lib RENAME libCorvane.dll.a)
install(FILES ${VELORIN_MS_IMPORTS} DESTINATION lib)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Velorin)
set(CPACK_PACKAGE_FILE_NAME Velorin-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
