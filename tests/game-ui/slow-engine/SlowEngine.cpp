// SlowEngine: a stand-in Corvane.dll for the window tests. It forwards every
// call to the real engine, loaded as CorvaneReal.dll from its own folder,
// and holds ChessCompSearch until the driver sets the named event
// "VelorinSlowEngineGo" (when it exists), so that the driver can look at the
// window for as long as it likes while the computer is "thinking".
#include <windows.h>

#include <cstdint>

namespace {

HMODULE RealEngine = nullptr;

FARPROC RealCall(const char* name) {
    if (RealEngine == nullptr) {
        char path[MAX_PATH] = {};
        HMODULE self = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&RealCall), &self);
        const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
        DWORD cut = length;
        while (cut > 0 && path[cut - 1] != '\\') {
            --cut;
        }
        lstrcpyA(path + cut, "CorvaneReal.dll");
        RealEngine = LoadLibraryA(path);
    }
    return RealEngine != nullptr ? GetProcAddress(RealEngine, name) : nullptr;
}

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(RealCall(name)));
}

using NoArguments = std::int32_t(__stdcall*)();
using TwoArguments = std::int32_t(__stdcall*)(std::int32_t, std::int32_t);
using TextArgument = std::int32_t(__stdcall*)(const char*);
using NewGameCall = std::int32_t(__stdcall*)(std::int32_t, std::int32_t, const char*);

} // namespace

extern "C" {

std::int32_t __stdcall ChessNewGame(std::int32_t colour, std::int32_t level,
                                                          const char* text) {
    return Real<NewGameCall>("ChessNewGame")(colour, level, text);
}
std::int32_t __stdcall ChessGetBoard(std::int32_t x, std::int32_t y) {
    return Real<TwoArguments>("ChessGetBoard")(x, y);
}
std::int32_t __stdcall ChessGetGamestate() {
    return Real<NoArguments>("ChessGetGamestate")();
}
std::int32_t __stdcall ChessGetPlayerColor() {
    return Real<NoArguments>("ChessGetPlayerColor")();
}
std::int32_t __stdcall ChessIsAllowed(std::int32_t from, std::int32_t to) {
    return Real<TwoArguments>("ChessIsAllowed")(from, to);
}
std::int32_t __stdcall ChessUserMove(std::int32_t from, std::int32_t to) {
    return Real<TwoArguments>("ChessUserMove")(from, to);
}
std::int32_t __stdcall ChessMoveBack() {
    return Real<NoArguments>("ChessMoveBack")();
}
std::int32_t __stdcall ChessSave(const char* name) {
    return Real<TextArgument>("ChessSave")(name);
}
std::int32_t __stdcall ChessLoad(const char* name) {
    return Real<TextArgument>("ChessLoad")(name);
}
std::int32_t __stdcall ChessCompSearch() {
    if (HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, "VelorinSlowEngineGo")) {
        WaitForSingleObject(go, INFINITE);
        CloseHandle(go);
    }
    return Real<NoArguments>("ChessCompSearch")();
}
std::int32_t __stdcall ChessCompFrom() {
    return Real<NoArguments>("ChessCompFrom")();
}
std::int32_t __stdcall ChessCompTo() {
    return Real<NoArguments>("ChessCompTo")();
}

} // extern "C"
