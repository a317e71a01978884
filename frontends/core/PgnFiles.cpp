// PgnFiles: PGN saves and loads, FEN starts, over the engine's saved games.
#include "PgnFiles.h"

#include "BoardMapping.h"
#include "ChessRules.h"
#include "EngineBoard.h"
#include "DrawRules.h"
#include "GameRebuild.h"
#include "PositionFile.h"
#include "TempFiles.h"
#include "state/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace frontend {

namespace {

// Saving turns the game record into a PgnGame, then into text, and replaces the file with it.
// Loading goes the other way: read the file, parse its games, play the chosen one out on a board,
// and pass the result to HandOverPlayed. A start from a FEN joins that path at the playing step,
// as a game without moves. HandOverPlayed is where this code changes the engine's game and the
// record, so the parsing and playing before it can fail without touching either.
constexpr std::uintmax_t LargestPgnFile = 64u << 20;
// The engine's history holds half-moves 0..500; a game handed over leaves the
// player a move to make.
constexpr std::size_t MostPositions = LastHalfMove - 1;

std::string TodayInPgn() {
    // Local time, so the date is the user's own. The remainders hold the fields to four, two and
    // two digits: a tm_year of 125 and a tm_mon of 0 print as 2025.01.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    const std::tm* shown = std::localtime(&now); // one thread asks at a time
    if (shown != nullptr) {
        local = *shown;
    }
#else
    localtime_r(&now, &local);
#endif
    char date[16];
    std::snprintf(date, sizeof date, "%04d.%02d.%02d", (local.tm_year + 1900) % 10000,
                  (local.tm_mon + 1) % 100, local.tm_mday % 100);
    return date;
}

std::string ComputerName(int level) {
    return "Corvane (strength " + std::to_string(level) + ")";
}

// HandOverPlayed makes the played game the engine's, the player on the side
// to move at its end, and the record list its moves.
bool HandOverPlayed(const EngineApi& api, GameRecord& game, const PlayedPgn& played,
                    std::string& reason) {
    std::vector<ChessPosition> sequence;
    // The position before the start goes in first, so that the history shows the double pawn step
    // behind an open en passant capture.
    if (played.hasBeforeStart) {
        sequence.push_back(played.beforeStart);
    }
    for (const ChessPosition& position : played.positions) {
        sequence.push_back(position);
    }
    std::size_t added = 0;
    const std::vector<ChessPosition> positions = WhiteFirst(sequence, added);
    // Index of the game's real start in the history, after any padding copy and any position
    // before the start. White to move with en passant open gives added 1 plus 1, so 2; an ordinary
    // white start gives 0. Even indexes stay white's turns.
    const std::size_t listedFrom = added + (played.hasBeforeStart ? 1 : 0);
    if (positions.size() > MostPositions) {
        reason = "the game has " + std::to_string(played.moves.size()) +
                 " half-moves, more than the engine's history holds";
        return false;
    }
    const bool playerWhite = positions.back().whiteToMove;
    // A running game passes its strength on to the loaded one; without one the lowest setting
    // here, 1, is used.
    const int level = game.started ? game.level : 1;
    std::string backup;
    // The backup is taken before the load replaces the engine's game. Its path stays empty when no
    // game was started, which the later steps test.
    if (game.started && !KeepGameAside(api, "aside.sav", backup, reason)) {
        reason = "the current game could not be kept aside: " + reason;
        return false;
    }
    // The load continues in the state and castling rights of the last position.
    const auto last = static_cast<std::int32_t>(positions.size()) - 1;
    if (!LoadGameText(api, SavedGameText(positions, playerWhite, level), last, playerWhite, level,
                      CellsOfPosition(positions.back(), playerWhite), reason)) {
        // After a refused load the engine is first given a new game with the old colour and
        // strength, then the backup is loaded over it. The backup file is removed only after that
        // load has read it.
        api.ChessNewGame(game.turn.playerWhite ? answer::ColourWhite : answer::ColourBlack,
                         game.level, "");
        if (!backup.empty()) {
            api.ChessLoad(backup.c_str());
            RemovePrivateFile(backup);
        }
        return false;
    }
    if (!backup.empty()) {
        RemovePrivateFile(backup);
    }
    AdoptLoadedGame(api, game, last, level);
    RebuildMoves(game, positions, listedFrom, played.quietAtStart);
    // The shift turns the engine's move count into the game's own. With listedFrom 2 and a start
    // at move 12 it is 12 - (2 / 2 + 1) = 10, so half-move 2, the engine's move 2, shows as 12.
    game.moveNumberShift = played.moveNumberAtStart - (static_cast<int>(listedFrom) / 2 + 1);
    // Judged last, on the rebuilt moves and quiet count; an end already set stands.
    if (game.end == GameEnd::None) {
        JudgeDraw(game);
    }
    return true;
}

// ReadText reads a regular file (anything else is refused without waiting)
// of at most LargestPgnFile bytes; tooLarge tells a larger one.
bool ReadText(const std::string& path, std::string& text, bool& tooLarge) {
    tooLarge = false;
    std::FILE* file = corvane::OpenRegularFile(path.c_str());
    if (file == nullptr) {
        return false;
    }
    char block[65536];
    std::size_t got = 0;
    // Reading stops with the block that passes the limit, so at most one block beyond it is held.
    // A file of exactly the limit is accepted.
    while (!tooLarge && (got = std::fread(block, 1, sizeof block, file)) > 0) {
        text.append(block, got);
        tooLarge = text.size() > LargestPgnFile;
    }
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the file is closed.
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

} // namespace

std::string SystemUserName() {
    // The first variable that is set and not empty wins, in this order.
    for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "Player";
}

PgnGame PgnOfGame(const GameRecord& game, const std::string& playerName) {
    PgnGame pgn;
    pgn.result = GameResult(game);
    // The list from the last search that found no move on: PGN has no such move.
    std::size_t from = 0;
    // With moves e4, an entry without a move, then Nf6, from becomes 2. Such an entry at the very
    // end does not move from; the loop below just leaves it out.
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        if (!game.moves[i].moved && i + 1 < game.moves.size()) {
            from = i + 1;
        }
    }
    for (std::size_t i = from; i < game.moves.size(); ++i) {
        if (game.moves[i].moved) {
            pgn.moves.push_back(game.moves[i].facts.san);
        }
    }
    const std::string computer = ComputerName(game.level);
    pgn.tags = {{"Event", "Velorin game"},
                {"Site", "?"},
                {"Date", TodayInPgn()},
                {"Round", "-"},
                {"White", game.turn.playerWhite ? playerName : computer},
                {"Black", game.turn.playerWhite ? computer : playerName},
                {"Result", pgn.result}};
    // positions[i] is the board before moves[i], so from also picks the start position. The list
    // must not be empty, as its size less one is the upper bound.
    const std::size_t start = std::min(from, game.positions.size() - 1);
    const ChessPosition& first = game.positions[start];
    const int halfMove = game.firstListed + static_cast<int>(start);
    // The half-move is compared too: knights that went out and back restore the same board, but at
    // a later half-move, and that start needs a FEN.
    const bool standard = first.square == StartPosition().square && first.whiteToMove &&
                          first.whiteKingSide && first.whiteQueenSide && first.blackKingSide &&
                          first.blackQueenSide && halfMove == 0;
    if (!standard) {
        std::vector<ChessPosition> upToStart(game.positions.begin(),
                                             game.positions.begin() +
                                                 static_cast<std::ptrdiff_t>(start) + 1);
        // Only positions up to the start are counted, since the FEN describes the board before the
        // first listed move. Half-move 7 without a shift gives move 7 / 2 + 1 = 4, black to move.
        const int quiet = QuietHalfMoves(upToStart, game.quietBefore);
        pgn.tags.push_back({"SetUp", "1"});
        pgn.tags.push_back({"FEN", FenText(first, quiet, halfMove / 2 + 1 + game.moveNumberShift)});
    }
    return pgn;
}

