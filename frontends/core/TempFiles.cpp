// TempFiles: the private folder, its files, the move to another temporary
// folder after a failure, and the removal.
//
// The folder itself is held by the platform layer, whose removal reads only
// fixed storage and makes only async-signal-safe calls, so that the signal
// handlers may run it.
#include "TempFiles.h"

#include "platform/PrivateFiles.h"

#include <cstdlib>
#include <vector>

namespace frontend {

namespace {

std::string Prefix = "corvane-";
bool CleanupInstalled = false;
std::string FolderPath;        // the private folder, empty when none is made
std::size_t FolderCandidate;   // the temporary folder it lies in, by its place in the candidates
std::size_t NextCandidate = 0; // where the next private folder is tried first
int FilesInUse = 0;            // private files made and not removed yet

void RemoveAtExit() {
    platform::RemovePrivateFolder();
}

void InstallCleanup() {
    if (!CleanupInstalled) {
        CleanupInstalled = true;
        std::atexit(RemoveAtExit);
        platform::OnInterrupt(platform::RemovePrivateFolder);
    }
}

// MakeFolder makes the private folder in the first usable candidate from
// NextCandidate on; tried receives why each one refused.
bool MakeFolder(std::string& tried) {
    if (!FolderPath.empty()) {
        return true;
    }
    InstallCleanup();
    const std::vector<std::string> candidates = platform::TemporaryFolderCandidates();
    for (std::size_t i = NextCandidate; i < candidates.size(); ++i) {
        std::string folder;
        std::string why;
        if (platform::MakePrivateFolder(candidates[i], Prefix, folder, why)) {
            FolderPath = folder;
            FolderCandidate = i;
            return true;
        }
        tried += (tried.empty() ? "" : "; ") + candidates[i] + ": " + why;
    }
    return false;
}

// GiveUpFolder removes the private folder after a failure in it; the next
// one is made in the next candidate. False when none is left to try (the
// search then starts again with the first one, at the next use), and when
// other files in the folder are still in use: those are kept.
bool GiveUpFolder() {
    if (FilesInUse > 0) {
        return false;
    }
    platform::RemovePrivateFolder();
    FolderPath.clear();
    NextCandidate = FolderCandidate + 1;
    return NextCandidate < platform::TemporaryFolderCandidates().size();
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void SetTemporaryPrefix(const std::string& prefix) {
    Prefix = prefix;
    InstallCleanup();
}

bool WritePrivateFile(const std::string& stem, const std::string& bytes, std::string& path,
                      std::string& reason) {
    std::string tried;
    for (;;) {
        if (!MakeFolder(tried)) {
            NextCandidate = 0;
            reason =
                "no temporary folder is usable (" + (tried.empty() ? "none known" : tried) + ")";
            return false;
        }
        const std::string name = std::to_string(platform::UniqueNumber()) + "-" + stem;
        std::string why;
        int error = 0;
        if (platform::WritePrivateFile(name, bytes, why, error)) {
            path = platform::PrivateFilePath(name);
            ++FilesInUse;
            return true;
        }
        tried += (tried.empty() ? "" : "; ") + FolderPath + ": cannot write the temporary file " +
                 name + ": " + why;
        if (!GiveUpFolder()) {
            NextCandidate = 0;
            reason = FilesInUse > 0 ? tried : "no temporary folder is usable (" + tried + ")";
            return false;
        }
    }
}

bool WithPrivateFile(const std::string& stem, const std::string& bytes,
                     const std::function<bool(const std::string& path)>& use,
                     const std::string& failure, std::string& reason) {
    for (;;) {
        std::string path;
        if (!WritePrivateFile(stem, bytes, path, reason)) {
            return false;
        }
        const bool used = use(path);
        RemovePrivateFile(path);
        if (used) {
            return true;
        }
        reason = failure + " in " + FolderPath;
        if (!GiveUpPrivateFolder()) {
            return false;
        }
    }
}

bool GiveUpPrivateFolder() {
    if (GiveUpFolder()) {
        return true;
    }
    NextCandidate = 0;
    return false;
}

void RemovePrivateFile(const std::string& path) {
    platform::RemovePrivateFile(NameOf(path));
    FilesInUse = FilesInUse > 0 ? FilesInUse - 1 : 0;
}

void RemovePrivateFolder() {
    platform::RemovePrivateFolder();
    FilesInUse = 0;
    FolderPath.clear();
    NextCandidate = 0;
}

std::string PrivateFolderPath() {
    return FolderPath;
}

} // namespace frontend
