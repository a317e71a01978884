// EngineLibrary: the engine's twelve exports, loaded from the built shared
// library at run time and found by their undecorated names, so that a test
// goes through the same door as the game's front end. On 32-bit Windows the
// pointers carry the stdcall convention: a wrong convention or name fails.
#pragma once

#include "Corvane.h"

#include <string>
#include <vector>

struct EngineLibrary {
    int32_t(CORVANE_CALL* NewGame)(int32_t, int32_t, const char*);
    int32_t(CORVANE_CALL* GetBoard)(int32_t, int32_t);
    int32_t(CORVANE_CALL* GetGamestate)();
    int32_t(CORVANE_CALL* GetPlayerColor)();
    int32_t(CORVANE_CALL* IsAllowed)(int32_t, int32_t);
    int32_t(CORVANE_CALL* UserMove)(int32_t, int32_t);
    int32_t(CORVANE_CALL* MoveBack)();
    int32_t(CORVANE_CALL* Save)(const char*);
    int32_t(CORVANE_CALL* Load)(const char*);
    int32_t(CORVANE_CALL* CompSearch)();
    int32_t(CORVANE_CALL* CompFrom)();
    int32_t(CORVANE_CALL* CompTo)();
};

// Engine loads the library once per process and returns its exports; a
// missing library or name ends the test program with a message.
const EngineLibrary& Engine();

// EngineLoadError is empty when the library and all twelve names were found.
const std::string& EngineLoadError();

// ReadBoard gives the 64 cells through ChessGetBoard, index (row - 1) * 8 + column - 1.
std::vector<int32_t> ReadBoard(const EngineLibrary& e);
