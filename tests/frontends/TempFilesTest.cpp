// The private temporary files: a folder of the user's own, files created
// exclusively (a planted link is never followed), everything removed after
// use, at exit and when the program is told to end, and a fallback when
// TMPDIR is unusable.
#include "FileBytes.h"
#include "TempFiles.h"
#include "platform/PrivateFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#if !defined(_WIN32)
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

TEST(TempFiles, FilesAreNewEachTimeAndRemovedAgain) {
    frontend::SetTemporaryPrefix("corvane-test-");
    std::string first;
    std::string second;
    std::string reason;
    ASSERT_TRUE(frontend::WritePrivateFile("game.sav", "one", first, reason)) << reason;
    ASSERT_TRUE(frontend::WritePrivateFile("game.sav", "two", second, reason)) << reason;
    EXPECT_NE(first, second);
    const std::string folder = frontend::PrivateFolderPath();
    EXPECT_TRUE(fs::equivalent(fs::path(first).parent_path(), fs::path(folder))) << first;
    EXPECT_EQ(fs::path(folder).filename().string().rfind("corvane-test-", 0), 0u) << folder;
    EXPECT_EQ(testfiles::ReadFileOr(first, ""), "one");
    EXPECT_EQ(testfiles::ReadFileOr(second, ""), "two");
    // What else lands in the folder, whatever its name (such as the engine's
    // temporary file of a save cut short), goes with the folder.
    for (const char* other : {"cv3fa91c.tmp", "1-current.sav.saving-0123abcd", "x"}) {
        std::ofstream(fs::path(folder) / other) << "left over";
    }
    frontend::RemovePrivateFile(first);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    frontend::RemovePrivateFolder();
    EXPECT_FALSE(fs::exists(folder));
}

TEST(TempFiles, ExclusiveCreationRefusesAnExistingName) {
    std::string made;
    std::string reason;
    ASSERT_TRUE(frontend::WritePrivateFile("taken.sav", "mine", made, reason)) << reason;
    int error = 0;
    EXPECT_FALSE(frontend::platform::WriteNewFile(made, "theirs", reason, error));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(testfiles::ReadFileOr(made, ""), "mine");
    frontend::RemovePrivateFolder();
}

#if !defined(_WIN32)

