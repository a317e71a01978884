// PrivateFiles on Windows: CreateDirectoryA and CreateFileA with CREATE_NEW,
// both with a security descriptor that lets only the current user in (so no
// one else can swap or enter the folder), the folder known by its path.
#include "platform/PrivateFiles.h"

#include <windows.h>

#include <sddl.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace frontend::platform {

namespace {

// Makes, fills and removes private files with the Win32 ANSI calls. Folders and files are created
// with PrivateAttributes, which points at the one descriptor OwnerOnly builds on first use.
// Failures leave in two forms: ErrorText for the user, and ErrorNumber as the errno values that
// the callers compare. OnInterrupt stores the cleanup here for EndOnConsoleEvent, which Windows
// runs on a thread of its own.
void (*InterruptCleanup)() = nullptr;

// The private folder's path, empty when none is held; fixed storage, read by
// the console handler's thread too.
char FolderPath[MAX_PATH * 4];

BOOL WINAPI EndOnConsoleEvent(DWORD event) {
    // Logoff and shutdown events pass through without the cleanup.
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
        if (InterruptCleanup != nullptr) {
            InterruptCleanup();
        }
    }
    return FALSE; // the default handler ends the program as before
}

std::string ErrorText(DWORD error) {
    char text[256] = {};
    // Ignoring inserts matters because no arguments are given for placeholders such as %1. When
    // there is no message, or it does not fit, the length is 0 and the number is shown instead.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    // System messages end in a full stop and a line break, which would spoil the longer sentence
    // the reason is put into.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return message.empty() ? "Windows error " + std::to_string(error) : message;
}

// ENOENT has a special effect: WritePrivateFile takes it to mean that the folder has gone and
// makes another. Codes not listed become EIO, which ends the attempt.
int ErrorNumber(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// OwnerOnly: a security descriptor granting the current user full access and
// nobody else any, inherited by what the folder holds; null when it cannot be
// made (the folder then gets the default of its parent).
PSECURITY_DESCRIPTOR OwnerOnly() {
    // The lambda runs once, at the first call, even with several threads. The descriptor stays
    // allocated afterwards because later calls hand out the same pointer.
    static PSECURITY_DESCRIPTOR made = [] {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
            return descriptor;
        }
        DWORD size = 0;
        // This call is expected to fail; it is made for the size it reports.
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::string buffer(size, '\0');
        LPSTR sidText = nullptr;
        // The SID pointer leads into buffer, so buffer must live until the SID has been turned
        // into text.
        if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
            ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid,
                                   &sidText)) {
            // D:P is an access list that takes nothing from the parent, A allows, OICI passes the
            // entry on to files and subfolders, and FA is full access. For the SID S-1-5-18 the
            // text is "D:P(A;OICI;FA;;;S-1-5-18)".
            const std::string sddl = std::string("D:P(A;OICI;FA;;;") + sidText + ")";
            LocalFree(sidText);
            if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                                      &descriptor, nullptr)) {
                descriptor = nullptr;
            }
        }
        CloseHandle(token);
        return descriptor;
    }();
    return made;
}

SECURITY_ATTRIBUTES PrivateAttributes() {
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof attributes;
    // A null descriptor here means default security, so creation still works when OwnerOnly fails.
    attributes.lpSecurityDescriptor = OwnerOnly();
    attributes.bInheritHandle = FALSE;
    return attributes;
}

void AddFolder(std::vector<std::string>& folders, const char* variable, const char* below) {
    const char* value = std::getenv(variable);
    // An unset or empty variable adds no candidate.
    if (value != nullptr && *value != '\0') {
        folders.push_back(below == nullptr ? std::string(value) : JoinPath(value, below));
    }
}

} // namespace

std::vector<std::string> TemporaryFolderCandidates() {
    std::vector<std::string> folders;
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof path, path);
    // When the buffer is too small, GetTempPathA returns the size it needs instead of filling it,
    // so a length outside this range means that path is unusable.
    if (length > 0 && length < sizeof path) {
        folders.emplace_back(path, length);
    }
    AddFolder(folders, "TEMP", nullptr);
    AddFolder(folders, "TMP", nullptr);
    AddFolder(folders, "LOCALAPPDATA", "Temp");
    return folders;
}

bool MakePrivateFolder(const std::string& parent, const std::string& prefix, std::string& folder,
                       std::string& reason) {
    if (FolderPath[0] != '\0') {
        reason = "a private folder is held already";
        return false;
    }
    const DWORD kind = GetFileAttributesA(parent.c_str());
    if (kind == INVALID_FILE_ATTRIBUTES) {
        reason = ErrorText(GetLastError());
        return false;
    }
    if ((kind & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        reason = "not a folder";
        return false;
    }
    SECURITY_ATTRIBUTES attributes = PrivateAttributes();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = JoinPath(parent, prefix + std::to_string(UniqueNumber()));
        if (name.size() >= sizeof FolderPath) {
            reason = "its name is too long";
            return false;
        }
        if (CreateDirectoryA(name.c_str(), &attributes)) {
            std::memcpy(FolderPath, name.c_str(), name.size() + 1);
            folder = name;
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            reason = ErrorText(error);
            return false;
        }
    }
    reason = "no unused folder name was found";
    return false;
}

