# Cross build for 32-bit Windows with mingw-w64; programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(VELORIN_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${VELORIN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELORIN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VELORIN_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${VELORIN_MINGW_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${VELORIN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The posix thread model (GoogleTest needs std::mutex); with -static neither
# libgcc, libstdc++ nor winpthread is a DLL the programs need.
# The search compares scores for equality: compute in IEEE double through
# SSE2, as on x86-64, and not in the x87's wider registers, so that every
# build chooses the same moves.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

find_program(VELORIN_WINE wine)
if(NOT VELORIN_WINE)
  message(FATAL_ERROR "wine not found: the Windows tests run under Wine (tools/install-deps.sh installs it)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELORIN_WINE})
