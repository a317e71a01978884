// TempFiles: the private folder, its files and their removal.
//
// The names of the folder and of the files in use are kept in fixed static
// storage, so that the removal run from a signal handler reads only memory
// that is complete (a slot is marked used only after its name is written)
// and calls only unlink and rmdir.
#include "TempFiles.h"

#include "platform/PrivateFiles.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace frontend {

namespace {

constexpr std::size_t LongestPath = 4096;
constexpr std::size_t Slots = 8;           // files in use at once; a round trip needs one or two
constexpr char SavingSuffix[] = ".saving"; // the engine's temporary file beside a save

struct FileSlot {
    char path[LongestPath + sizeof SavingSuffix];
    volatile std::sig_atomic_t used;
};

char FolderName[LongestPath];
volatile std::sig_atomic_t FolderMade = 0;
FileSlot FileSlots[Slots];
std::string Prefix = "corvane-";
bool CleanupInstalled = false;

// RemoveEverything: what the handlers and the exit run.
void RemoveEverything() {
    for (FileSlot& slot : FileSlots) {
        if (slot.used != 0) {
            platform::RemoveFile(slot.path);
            const std::size_t length = std::strlen(slot.path);
            std::memcpy(slot.path + length, SavingSuffix, sizeof SavingSuffix);
            platform::RemoveFile(slot.path);
            slot.path[length] = '\0';
            slot.used = 0;
        }
    }
    if (FolderMade != 0) {
        platform::RemoveEmptyFolder(FolderName);
        FolderMade = 0;
    }
}

void RemoveAtExit() {
    RemoveEverything();
}

// MakeFolder tries the candidate folders in order.
bool MakeFolder(std::string& reason) {
    if (FolderMade != 0) {
        return true;
    }
    std::string tried;
    for (const std::string& parent : platform::TemporaryFolderCandidates()) {
        std::string folder;
        std::string why;
        if (platform::MakePrivateFolder(parent, Prefix, folder, why)) {
            if (folder.size() + 64 >= LongestPath) {
                platform::RemoveEmptyFolder(folder.c_str());
                why = "its name is too long";
            } else {
                std::memcpy(FolderName, folder.c_str(), folder.size() + 1);
                FolderMade = 1;
                if (!CleanupInstalled) {
                    CleanupInstalled = true;
                    std::atexit(RemoveAtExit);
                    platform::OnInterrupt(RemoveEverything);
                }
                return true;
            }
        }
        tried += (tried.empty() ? "" : "; ") + parent + ": " + why;
    }
    reason = "no temporary folder is usable (" + (tried.empty() ? "none known" : tried) + ")";
    return false;
}

} // namespace

void SetTemporaryPrefix(const std::string& prefix) {
    Prefix = prefix;
}

bool WritePrivateFile(const std::string& stem, const std::string& bytes, std::string& path,
                      std::string& reason) {
    FileSlot* free = nullptr;
    for (FileSlot& slot : FileSlots) {
        if (slot.used == 0) {
            free = &slot;
            break;
        }
    }
    if (free == nullptr) {
        reason = "too many temporary files are in use";
        return false;
    }
    // A second attempt in a new folder, for a folder removed while in use.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!MakeFolder(reason)) {
            return false;
        }
        const std::string name =
            platform::JoinPath(FolderName, std::to_string(platform::UniqueNumber()) + "-" + stem);
        if (name.size() >= LongestPath) {
            reason = "the temporary file's name is too long";
            return false;
        }
        // Marked used before the file exists, so that an interruption while
        // it is written removes it too.
        std::memcpy(free->path, name.c_str(), name.size() + 1);
        free->used = 1;
        int error = 0;
        std::string why;
        if (platform::WriteNewFile(name, bytes, why, error)) {
            path = name;
            return true;
        }
        free->used = 0;
        reason = "cannot write the temporary file " + name + ": " + why;
        if (error != ENOENT) {
            return false;
        }
        FolderMade = 0; // the folder has gone (a cleaner removed it): make a new one
    }
    return false;
}

void RemovePrivateFile(const std::string& path) {
    for (FileSlot& slot : FileSlots) {
        if (slot.used != 0 && path == slot.path) {
            platform::RemoveFile(slot.path);
            platform::RemoveFile((path + SavingSuffix).c_str());
            slot.used = 0;
        }
    }
}

void RemovePrivateFolder() {
    RemoveEverything();
}

std::string PrivateFolderPath() {
    return FolderMade != 0 ? std::string(FolderName) : std::string();
}

} // namespace frontend
