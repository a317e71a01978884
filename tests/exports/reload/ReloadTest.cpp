// Unloading the engine forgets its game: after a load, a game, an unload and
// a second load the library answers as before its first ChessNewGame. Its own
// program, which loads and unloads the library itself (dlopen and dlclose, or
// LoadLibraryA and FreeLibrary), and holds it nowhere else.
#include "Corvane.h"

#include <gtest/gtest.h>

#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)
using Handle = HMODULE;
Handle OpenLibrary() { return LoadLibraryA(VELORIN_ENGINE_LIBRARY); }
bool CloseLibrary(Handle library) { return FreeLibrary(library) != 0; }
bool StillLoaded() { return GetModuleHandleA(VELORIN_ENGINE_LIBRARY) != nullptr; }
void* FindName(Handle library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
#else
using Handle = void*;
// The library sits beside the test program.
std::string LibraryPath() {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string path = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : "";
    return path.substr(0, path.find_last_of('/') + 1) + VELORIN_ENGINE_LIBRARY;
}
Handle OpenLibrary() { return dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL); }
bool CloseLibrary(Handle library) { return dlclose(library) == 0; }
bool StillLoaded() {
    Handle held = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (held != nullptr) {
        dlclose(held);
    }
    return held != nullptr;
}
void* FindName(Handle library, const char* name) { return dlsym(library, name); }
#endif

// The calls the test makes, bound from one load of the library.
struct Calls {
    int32_t(CORVANE_CALL* NewGame)(int32_t, int32_t, const char*) = nullptr;
    int32_t(CORVANE_CALL* GetBoard)(int32_t, int32_t) = nullptr;
    int32_t(CORVANE_CALL* GetGamestate)() = nullptr;
    int32_t(CORVANE_CALL* GetPlayerColor)() = nullptr;
    int32_t(CORVANE_CALL* UserMove)(int32_t, int32_t) = nullptr;
    int32_t(CORVANE_CALL* CompSearch)() = nullptr;
};

template <typename Pointer>
void Bind(Handle library, const char* name, Pointer& pointer) {
    void* address = FindName(library, name);
    ASSERT_NE(address, nullptr) << name;
    pointer = reinterpret_cast<Pointer>(address);
}

void BindAll(Handle library, Calls& calls) {
    Bind(library, "ChessNewGame", calls.NewGame);
    Bind(library, "ChessGetBoard", calls.GetBoard);
    Bind(library, "ChessGetGamestate", calls.GetGamestate);
    Bind(library, "ChessGetPlayerColor", calls.GetPlayerColor);
    Bind(library, "ChessUserMove", calls.UserMove);
    Bind(library, "ChessCompSearch", calls.CompSearch);
}

} // namespace

TEST(EngineReload, AnUnloadedEngineComesBackFresh) {
    ASSERT_FALSE(StillLoaded()) << "the library was loaded before the test";
    for (int round = 1; round <= 2; ++round) {
        Handle library = OpenLibrary();
        ASSERT_NE(library, nullptr) << "cannot load " << VELORIN_ENGINE_LIBRARY;
        Calls calls;
        ASSERT_NO_FATAL_FAILURE(BindAll(library, calls));
        // Before the first new game of this load: no board, no game.
        EXPECT_EQ(calls.GetBoard(4, 1), CORVANE_EMPTY) << "round " << round;
        EXPECT_EQ(calls.GetBoard(4, 3), CORVANE_EMPTY) << "round " << round;
        EXPECT_EQ(calls.GetGamestate(), CORVANE_STATE_NEW_GAME) << "round " << round;
        EXPECT_EQ(calls.GetPlayerColor(), CORVANE_COLOUR_WHITE) << "round " << round;

        ASSERT_EQ(calls.NewGame(CORVANE_COLOUR_BLACK, CORVANE_LEVEL_WEAK, ""), CORVANE_DONE);
        ASSERT_EQ(calls.UserMove(52, 36), CORVANE_PLAYED); // e2-e4 in the engine's squares
        ASSERT_NE(calls.CompSearch(), CORVANE_NO_MOVE);
        EXPECT_EQ(calls.GetBoard(4, 3), CORVANE_PLAYER_PAWN);
        EXPECT_EQ(calls.GetPlayerColor(), CORVANE_COLOUR_BLACK);
        EXPECT_NE(calls.GetGamestate(), CORVANE_STATE_NEW_GAME);

        ASSERT_TRUE(CloseLibrary(library));
        EXPECT_FALSE(StillLoaded()) << "round " << round << ": the unload left the library loaded";
    }
}
