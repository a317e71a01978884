// EngineLibrary: the engine's exports by GetProcAddress, as stdcall pointers.
#include "system/EngineLibrary.h"

namespace game {

namespace {

// Resolve fills one pointer of the table from the export of the same name.
template <typename Pointer>
bool Resolve(HMODULE library, const char* name, Pointer& pointer, EngineLoad& load) {
    // The name must match the export exactly, including upper and lower case.
    FARPROC address = GetProcAddress(library, name);
    if (address == nullptr) {
        // The caller stops at the first failure, so Missing names the first export that was not
        // found.
        load.Missing = name;
        return false;
    }
    // The exports are stdcall functions of the table's types; the cast goes
    // through a plain function pointer type as GetProcAddress gives no other.
    pointer = reinterpret_cast<Pointer>(reinterpret_cast<void (*)()>(address));
    return true;
}

} // namespace

// Converts in two passes: the first call has no buffer and only returns the length, the second
// fills the string. As the length of the text is passed in, no closing zero is counted.
std::wstring WideFromAnsi(const std::string& text) {
    // The Windows call treats a length of zero as an error, so empty text is answered here.
    if (text.empty()) {
        return std::wstring();
    }
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    // A failed conversion reports 0 and gives an empty string.
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    }
    return wide;
}

// The same two passes the other way. Characters the ANSI code page lacks are replaced, so the
// result may not name the same file any more.
std::string AnsiFromWide(const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), ansi.data(), length, nullptr,
                            nullptr);
    }
    return ansi;
}

bool LoadEngineLibrary(const velorin::PathText& folder, frontend::EngineApi& api, EngineLoad& load) {
    load = {};
    // The name is appended directly, so folder must end with a separator. It must also be a full
    // path, as the altered search order below is not defined for a relative one.
    const velorin::PathText path = folder + L"Corvane.dll";
    // This narrow copy is only kept for the caller; the library is loaded by the wide path.
    load.Path = AnsiFromWide(path);
    // The library's own dependencies are looked for beside it first.
    load.Library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    // Missing is still empty here, which tells a library that did not load from one that lacks an
    // export.
    if (load.Library == nullptr) {
        return false;
    }
    // Filled aside, so that the caller's table changes only when every export was found.
    frontend::EngineApi found;
    const bool all = Resolve(load.Library, "ChessNewGame", found.ChessNewGame, load) &&
                     Resolve(load.Library, "ChessGetBoard", found.ChessGetBoard, load) &&
                     Resolve(load.Library, "ChessGetGamestate", found.ChessGetGamestate, load) &&
                     Resolve(load.Library, "ChessGetPlayerColor", found.ChessGetPlayerColor, load) &&
                     Resolve(load.Library, "ChessIsAllowed", found.ChessIsAllowed, load) &&
                     Resolve(load.Library, "ChessUserMove", found.ChessUserMove, load) &&
                     Resolve(load.Library, "ChessMoveBack", found.ChessMoveBack, load) &&
                     Resolve(load.Library, "ChessSave", found.ChessSave, load) &&
                     Resolve(load.Library, "ChessLoad", found.ChessLoad, load) &&
                     Resolve(load.Library, "ChessCompSearch", found.ChessCompSearch, load) &&
                     Resolve(load.Library, "ChessCompFrom", found.ChessCompFrom, load) &&
                     Resolve(load.Library, "ChessCompTo", found.ChessCompTo, load);
    if (!all) {
        // The pointers gathered so far are invalid once the library is freed, and found is dropped
        // with them.
        FreeLibrary(load.Library);
        load.Library = nullptr;
        return false;
    }
    // On success the library stays loaded, and the handle in load passes to the caller. The
    // pointers in api hold only as long as it is not freed.
    api = found;
    return true;
}

} // namespace game
