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
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

// Follows private files from creation to removal: WritePrivateFile makes a file in the private
// folder and hands back its path, RemovePrivateFile removes one file, and RemovePrivateFolder
// removes the folder with what is left in it. The platform functions are called directly where a
// refusal or its reason is what counts. The cases for systems other than Windows work in a Scratch
// folder, and the last two let a forked child end so that the parent can see what it left behind.
TEST(TempFiles, FilesAreNewEachTimeAndRemovedAgain) {
    frontend::SetTemporaryPrefix("corvane-test-");
    std::string first;
    std::string second;
    std::string reason;
    ASSERT_TRUE(frontend::WritePrivateFile("game.sav", "one", first, reason)) << reason;
    ASSERT_TRUE(frontend::WritePrivateFile("game.sav", "two", second, reason)) << reason;
    EXPECT_NE(first, second);
    const std::string folder = frontend::PrivateFolderPath();
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(folder));
    // rfind from position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(fs::path(folder).filename().string().rfind("corvane-test-", 0), 0u) << folder;
    EXPECT_EQ(testfiles::ReadFileOr(first, ""), "one");
    EXPECT_EQ(testfiles::ReadFileOr(second, ""), "two");
    // The engine's ".saving" file beside a save goes with its file.
    { std::ofstream(first + ".saving") << "left over"; }
    frontend::RemovePrivateFile(first);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(first + ".saving"));
    EXPECT_TRUE(fs::exists(second));
    frontend::RemovePrivateFolder();
    EXPECT_FALSE(fs::exists(second));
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

TEST(TempFiles, RemovedWhenTheProgramIsToldToEnd) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A new folder for each signal, so that something left behind by one cannot fail the check
        // for the next.
        Scratch scratch;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child is a copy of the whole test program and must end inside this branch, or it
        // would go on to run the remaining tests as well.
        if (child == 0) {
            setenv("TMPDIR", scratch.path.c_str(), 1);
            std::string made;
            std::string reason;
            if (!frontend::WritePrivateFile("game.sav", "x", made, reason)) {
                // _exit skips the exit handlers and gives an ordinary exit status, so 3 or 4 fails
                // the WIFSIGNALED check in the parent.
                _exit(3);
            }
            raise(signal);
            _exit(4); // not reached: the signal ends the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The files must be gone and the process must still die of the signal itself; a handler
        // that cleaned up and then called exit would fail here.
        ASSERT_TRUE(WIFSIGNALED(status)) << signal << " status " << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_TRUE(Empty(scratch.path)) << signal;
    }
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