namespace {

// Scratch: a folder of the case's own standing in for TMPDIR, and TMPDIR
// restored afterwards.
struct Scratch {
    fs::path path;
    std::string oldTmpdir;
    // Tells an unset TMPDIR from an empty one, since oldTmpdir is empty in both cases.
    bool hadTmpdir = false;
    Scratch() {
        // mkdtemp writes the name it chose over the six X's, so the pattern must be a writable
        // string that ends in them.
        std::string pattern = (fs::temp_directory_path() / "corvane-tempfiles-XXXXXX").string();
        path = mkdtemp(pattern.data());
        const char* old = std::getenv("TMPDIR");
        hadTmpdir = old != nullptr;
        oldTmpdir = hadTmpdir ? old : "";
    }
    ~Scratch() {
        // A failed ASSERT leaves the case early, past its own clean-up, so the private folder is
        // removed here too, before TMPDIR changes back.
        frontend::RemovePrivateFolder();
        if (hadTmpdir) {
            setenv("TMPDIR", oldTmpdir.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        // With an error code remove_all reports a file system error instead of throwing it, and an
        // exception leaving a destructor would end the test program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

bool Empty(const fs::path& folder) {
    return fs::is_empty(folder);
}

} // namespace

TEST(TempFiles, ThePrivateFolderIsTheUsersAloneUnderTmpdir) {
    Scratch scratch;
    setenv("TMPDIR", scratch.path.c_str(), 1);
    std::string made;
    std::string reason;
    ASSERT_TRUE(frontend::WritePrivateFile("game.sav", "x", made, reason)) << reason;
    const fs::path folder = frontend::PrivateFolderPath();
    EXPECT_EQ(folder.parent_path(), scratch.path);
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits: 0700 lets only the owner in, and
    // 0600 below lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    frontend::RemovePrivateFolder();
    EXPECT_TRUE(Empty(scratch.path));
}

TEST(TempFiles, AnUnusableTmpdirFallsBackToAnotherFolder) {
    Scratch scratch;
    { std::ofstream(scratch.path / "a-file") << "not a folder"; }
    for (const fs::path& unusable : {scratch.path / "missing", scratch.path / "a-file"}) {
        setenv("TMPDIR", unusable.c_str(), 1);
        std::string made;
        std::string reason;
        ASSERT_TRUE(frontend::WritePrivateFile("game.sav", "x", made, reason)) << reason;
        EXPECT_NE(fs::path(frontend::PrivateFolderPath()).parent_path(), unusable);
        // Removed inside the loop, so that the second unusable TMPDIR is not met with the folder
        // of the first still in place.
        frontend::RemovePrivateFolder();
    }
    // Where no folder is usable, the reason names each one tried.
    std::string folder;
    std::string reason;
    EXPECT_FALSE(frontend::platform::MakePrivateFolder((scratch.path / "missing").string(), "x-",
                                                       folder, reason));
    EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
    EXPECT_FALSE(frontend::platform::MakePrivateFolder((scratch.path / "a-file").string(), "x-",
                                                       folder, reason));
    EXPECT_EQ(reason, "not a folder");
}

TEST(TempFiles, APlantedLinkIsNotFollowed) {
    Scratch scratch;
    const fs::path target = scratch.path / "victim";
    { std::ofstream(target) << "precious"; }
    const fs::path link = scratch.path / "planted.sav";
    fs::create_symlink(target, link);
    std::string reason;
    int error = 0;
    EXPECT_FALSE(frontend::platform::WriteNewFile(link.string(), "overwritten", reason, error));
    EXPECT_EQ(testfiles::ReadFileOr(target.string(), ""), "precious");
    // Removing a link removes the link, never its target.
    EXPECT_TRUE(frontend::platform::RemoveFile(link.c_str()));
    EXPECT_TRUE(fs::exists(target));
}

// The clean-up used to look for its own names only, and a closed output pipe
// (SIGPIPE) left the whole folder.
TEST(TempFiles, RemovedWhenTheProgramIsToldToEndOrItsPipeIsClosed) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        Scratch scratch;
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("TMPDIR", scratch.path.c_str(), 1);
            frontend::SetTemporaryPrefix("corvane-test-");
            std::string made;
            std::string reason;
            if (!frontend::WritePrivateFile("game.sav", "x", made, reason)) {
                _exit(3);
            }
            // The engine's temporary file of a save cut short, under any name.
            std::ofstream(fs::path(frontend::PrivateFolderPath()) / "cv3fa91c.tmp") << "x";
            std::ofstream(fs::path(frontend::PrivateFolderPath()) / "1-current.sav.saving-0123abcd")
                << "x";
            if (signal == SIGPIPE) {
                int ends[2];
                if (pipe(ends) != 0) {
                    _exit(5);
                }
                close(ends[0]);
                const char byte = 'x';
                (void)!write(ends[1], &byte, 1); // the reader has gone: SIGPIPE
            } else {
                raise(signal);
            }
            _exit(4); // not reached: the signal ends the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (signal == SIGPIPE) {
            // A reader that has gone ends the program quietly.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << signal << " status " << status;
            EXPECT_EQ(WTERMSIG(status), signal);
        }
        EXPECT_TRUE(Empty(scratch.path)) << signal;
    }
}

// With TMPDIR a folder others may write into without the sticky bit, another
// user could swap the private folder for a link to his own: such a folder is
// refused, one with the sticky bit taken.
TEST(TempFiles, AFolderOthersMayWriteWithoutTheStickyBitIsRefused) {
    Scratch scratch;
    const fs::path open = scratch.path / "open";
    fs::create_directory(open);
    for (const mode_t mode : {0777u, 0775u, 0757u}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(open.c_str(), mode), 0);
        std::string folder;
        std::string reason;
        EXPECT_FALSE(frontend::platform::MakePrivateFolder(open.string(), "x-", folder, reason));
        EXPECT_EQ(reason, "others may write into it and it has no sticky bit");
        setenv("TMPDIR", open.c_str(), 1);
        std::string made;
        ASSERT_TRUE(frontend::WritePrivateFile("game.sav", "x", made, reason)) << reason;
        EXPECT_NE(fs::path(frontend::PrivateFolderPath()).parent_path(), open);
        frontend::RemovePrivateFolder();
        EXPECT_TRUE(Empty(open));
    }
    ASSERT_EQ(chmod(open.c_str(), 01777), 0);
    setenv("TMPDIR", open.c_str(), 1);
    std::string made;
    std::string reason;
    ASSERT_TRUE(frontend::WritePrivateFile("game.sav", "x", made, reason)) << reason;
    EXPECT_EQ(fs::path(frontend::PrivateFolderPath()).parent_path(), open);
}

