// GameFiles: loads and saves with their reasons.
#include "GameFiles.h"

#include "ChessPosition.h"
#include "GameRebuild.h"
#include "PositionFile.h"
#include "TempFiles.h"
#include "platform/FileChecks.h"
#include "platform/PrivateFiles.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace frontend {

namespace {

namespace fs = std::filesystem;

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

// FixLevel replaces a strength outside 0..2 by the one the engine plays it as:
// the game goes through a private file with its third line changed.
bool FixLevel(const EngineApi& api, int halfMoves, LoadOutcome& outcome, std::string& reason) {
    std::string text;
    if (!EngineSaveText(api, text, reason)) {
        return false;
    }
    std::size_t start = 0;
    std::size_t length = 0;
    if (!LevelLine(text, start, length)) {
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
    return WithPrivateFile(
        "fixed.sav", changed,
        [&api, halfMoves](const std::string& fixed) {
            return api.ChessLoad(fixed.c_str()) == halfMoves;
        },
        "the engine did not take the game back with its strength changed", reason);
}

// ProblemText: the sentence for a problem the system found with path.
std::string ProblemText(const TextTable& texts, const std::string& path,
                        const platform::FileCheck& check, bool reading) {
    switch (check.problem) {
    case platform::FileProblem::None:
        return {};
    case platform::FileProblem::Missing:
        return Say(texts, TextId::FileMissing, {path});
    case platform::FileProblem::IsFolder:
        return Say(texts, TextId::FileIsFolder, {path});
    case platform::FileProblem::NotRegular:
        return Say(texts, TextId::FileNotRegular, {path});
    case platform::FileProblem::NoReadPermission:
        return Say(texts, TextId::FileNoPermission, {path});
    case platform::FileProblem::NoWritePermission:
        return Say(texts, TextId::FileNoWritePermission, {path});
    case platform::FileProblem::ReadOnly:
        return Say(texts, TextId::FileReadOnly, {path});
    case platform::FileProblem::FolderMissing:
        return Say(texts, TextId::FolderMissing, {check.folder});
    case platform::FileProblem::FolderNoPermission:
        return Say(texts, TextId::FolderNoPermission, {check.folder});
    case platform::FileProblem::NameTooLong:
        return Say(texts, TextId::NameTooLong, {path});
    case platform::FileProblem::NoSpace:
        return Say(texts, TextId::NoSpaceLeft, {path});
    case platform::FileProblem::Other:
        break;
    }
    const std::string why = check.error != 0 ? std::strerror(check.error) : "it cannot be opened";
    return Say(texts, reading ? TextId::FileUnreadable : TextId::FileNotWritten, {path, why});
}

// SavedBytes: at most the bytes of a saved game of that many half-moves
// (3 + 151 x (n + 1) lines of at most eight characters).
std::size_t SavedBytes(int halfMoves) {
    return static_cast<std::size_t>(3 + 151 * (halfMoves + 1)) * 8;
}

} // namespace

bool KeepGameAside(const EngineApi& api, const std::string& stem, std::string& path,
                   std::string& reason) {
    for (;;) {
        if (!WritePrivateFile(stem, "", path, reason)) {
            return false;
        }
        if (api.ChessSave(path.c_str()) == 1) {
            return true;
        }
        RemovePrivateFile(path);
        reason = "the engine could not save it in " + PrivateFolderPath();
        if (!GiveUpPrivateFolder()) {
            return false;
        }
    }
}

std::string ReadProblem(const TextTable& texts, const std::string& path) {
    return ProblemText(texts, path, platform::CheckRead(path), true);
}

std::string WriteProblem(const TextTable& texts, const std::string& path, int halfMoves) {
    return ProblemText(texts, path, platform::CheckWrite(path, SavedBytes(halfMoves)), false);
}

std::string SaveFailure(const TextTable& texts, const std::string& path, std::size_t bytes,
                        const std::string& why) {
    const std::string problem = ProblemText(texts, path, platform::CheckWrite(path, bytes), false);
    return problem.empty() ? Say(texts, TextId::FileNotWritten, {path, why}) : problem;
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
    if (game.started && !KeepGameAside(api, "current.sav", backup, reason)) {
        outcome.reason = Say(texts, TextId::NoTemporaryFile, {reason});
        return outcome;
    }
    // A marker game of two half-moves tells a refused file (the marker stays,
    // and a take-back finds two half-moves) from a saved game of half-move 0:
    // the engine answers 0 for both. The engine loads nothing before its
    // first new game.
    bool markerTried = false;
    bool markerLoaded = false;
    const std::vector<ChessPosition> markerGame(3, StartPosition());
    WithPrivateFile(
        "marker.sav", SavedGameText(markerGame, true, 1),
        [&api, &markerTried, &markerLoaded](const std::string& marker) {
            markerTried = true;
            api.ChessNewGame(answer::ColourWhite, CORVANE_LEVEL_MEDIUM, "");
            markerLoaded = api.ChessLoad(marker.c_str()) == 2;
            return markerLoaded;
        },
        "the engine could not load its marker game", reason);
    if (!markerTried) {
        if (!backup.empty()) {
            RemovePrivateFile(backup);
        }
        outcome.reason = Say(texts, TextId::NoTemporaryFile, {reason});
        return outcome;
    }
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

SaveOutcome SaveGameFile(const EngineApi& api, const TextTable& texts, const std::string& path,
                         int halfMoves) {
    SaveOutcome outcome;
    if (api.ChessSave(path.c_str()) == 1) {
        outcome.saved = true;
        return outcome;
    }
    outcome.reason =
        SaveFailure(texts, path, SavedBytes(halfMoves), "the engine could not write it");
    return outcome;
}

} // namespace frontend
