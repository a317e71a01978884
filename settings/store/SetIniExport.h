// SetIniExport: the one export of the preferences program, SETINI, for outside
// callers that hand over OLE byte strings.
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define VELORIN_CALL __stdcall
#else
#define VELORIN_CALL
#endif

// StringHandle: null (the empty string) or the address of the first of the
// string's 8-bit characters; the 32 bits just before it hold the length in
// bytes. The characters are read by that length, never up to a zero.
using StringHandle = const char*;

extern "C" {

// SETINI writes value under key in section of the file; each argument is the
// address of a variable holding a StringHandle, and none of the caller's
// strings is changed or freed. Returns the platform's result, 0 when refused;
// a stored length longer than any text can be (over 32,767 bytes) is refused
// with 0 and nothing written. Needs none of the run-time start-up, so that a
// program that loads this executable as a library can call it.
std::int32_t VELORIN_CALL SETINI(const StringHandle* file, const StringHandle* section,
                                 const StringHandle* key, const StringHandle* value);
}