std::string PgnFileText(const GameRecord& game, const std::string& playerName) {
    const PgnGame pgn = PgnOfGame(game, playerName);
    int moveNumber = 1;
    bool blackFirst = false;
    const std::string fen = TagValue(pgn, "FEN");
    // Number and side are read back from the tag just made, so the move list agrees with it. Only
    // the side field can match a lone b between spaces. Without a FEN the list begins at white's
    // move 1.
    if (!fen.empty()) {
        int quiet = 0;
        FenCounters(fen, quiet, moveNumber);
        blackFirst = fen.find(" b ") != std::string::npos;
    }
    return PgnText(pgn, moveNumber, blackFirst);
}

SaveOutcome SavePgnFile(const GameRecord& game, const TextTable& texts, const std::string& path,
                        const std::string& playerName) {
    SaveOutcome outcome;
    const std::string text = PgnFileText(game, playerName);
    // The engine's own safe save: a link is followed to the file it names, a
    // read-only or other than regular target is refused, the replaced file's
    // permission bits are kept, and the short temporary name beside the
    // target is renamed over it once whole, the folder flushed after.
    errno = 0;
    corvane::ReplaceTarget target;
    std::FILE* file = corvane::BeginReplace(path.c_str(), target);
    if (file != nullptr) {
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // FinishReplace is called after a short write too and is told of it, so the handle is not
        // closed here.
        if (corvane::FinishReplace(file, written, target)) {
            outcome.saved = true;
            return outcome;
        }
    }
    // Copied at once, before later calls can change errno; it was cleared before the save, so 0
    // means no system error was given.
    const int error = errno;
    outcome.reason = SaveFailure(texts, path, text.size(),
                                 error != 0 ? std::strerror(error) : "it could not be written");
    return outcome;
}