bool WriteNewFile(const std::string& path, const std::string& bytes, std::string& reason,
                  int& error) {
    error = 0;
    SECURITY_ATTRIBUTES attributes = PrivateAttributes();
    // Share mode 0 keeps others from opening the file while it is written. The reparse flag opens
    // a link itself, not its target.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD failure = GetLastError();
        error = ErrorNumber(failure);
        reason = ErrorText(failure);
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < bytes.size()) {
        DWORD step = 0;
        const std::size_t left = bytes.size() - written;
        // WriteFile counts in a DWORD, so large data goes out in pieces of at most 1 MiB: 2.5 MiB
        // takes pieces of 1, 1 and 0.5.
        const DWORD chunk = left > 1u << 20 ? 1u << 20 : static_cast<DWORD>(left);
        // A step of zero bytes counts as failure, or the loop would not end.
        ok = WriteFile(file, bytes.data() + written, chunk, &step, nullptr) && step > 0;
        written += step;
    }
    if (!ok) {
        // Read before CloseHandle, which may replace the last error.
        const DWORD failure = GetLastError();
        error = ErrorNumber(failure);
        reason = ErrorText(failure);
    }
    CloseHandle(file);
    if (!ok) {
        // The handle must be closed by now: it was opened without sharing, so the delete would be
        // refused.
        DeleteFileA(path.c_str());
    }
    return ok;
}

bool WritePrivateFile(const std::string& name, const std::string& bytes, std::string& reason,
                      int& error) {
    if (FolderPath[0] == '\0') {
        error = ENOENT;
        reason = "no private folder is held";
        return false;
    }
    return WriteNewFile(JoinPath(FolderPath, name), bytes, reason, error);
}

std::string PrivateFilePath(const std::string& name) {
    return JoinPath(FolderPath, name);
}

bool RemovePrivateFile(const std::string& name) {
    return FolderPath[0] != '\0' && DeleteFileA(JoinPath(FolderPath, name).c_str()) != 0;
}

void RemovePrivateFolder() {
    if (FolderPath[0] == '\0') {
        return;
    }
    // Whatever the folder holds goes, whatever its names.
    char pattern[sizeof FolderPath + 2];
    const std::size_t length = std::strlen(FolderPath);
    std::memcpy(pattern, FolderPath, length);
    std::memcpy(pattern + length, "\\*", 3);
    WIN32_FIND_DATAA entry{};
    const HANDLE listing = FindFirstFileA(pattern, &entry);
    if (listing != INVALID_HANDLE_VALUE) {
        do {
            if (std::strcmp(entry.cFileName, ".") != 0 && std::strcmp(entry.cFileName, "..") != 0) {
                char path[sizeof FolderPath + MAX_PATH + 2];
                const std::size_t name = std::strlen(entry.cFileName);
                if (length + 1 + name < sizeof path) {
                    std::memcpy(path, FolderPath, length);
                    path[length] = '\\';
                    std::memcpy(path + length + 1, entry.cFileName, name + 1);
                    if (!DeleteFileA(path)) {
                        RemoveDirectoryA(path);
                    }
                }
            }
        } while (FindNextFileA(listing, &entry));
        FindClose(listing);
    }
    RemoveDirectoryA(FolderPath);
    FolderPath[0] = '\0';
}

bool RemoveFile(const char* path) {
    return DeleteFileA(path) != 0;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // Both separators count, and the path from GetTempPathA already ends in a backslash.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        return folder + name;
    }
    return folder + "\\" + name;
}

unsigned long UniqueNumber() {
    static std::atomic<unsigned long> counter{0};
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    // unsigned long has 32 bits here, so the product wraps and just the low 12 bits of the counter
    // survive the shift. Creation that refuses an existing name covers a clash.
    return static_cast<unsigned long>(GetCurrentProcessId()) * 1000003UL ^
           static_cast<unsigned long>(now.LowPart) ^ (++counter << 20);
}

void OnInterrupt(void (*cleanup)()) {
    // Set before the handler is registered, so that an event finds it.
    InterruptCleanup = cleanup;
    SetConsoleCtrlHandler(EndOnConsoleEvent, TRUE);
}

bool IsPermissionError(int error) {
    // ErrorNumber turns a write-protected disk into EACCES, so that case is covered.
    return error == EACCES || error == EPERM;
}

} // namespace frontend::platform
