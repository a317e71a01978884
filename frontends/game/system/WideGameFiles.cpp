// WideGameFiles: the round trips through private files, by wide paths.
#include "system/WideGameFiles.h"

#include <windows.h>

#include <functional>

#include "TempFiles.h"
#include "system/EngineLibrary.h"

namespace game {

namespace {

// Reasons are ANSI text and cannot spell every wide path, so they carry this one-character string
// in its place and the path travels separately in shown.
const std::string Mark(1, PathMark);

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

std::string SystemReason(DWORD error) {
    char* text = nullptr;
    // The system allocates the buffer, so it is freed below once copied. Inserts are ignored
    // because no arguments are passed for them; on failure the length is 0 and the number itself
    // becomes the reason, such as "error 1234".
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string reason = length > 0 && text != nullptr ? std::string(text, length) : "error " + std::to_string(error);
    if (text != nullptr) {
        LocalFree(text);
    }
    // System messages usually end in a full stop and a line break; both are cut because the reason
    // goes inside a sentence with its own end, such as "The game was not saved: %1."
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.' ||
                               reason.back() == ' ')) {
        reason.pop_back();
    }
    return reason;
}

// ReadWide reads the whole file; false with the reason when it cannot.
bool ReadWide(const frontend::TextTable& texts, const std::wstring& path, std::string& bytes,
              std::string& reason) {
    // A folder is told apart first, since opening one this way fails with access denied and would
    // be reported as a missing permission.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason = frontend::Say(texts, frontend::TextId::FileIsFolder, {Mark});
        return false;
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            reason = frontend::Say(texts, frontend::TextId::FileMissing, {Mark});
        } else if (error == ERROR_ACCESS_DENIED) {
            reason = frontend::Say(texts, frontend::TextId::FileNoPermission, {Mark});
        } else {
            reason = frontend::Say(texts, frontend::TextId::FileUnreadable, {Mark, SystemReason(error)});
        }
        return false;
    }
    bytes.clear();
    char buffer[8192];
    DWORD got = 0;
    bool ok = true;
    // A successful read of 0 bytes marks the end of the file, while a failed read leaves ok false:
    // 20000 bytes come as 8192, 8192, 3616 and then 0.
    while ((ok = ReadFile(file, buffer, sizeof(buffer), &got, nullptr) != FALSE) && got > 0) {
        bytes.append(buffer, got);
    }
    // The error is fetched before CloseHandle, which may replace it; it means something only when
    // ok is false.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) {
        reason = frontend::Say(texts, frontend::TextId::FileUnreadable, {Mark, SystemReason(error)});
    }
    return ok;
}

} // namespace