PgnLoadOutcome LoadPgnFile(const EngineApi& api, GameRecord& game, const TextTable& texts,
                           const std::string& path, int which) {
    PgnLoadOutcome outcome;
    outcome.reason = ReadProblem(texts, path);
    if (!outcome.reason.empty()) {
        return outcome;
    }
    std::string text;
    bool tooLarge = false;
    if (!ReadText(path, text, tooLarge)) {
        // Asked again because the file may have changed since the first check; the general text
        // serves when no cause is found.
        outcome.reason = ReadProblem(texts, path);
        if (outcome.reason.empty()) {
            outcome.reason = Say(texts, TextId::FileUnreadable, {path, "reading stopped"});
        }
        return outcome;
    }
    if (tooLarge) {
        outcome.reason = "'" + path + "' is larger than 64 MiB, too large for a PGN file";
        return outcome;
    }
    std::vector<PgnGame> games;
    std::string reason;
    if (!ReadPgn(text, games, reason)) {
        outcome.reason = "'" + path + "' is not a PGN file: " + reason;
        return outcome;
    }
    // Set before the choice is checked, so the caller learns the count even when which is out of
    // range.
    outcome.games = static_cast<int>(games.size());
    if (games.empty()) {
        outcome.reason = "'" + path + "' holds no game";
        return outcome;
    }
    if (which < 1 || which > outcome.games) {
        outcome.reason = "'" + path + "' holds " + std::to_string(outcome.games) +
                         (outcome.games == 1 ? " game" : " games") + ", no game " +
                         std::to_string(which);
        return outcome;
    }
    outcome.chosen = which;
    PlayedPgn played;
    if (!PlayPgn(games[static_cast<std::size_t>(which - 1)], played, reason)) {
        outcome.reason = "game " + std::to_string(which) + " of '" + path +
                         "' cannot be played: " + reason;
        return outcome;
    }
    if (!HandOverPlayed(api, game, played, reason)) {
        outcome.reason = reason;
        return outcome;
    }
    outcome.loaded = true;
    return outcome;
}

bool StartFromFen(const EngineApi& api, GameRecord& game, const std::string& fen,
                  std::string& reason) {
    PgnGame pgn;
    // No moves are given, so playing yields just the start position, checked the same way as a PGN
    // file's FEN.
    pgn.tags = {{"SetUp", "1"}, {"FEN", fen}};
    PlayedPgn played;
    if (!PlayPgn(pgn, played, reason)) {
        return false;
    }
    return HandOverPlayed(api, game, played, reason);
}

std::string CurrentFen(const EngineApi& api, const GameRecord& game) {
    // Engine move 3 with a shift of 10 is written as move 13.
    return FenText(CurrentPosition(api, game), QuietHalfMoves(game.positions, game.quietBefore),
                   MoveNumber(game.turn) + game.moveNumberShift);
}

} // namespace frontend
