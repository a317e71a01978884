// GameFiles: loads and saves with their reasons.
#include "GameFiles.h"

#include "ChessPosition.h"
#include "GameRebuild.h"
#include "PositionFile.h"
#include "TempFiles.h"
#include "platform/PrivateFiles.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace frontend {

namespace {

namespace fs = std::filesystem;

std::string ReadWholeFile(const std::string& path, bool& ok) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    ok = static_cast<bool>(file) || file.eof();
    return text.str();
}

// LevelLine finds the third line of a file the engine wrote (one whole
// number per line, CR LF): its start and length; false when there is none.
bool LevelLine(const std::string& text, std::size_t& start, std::size_t& length) {
    std::size_t at = 0;
    for (int line = 1; line < 3; ++line) {
        at = text.find('\n', at);
        if (at == std::string::npos) {
            return false;
        }
        ++at;
    }
    const std::size_t end = text.find('\r', at);
    if (end == std::string::npos) {
        return false;
    }
    start = at;
    length = end - at;
    return true;
}

// PlayedLevel: the engine plays any strength other than 0 and 2 as 1.
int PlayedLevel(int level) {
    return level == 0 || level == 2 ? level : 1;
}

// KeepAside saves the engine's game into a private file.
bool KeepAside(const EngineApi& api, const std::string& stem, std::string& path,
               std::string& reason) {
    if (!WritePrivateFile(stem, "", path, reason)) {
        return false;
    }
    if (api.ChessSave(path.c_str()) != 1) {
        RemovePrivateFile(path);
        reason = "the engine could not save it in " + PrivateFolderPath();
        return false;
    }
    return true;
}

// FixLevel replaces a strength outside 0..2 by the one the engine plays it as:
// the game goes through a private file with its third line changed.
bool FixLevel(const EngineApi& api, int halfMoves, LoadOutcome& outcome, std::string& reason) {
    std::string path;
    if (!KeepAside(api, "level.sav", path, reason)) {
        return false;
    }
    bool read = false;
    std::string text = ReadWholeFile(path, read);
    RemovePrivateFile(path);
    std::size_t start = 0;
    std::size_t length = 0;
    if (!read || !LevelLine(text, start, length)) {
        reason = "the engine's own save could not be read back";
        return false;
    }
    int level = 0;
    const char* first = text.data() + start;
    const std::from_chars_result parsed = std::from_chars(first, first + length, level);
    if (parsed.ec != std::errc{} || parsed.ptr != first + length) {
        reason = "the engine's own save could not be read back";
        return false;
    }
    outcome.fileLevel = level;
    if (level >= 0 && level <= 2) {
        return true;
    }
    outcome.levelChanged = true;
    // Built anew rather than replaced in place: GCC 12 warns falsely on replace.
    const std::string changed =
        text.substr(0, start) + std::to_string(PlayedLevel(level)) + text.substr(start + length);
    std::string fixed;
    if (!WritePrivateFile("fixed.sav", changed, fixed, reason)) {
        return false;
    }
    const bool loaded = api.ChessLoad(fixed.c_str()) == halfMoves;
    RemovePrivateFile(fixed);
    if (!loaded) {
        reason = "the engine did not take the game back with its strength changed";
    }
    return loaded;
}

} // namespace

std::string ReadProblem(const TextTable& texts, const std::string& path) {
    std::error_code failed;
    const fs::file_status status = fs::status(path, failed);
    if (status.type() == fs::file_type::not_found) {
        return Say(texts, TextId::FileMissing, {path});
    }
    if (status.type() == fs::file_type::directory) {
        return Say(texts, TextId::FileIsFolder, {path});
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        const int error = errno;
        if (platform::IsPermissionError(error)) {
            return Say(texts, TextId::FileNoPermission, {path});
        }
        if (error == ENOENT) {
            return Say(texts, TextId::FileMissing, {path});
        }
        return Say(texts, TextId::FileUnreadable,
                   {path, error != 0 ? std::strerror(error) : "it cannot be opened"});
    }
    std::fclose(file);
    return {};
}