namespace {

// SaveThrough writes the game into a private file named after stem with
// write, then moves it onto target.
bool SaveThrough(const frontend::TextTable& texts, const std::wstring& target, const char* stem,
                 const std::function<bool(const std::string&, std::string&)>& write, std::string& reason,
                 std::wstring& shown) {
    shown = target;
    std::string privatePath;
    std::string problem;
    if (!frontend::WritePrivateFile(stem, "", privatePath, problem)) {
        reason = frontend::Say(texts, frontend::TextId::NoTemporaryFile, {problem});
        return false;
    }
    // The game is written in full before target is touched, so a failed write leaves a file
    // already there as it was.
    const bool saved = write(privatePath, problem);
    if (!saved) {
        frontend::RemovePrivateFile(privatePath);
        reason = frontend::Say(texts, frontend::TextId::NoTemporaryFile, {problem});
        return false;
    }
    const std::wstring from = WideFromAnsi(privatePath);
    // The private file may lie on another drive, which a plain rename cannot cross, so copying is
    // allowed; an existing target is replaced, and write-through makes the call wait until the
    // move has reached the disk.
    const BOOL moved = MoveFileExW(from.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH);
    // Kept at once, because the removal and the attribute queries below may overwrite the thread's
    // last error.
    const DWORD error = GetLastError();
    frontend::RemovePrivateFile(privatePath);
    if (moved) {
        return true;
    }
    // These queries only choose the sentence, and their order matters: first a target that is
    // itself a folder, then a folder that does not exist, then the error of the move. Where the
    // folder is to blame, shown switches from the file to it.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const DWORD folder = GetFileAttributesW(FolderOf(target).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason = frontend::Say(texts, frontend::TextId::FileIsFolder, {Mark});
    } else if (folder == INVALID_FILE_ATTRIBUTES || (folder & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        shown = FolderOf(target);
        reason = frontend::Say(texts, frontend::TextId::FolderMissing, {Mark});
    } else if (error == ERROR_ACCESS_DENIED) {
        shown = FolderOf(target);
        reason = frontend::Say(texts, frontend::TextId::FolderNoPermission, {Mark});
    } else {
        reason = frontend::Say(texts, frontend::TextId::FileNotWritten, {Mark, SystemReason(error)});
    }
    return false;
}

// InPrivateCopy copies source into a private file named after stem and hands
// its path to load; a reason naming the copy names the chosen file instead.
bool InPrivateCopy(const frontend::TextTable& texts, const std::wstring& source, const char* stem,
                   const std::function<bool(const std::string&, const std::string&, std::string&)>& load,
                   std::string& reason, std::wstring& shown) {
    shown = source;
    std::string bytes;
    if (!ReadWide(texts, source, bytes, reason)) {
        return false;
    }
    std::string privatePath;
    std::string problem;
    if (!frontend::WritePrivateFile(stem, bytes, privatePath, problem)) {
        reason = frontend::Say(texts, frontend::TextId::NoTemporaryFile, {problem});
        return false;
    }
    // The loader gets the path for calls that open a file, and the bytes for looking into the text
    // without reading it again.
    const bool loaded = load(privatePath, bytes, reason);
    frontend::RemovePrivateFile(privatePath);
    // This runs on success too, since a loader may leave a remark in reason. A hit shrinks to the
    // one-character mark, and the search goes on from there until the path no longer occurs.
    for (std::size_t at = reason.find(privatePath); at != std::string::npos; at = reason.find(privatePath, at)) {
        reason.replace(at, privatePath.size(), Mark);
    }
    return loaded;
}

} // namespace

bool SaveGameTo(const GameSession& session, const frontend::TextTable& texts,
                const std::wstring& target, std::string& reason, std::wstring& shown) {
    return SaveThrough(texts, target, "save.sav",
                       [&](const std::string& path, std::string& problem) { return SaveGame(session, texts, path, problem); },
                       reason, shown);
}

bool SavePgnTo(const GameSession& session, const frontend::TextTable& texts, const std::wstring& target,
               std::string& reason, std::wstring& shown) {
    return SaveThrough(texts, target, "save.pgn",
                       [&](const std::string& path, std::string& problem) { return SavePgn(session, texts, path, problem); },
                       reason, shown);
}

bool LoadPgnFrom(GameSession& session, const frontend::TextTable& texts, const std::wstring& source,
                 const std::function<int(const std::vector<std::string>&)>& choose, std::string& reason,
                 std::wstring& shown, bool& chosen) {
    // Cancelling and failing both return false, and chosen tells them apart; on cancelling,
    // LoadPgn is not called and the reason stays as the caller passed it.
    chosen = true;
    return InPrivateCopy(
        texts, source, "open.pgn",
        [&](const std::string& path, const std::string& bytes, std::string& why) {
            std::vector<std::string> names;
            int which = 1;
            // The choice is offered only for two or more games. Text that is not PGN keeps which
            // at 1 and goes on to LoadPgn, whose reason then tells what is wrong with it.
            if (PgnGameNames(bytes, names) && names.size() > 1) {
                which = choose(names);
                if (which < 1) {
                    chosen = false; // the player chose none
                    return false;
                }
            }
            return LoadPgn(session, texts, path, which, why);
        },
        reason, shown);
}

bool LoadGameFrom(GameSession& session, const frontend::TextTable& texts,
                  const std::wstring& source, std::string& reason, std::wstring& shown) {
    return InPrivateCopy(
        texts, source, "open.sav",
        [&](const std::string& path, const std::string&, std::string& why) {
            return LoadGame(session, texts, path, why);
        },
        reason, shown);
}

} // namespace game