// The private folder swapped for a link to someone else's folder after it was
// made: the files still go into the folder made (held open), are read back
// from it, and the clean-up empties it (by its handle: under its new name it
// cannot be found to be removed) and leaves the link and the other folder alone.
TEST(TempFiles, ASwappedFolderRedirectsNothing) {
    Scratch scratch;
    setenv("TMPDIR", scratch.path.c_str(), 1);
    std::string first;
    std::string reason;
    ASSERT_TRUE(frontend::WritePrivateFile("first.sav", "1", first, reason)) << reason;
    const fs::path folder = frontend::PrivateFolderPath();
    const fs::path moved = scratch.path / "moved";
    const fs::path theirs = scratch.path / "theirs";
    fs::rename(folder, moved);
    fs::create_directory(theirs);
    fs::create_symlink(theirs, folder);
    std::string second;
    ASSERT_TRUE(frontend::WritePrivateFile("second.sav", "2", second, reason)) << reason;
    EXPECT_TRUE(Empty(theirs));
    EXPECT_EQ(testfiles::ReadFileOr(second, ""), "2");
    EXPECT_EQ(std::distance(fs::directory_iterator(moved), fs::directory_iterator()), 2);
    frontend::RemovePrivateFile(first);
    EXPECT_EQ(std::distance(fs::directory_iterator(moved), fs::directory_iterator()), 1);
    frontend::RemovePrivateFolder();
    EXPECT_TRUE(Empty(moved));
    EXPECT_TRUE(fs::is_symlink(folder));
    EXPECT_TRUE(fs::is_directory(theirs));
}

// A full TMPDIR used to make every round trip fail for the whole session: a
// write that fails moves the private folder to the next usable folder, and so
// does a round trip whose user (the engine) could not read the file back.
TEST(TempFiles, AFullFolderGivesWayToTheNextOne) {
    Scratch scratch;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file system of 64 KiB, full, in a mount namespace of the child's own.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", scratch.path.c_str(), "tmpfs", 0, "size=64k") != 0) {
            _exit(77);
        }
        {
            std::ofstream fill(scratch.path / "fill", std::ios::binary);
            const std::string block(4096, 'x');
            for (int i = 0; i < 64 && fill; ++i) {
                fill << block;
            }
        }
        setenv("TMPDIR", scratch.path.c_str(), 1);
        frontend::RemovePrivateFolder();
        std::string made;
        std::string reason;
        if (!frontend::WritePrivateFile("game.sav", std::string(100000, 'g'), made, reason) ||
            fs::path(frontend::PrivateFolderPath()).parent_path() == scratch.path ||
            testfiles::ReadFileOr(made, "").size() != 100000) {
            _exit(3);
        }
        frontend::RemovePrivateFile(made);
        // A round trip whose reader fails in the first folder is tried in the next.
        std::vector<std::string> folders;
        const bool used = frontend::WithPrivateFile(
            "round.sav", "r",
            [&folders](const std::string&) {
                folders.push_back(frontend::PrivateFolderPath());
                return folders.size() == 2;
            },
            "the reader failed", reason);
        if (!used || folders.size() != 2 || folders[0] == folders[1] || fs::exists(folders[0])) {
            _exit(4);
        }
        // Another private file still in use keeps its folder: no move then.
        std::string kept;
        if (!frontend::WritePrivateFile("kept.sav", "k", kept, reason) ||
            frontend::WithPrivateFile(
                "fails.sav", "f", [](const std::string&) { return false; }, "the reader failed",
                reason) ||
            testfiles::ReadFileOr(kept, "") != "k") {
            _exit(5);
        }
        frontend::RemovePrivateFolder();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no mount namespace for the case";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TempFiles, RemovedAtExit) {
    Scratch scratch;
    // Output still in the buffers would be copied into the child and written twice, once when
    // std::exit flushes it there and once by the parent.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("TMPDIR", scratch.path.c_str(), 1);
        std::string made;
        std::string reason;
        // std::exit runs the exit handlers but not the destructors of local objects, so the
        // child's copy of scratch removes nothing and the empty folder seen below is owed to the
        // clean-up at exit.
        std::exit(frontend::WritePrivateFile("game.sav", "x", made, reason) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(Empty(scratch.path));
}

#endif