std::string WriteProblem(const TextTable& texts, const std::string& path) {
    std::error_code failed;
    if (fs::is_directory(path, failed)) {
        return Say(texts, TextId::FileIsFolder, {path});
    }
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    if (!fs::is_directory(folder, failed)) {
        return Say(texts, TextId::FolderMissing, {folder.string()});
    }
    // A probe file of our own, exclusively created and removed at once, shows
    // whether the folder may be written.
    const std::string probe = platform::JoinPath(
        folder.string(), ".corvane-probe-" + std::to_string(platform::UniqueNumber()));
    std::string reason;
    int error = 0;
    if (!platform::WriteNewFile(probe, "", reason, error)) {
        if (platform::IsPermissionError(error)) {
            return Say(texts, TextId::FolderNoPermission, {folder.string()});
        }
        return Say(texts, TextId::FileNotWritten, {path, reason});
    }
    platform::RemoveFile(probe.c_str());
    return {};
}

LoadOutcome LoadGameFile(const EngineApi& api, GameRecord& game, const TextTable& texts,
                         const std::string& path) {
    LoadOutcome outcome;
    outcome.reason = ReadProblem(texts, path);
    if (!outcome.reason.empty()) {
        return outcome;
    }
    // The engine's game is kept aside, when it has one.
    std::string backup;
    std::string reason;
    if (game.started && !KeepAside(api, "current.sav", backup, reason)) {
        outcome.reason = Say(texts, TextId::NoTemporaryFile, {reason});
        return outcome;
    }
    // A marker game of two half-moves tells a refused file (the marker stays,
    // and a take-back finds two half-moves) from a saved game of half-move 0:
    // the engine answers 0 for both.
    std::string marker;
    const std::vector<ChessPosition> markerGame(3, StartPosition());
    if (!WritePrivateFile("marker.sav", SavedGameText(markerGame, true, 1), marker, reason)) {
        if (!backup.empty()) {
            RemovePrivateFile(backup);
        }
        outcome.reason = Say(texts, TextId::NoTemporaryFile, {reason});
        return outcome;
    }
    // The engine loads nothing before its first new game.
    api.ChessNewGame(answer::ColourWhite, CORVANE_LEVEL_MEDIUM, "");
    const bool markerLoaded = api.ChessLoad(marker.c_str()) == 2;
    RemovePrivateFile(marker);
    const std::int32_t loaded = api.ChessLoad(path.c_str());
    const bool refused = loaded == 0 && (!markerLoaded || api.ChessMoveBack() == 1);
    if (refused || !FixLevel(api, loaded, outcome, reason)) {
        api.ChessNewGame(game.turn.playerWhite ? answer::ColourWhite : answer::ColourBlack,
                         game.level, "");
        if (!backup.empty()) {
            api.ChessLoad(backup.c_str());
            RemovePrivateFile(backup);
        }
        outcome.reason = refused ? Say(texts, TextId::NotASavedGame, {path})
                                 : Say(texts, TextId::NoTemporaryFile, {reason});
        return outcome;
    }
    if (!backup.empty()) {
        RemovePrivateFile(backup);
    }
    AdoptLoadedGame(api, game, loaded, PlayedLevel(outcome.fileLevel));
    outcome.brokenAt = RebuildLoadedGame(api, game);
    outcome.loaded = true;
    return outcome;
}

SaveOutcome SaveGameFile(const EngineApi& api, const TextTable& texts, const std::string& path) {
    SaveOutcome outcome;
    if (api.ChessSave(path.c_str()) == 1) {
        outcome.saved = true;
        return outcome;
    }
    outcome.reason = WriteProblem(texts, path);
    if (outcome.reason.empty()) {
        outcome.reason =
            Say(texts, TextId::FileNotWritten, {path, "the engine could not write it"});
    }
    return outcome;
}

} // namespace frontend
