// Saves and loads against what a file system holds besides plain files in
// plain folders: FIFOs, links, read-only and private files, names as long as
// the system takes; and that a save is on the disk, folder included, before
// it reports success.
#include "state/SavedGames.h"
#include "SavedGameFiles.h"
#include "state/EngineState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using namespace corvane;
using namespace savedfiles;

namespace fs = std::filesystem;

namespace {

// SavedBytes: what a save of the current game writes, saved in the folder
// and removed again.
std::string SavedBytes(const std::string& folder) {
    const std::string path = folder + "/reference.sav";
    EXPECT_EQ(SaveGame(path.c_str()), 1);
    const std::string bytes = ReadBytes(path);
    fs::remove(path);
    return bytes;
}

} // namespace

// A read-only saved game used to be replaced without a word on Linux, while
// Windows refused it: now both refuse it and leave it as it is.
TEST(SaveTargets, ReadOnlyTargetIsRefusedAndLeftAsItIs) {
    PlayOpening();
    const std::string folder = ScratchFolder();
    const std::string path = folder + "/game.sav";
    WriteBytes(path, "an older game\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(SaveGame(path.c_str()), 0);
    EXPECT_EQ(ReadBytes(path), "an older game\r\n");
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"game.sav"});
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
    // Made writable again, it is replaced.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(SaveGame(path.c_str()), 1);
    EXPECT_EQ(ReadBytes(path), SavedBytes(folder));
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"game.sav"});
}

#if !defined(_WIN32)

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat information {};
    EXPECT_EQ(lstat(path.c_str(), &information), 0) << path;
    return information.st_mode & 07777;
}

// LoadWatched loads path while a watchdog waits up to ten seconds for the
// load to end; if it must, the watchdog opens the FIFO for writing and closes
// it again, which ends any wait of the load, and reports that it had to.
std::int32_t LoadWatched(const std::string& path, int heldWriter, bool& hung) {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::atomic<bool> fired{false};
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> waiting(lock);
        if (ended.wait_for(waiting, std::chrono::seconds(10), [&] { return done; })) {
            return;
        }
        fired = true;
        if (heldWriter >= 0) {
            close(heldWriter);
        }
        for (int attempt = 0; attempt < 1000 && !done; ++attempt) {
            const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                close(writer);
            }
            ended.wait_for(waiting, std::chrono::milliseconds(10), [&] { return done; });
        }
    });
    const std::int32_t result = LoadGame(path.c_str());
    {
        std::lock_guard<std::mutex> guard(lock);
        done = true;
    }
    ended.notify_all();
    watchdog.join();
    hung = fired;
    return result;
}

// The interposed fsync below records, for each folder flushed, what the
// watched file held at that moment.
std::string WatchedFile;
std::vector<std::string> FolderFlushes;

} // namespace

// Every flush of the engine, which this test program links statically, comes
// here and goes on to the system.
extern "C" int fsync(int descriptor) {
    struct stat information {};
    if (!WatchedFile.empty() && fstat(descriptor, &information) == 0 &&
        S_ISDIR(information.st_mode)) {
        FolderFlushes.push_back(ReadBytes(WatchedFile));
    }
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

// "load f" of a FIFO used to wait in open for a writer, then for the end of
// the file, for ever. It is refused at once now, a writer or not.
TEST(SaveTargets, LoadRefusesAFifoAtOnce) {
    PlayOpening();
    const auto before = TakeSnapshot();
    const std::string folder = ScratchFolder();
    const std::string fifo = folder + "/game.sav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    bool hung = false;
    EXPECT_EQ(LoadWatched(fifo, -1, hung), 0);
    EXPECT_FALSE(hung) << "the load waited for a writer to open the FIFO";
    // A writer that holds the FIFO open and sends nothing.
    const int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(LoadWatched(fifo, writer, hung), 0);
    EXPECT_FALSE(hung) << "the load waited for the end of the FIFO";
    if (!hung) {
        close(writer);
    }
    EXPECT_TRUE(Unchanged(*before));
}

// A save over a file of 0600 used to give it 0644, readable by everyone.
TEST(SaveTargets, SaveKeepsThePermissionBitsOfTheFileItReplaces) {
    PlayOpening();
    const std::string folder = ScratchFolder();
    const std::string saved = SavedBytes(folder);
    for (const mode_t mode : {0600u, 0640u, 0604u, 0660u, 0666u, 0200u}) {
        SCOPED_TRACE(mode);
        const std::string path = folder + "/game.sav";
        WriteBytes(path, "an older game\r\n");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_EQ(SaveGame(path.c_str()), 1);
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(ReadBytes(path), saved);
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"game.sav"});
        fs::remove(path);
    }
    // The administrator saving over another user's file leaves it that user's.
    if (geteuid() == 0) {
        const std::string path = folder + "/theirs.sav";
        WriteBytes(path, "an older game\r\n");
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
        ASSERT_EQ(SaveGame(path.c_str()), 1);
        struct stat information {};
        ASSERT_EQ(stat(path.c_str(), &information), 0);
        EXPECT_EQ(information.st_uid, 65534u);
        EXPECT_EQ(information.st_gid, 65534u);
        EXPECT_EQ(information.st_mode & 07777, 0640u);
        fs::remove(path);
    }
    // A new file gets the usual mode under the umask.
    const mode_t mask = umask(027);
    const std::string fresh = folder + "/fresh.sav";
    ASSERT_EQ(SaveGame(fresh.c_str()), 1);
    umask(mask);
    EXPECT_EQ(ModeOf(fresh), 0640);
}

