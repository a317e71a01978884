// EngineLibrary: loading the engine by LoadLibraryA/GetProcAddress or dlopen/dlsym.
#include "EngineLibrary.h"

#include <cstdio>
#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

// Loads the engine's shared library, resolves its twelve exports into function pointers and hands
// them to the tests. Library keeps a single Loaded, built by LoadEngine on first use. Failures are
// collected as text in it, so EngineLoadError can report them, while Engine prints them and ends
// the program. OpenLibrary and FindName hide the platform's loader. The handle is never closed, so
// the pointers stay usable until the process ends.
struct Loaded {
    EngineLibrary exports{};
    std::string error;
};

#if defined(_WIN32)
using Handle = HMODULE;
Handle OpenLibrary(const char* name) { return LoadLibraryA(name); }
void* FindName(Handle library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
#else
using Handle = void*;
Handle OpenLibrary(const char* name) {
    // The library sits beside the test program, as the DLL does on Windows.
    char self[4096] = {};
    // readlink adds no terminating zero, so the string is built from the returned length; a
    // failure returns -1 and leaves the path empty.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : "";
    // Keeps the directory with its slash: "/build/run" becomes "/build/" plus the name. Without a
    // slash, npos + 1 wraps to 0 and the bare name remains.
    path = path.substr(0, path.find_last_of('/') + 1) + name;
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
void* FindName(Handle library, const char* name) { return dlsym(library, name); }
#endif

template <typename Pointer>
void Bind(Handle library, const char* name, Pointer& pointer, std::string& error) {
    void* address = FindName(library, name);
    if (address == nullptr) {
        // Appends instead of stopping, so one run names every missing export; the pointer is then
        // null.
        error += std::string("missing export ") + name + "; ";
    }
    // Converting a data pointer to a function pointer is what both loaders require.
    pointer = reinterpret_cast<Pointer>(address);
}

Loaded LoadEngine() {
    Loaded loaded;
    Handle library = OpenLibrary(VELORIN_ENGINE_LIBRARY);
    if (library == nullptr) {
        loaded.error = std::string("cannot load ") + VELORIN_ENGINE_LIBRARY;
        return loaded;
    }
    EngineLibrary& e = loaded.exports;
    Bind(library, "ChessNewGame", e.NewGame, loaded.error);
    Bind(library, "ChessGetBoard", e.GetBoard, loaded.error);
    Bind(library, "ChessGetGamestate", e.GetGamestate, loaded.error);
    Bind(library, "ChessGetPlayerColor", e.GetPlayerColor, loaded.error);
    Bind(library, "ChessIsAllowed", e.IsAllowed, loaded.error);
    Bind(library, "ChessUserMove", e.UserMove, loaded.error);
    Bind(library, "ChessMoveBack", e.MoveBack, loaded.error);
    Bind(library, "ChessSave", e.Save, loaded.error);
    Bind(library, "ChessLoad", e.Load, loaded.error);
    Bind(library, "ChessCompSearch", e.CompSearch, loaded.error);
    Bind(library, "ChessCompFrom", e.CompFrom, loaded.error);
    Bind(library, "ChessCompTo", e.CompTo, loaded.error);
    return loaded;
}

const Loaded& Library() {
    // A function-local static is initialised once, even with several threads, so later callers
    // share this result.
    static const Loaded loaded = LoadEngine();
    return loaded;
}

} // namespace

const std::string& EngineLoadError() { return Library().error; }

const EngineLibrary& Engine() {
    if (!Library().error.empty()) {
        std::fprintf(stderr, "%s\n", Library().error.c_str());
        std::exit(1);
    }
    return Library().exports;
}

std::vector<int32_t> ReadBoard(const EngineLibrary& e) {
    std::vector<int32_t> cells;
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            // With y in the outer loop, cell (x, y) lands at y * 8 + x: (4, 7) is index 60.
            cells.push_back(e.GetBoard(x, y));
        }
    }
    return cells;
}