// Anything but a regular file is not replaced: a FIFO, a folder.
TEST(SaveTargets, SaveRefusesATargetThatIsNotARegularFile) {
    PlayOpening();
    const std::string folder = ScratchFolder();
    ASSERT_EQ(mkfifo((folder + "/fifo.sav").c_str(), 0600), 0);
    EXPECT_EQ(SaveGame((folder + "/fifo.sav").c_str()), 0);
    EXPECT_TRUE(fs::is_fifo(folder + "/fifo.sav"));
    fs::create_directory(folder + "/folder.sav");
    EXPECT_EQ(SaveGame((folder + "/folder.sav").c_str()), 0);
    EXPECT_EQ(SaveGame((folder + "/").c_str()), 0);
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"fifo.sav", "folder.sav"}));
}

// A save to a link used to replace the link by a plain file and leave the
// file it named stale. It writes that file now, with the temporary file
// beside it, and the link stays.
TEST(SaveTargets, SaveThroughALinkWritesTheFileItNames) {
    PlayOpening();
    const std::string folder = ScratchFolder();
    const std::string saved = SavedBytes(folder);
    fs::create_directory(folder + "/real");
    const std::string real = folder + "/real/target.sav";
    WriteBytes(real, "an older game\r\n");
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    fs::create_symlink("real/target.sav", folder + "/game.sav");        // relative
    fs::create_symlink(folder + "/game.sav", folder + "/chain.sav");    // to a link
    fs::create_symlink("real/new-target.sav", folder + "/dangling.sav"); // to no file yet
    fs::create_symlink("loop-b.sav", folder + "/loop-a.sav");
    fs::create_symlink("loop-a.sav", folder + "/loop-b.sav");
    const std::vector<std::string> names = {"chain.sav", "dangling.sav", "game.sav",
                                            "loop-a.sav", "loop-b.sav", "real"};

    for (const char* link : {"game.sav", "chain.sav"}) {
        SCOPED_TRACE(link);
        WriteBytes(real, "an older game\r\n");
        ASSERT_EQ(SaveGame((folder + "/" + link).c_str()), 1);
        EXPECT_EQ(ReadBytes(real), saved);
        EXPECT_EQ(ModeOf(real), 0640u);
        EXPECT_EQ(fs::read_symlink(folder + "/game.sav"), "real/target.sav");
        EXPECT_EQ(NamesIn(folder), names);
        EXPECT_EQ(NamesIn(folder + "/real"), std::vector<std::string>{"target.sav"});
    }
    ASSERT_EQ(SaveGame((folder + "/dangling.sav").c_str()), 1);
    EXPECT_EQ(ReadBytes(folder + "/real/new-target.sav"), saved);
    EXPECT_TRUE(fs::is_symlink(folder + "/dangling.sav"));
    // A loop of links names no file: refused, nothing made.
    EXPECT_EQ(SaveGame((folder + "/loop-a.sav").c_str()), 0);
    EXPECT_EQ(NamesIn(folder), names);
    EXPECT_EQ(NamesIn(folder + "/real"), (std::vector<std::string>{"new-target.sav", "target.sav"}));
}

// The temporary name used to add 16 characters to the target's, so a name of
// 240 to 255 characters, or a path near the longest one, could not be saved.
TEST(SaveTargets, NamesAndPathsAsLongAsTheSystemTakesSave) {
    PlayOpening();
    const std::string folder = ScratchFolder();
    const std::string saved = SavedBytes(folder);
    const std::string longName = folder + "/" + std::string(251, 'n') + ".sav";
    ASSERT_EQ(SaveGame(longName.c_str()), 1);
    EXPECT_EQ(ReadBytes(longName), saved);
    ASSERT_EQ(SaveGame(longName.c_str()), 1); // and over the file it made
    EXPECT_EQ(NamesIn(folder).size(), 1u);

    // A path of 4095 characters, the longest the system takes.
    std::string deep = folder;
    while (4095 - deep.size() - 1 > 255) {
        const std::size_t room = 4095 - deep.size() - 1 - 100; // leave 100 for the name
        deep += "/" + std::string(std::min<std::size_t>(200, room - 1), 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0) << deep.size();
    }
    const std::string longest = deep + "/" + std::string(4095 - deep.size() - 1, 'f');
    ASSERT_EQ(longest.size(), 4095u);
    ASSERT_EQ(SaveGame(longest.c_str()), 1);
    EXPECT_EQ(ReadBytes(longest), saved);
    EXPECT_EQ(NamesIn(deep).size(), 1u);
    fs::remove_all(folder);
}

// The folder used never to be flushed after the rename, so that a power cut
// could lose the rename: it is flushed once the new file is in place.
TEST(SaveTargets, FolderIsFlushedAfterTheNewFileIsInPlace) {
    PlayOpening();
    const std::string folder = ScratchFolder();
    const std::string saved = SavedBytes(folder);
    const std::string path = folder + "/game.sav";
    WriteBytes(path, "an older game\r\n");
    FolderFlushes.clear();
    WatchedFile = path;
    const std::int32_t result = SaveGame(path.c_str());
    WatchedFile.clear();
    ASSERT_EQ(result, 1);
    ASSERT_FALSE(FolderFlushes.empty()) << "the folder was not flushed";
    EXPECT_EQ(FolderFlushes.back(), saved);
}

#endif
