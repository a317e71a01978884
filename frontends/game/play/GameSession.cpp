// GameSession: the window's game over the front-end core.
#include "play/GameSession.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "BoardMapping.h"
#include "ChessRules.h"
#include "GameFiles.h"
#include "Hint.h"
#include "MoveNotation.h"
#include "Pgn.h"
#include "PgnFiles.h"

namespace game {

namespace {

// Keeps the window's session in step with the front-end core. A call that changes the game goes
// through the core with session.Api and session.Record, after which Cells is read back from the
// engine and the last-move marks and the Unsaved flag are renewed as needed. Squares cross between
// real chess and the engine's board through ChessOf and EngineOf, which need the player's colour.
// The computer's move comes in two steps: RunComputerSearch works on a copy of the record, and
// ApplyComputerReply puts its result into the session. In Cells the player's pieces are negative
// and the computer's positive.
frontend::ChessSquare ChessOf(EngineSquare square, bool playerWhite) {
    return frontend::ToChessSquare(square, playerWhite);
}

EngineSquare EngineOf(frontend::ChessSquare square, bool playerWhite) {
    return frontend::ToEngineSquare(square, playerWhite);
}

// FollowRecord reads the board again after the record changed.
void FollowRecord(GameSession& session) { session.Cells = frontend::ReadEngineBoard(*session.Api); }

// ShowLastRecordedMove marks the last move the record lists, if any.
// MissingFromPosition: the pieces missing from each side's starting set in
// a position of real chess (none of a kind a promotion made more of).
CapturedLists MissingFromPosition(const frontend::ChessPosition& position) {
    // Compares the count of each kind with the starting set, kings left out. A piece missing from
    // one side is credited to the other: if Black has one knight and six pawns left, ByWhite
    // becomes "NPP".
    CapturedLists lists;
    for (const char kind : std::string_view("QRBNP")) {
        const int start = kind == 'Q' ? 1 : kind == 'P' ? 8 : 2;
        const char black = static_cast<char>(kind - 'A' + 'a');
        const auto white = static_cast<int>(std::count(position.square.begin(), position.square.end(), kind));
        const auto blacks = static_cast<int>(std::count(position.square.begin(), position.square.end(), black));
        // A side with two queens would give 1 - 2 = -1, which as an unsigned count would be huge,
        // hence the floor at 0.
        lists.ByWhite.append(static_cast<std::size_t>(std::max(0, start - blacks)), kind);
        lists.ByBlack.append(static_cast<std::size_t>(std::max(0, start - white)), kind);
    }
    return lists;
}

// Clears the mark first, so that an empty list, or a last entry that made no move, leaves nothing
// marked. It reads Record, so it must run after the core has changed it.
void ShowLastRecordedMove(GameSession& session) {
    session.HasLastMove = false;
    const auto& moves = session.Record.moves;
    if (!moves.empty() && moves.back().moved) {
        session.HasLastMove = true;
        session.LastFrom = EngineOf(moves.back().facts.move.from, PlayerWhite(session));
        session.LastTo = EngineOf(moves.back().facts.move.to, PlayerWhite(session));
    }
}

} // namespace

// Squares off the board answer BorderCell here and are not passed on to CellAt, so callers may ask
// about any column and row.
std::int32_t BoardCell(const frontend::EngineCells& cells, EngineSquare square) {
    if (square.column < 1 || square.column > 8 || square.row < 1 || square.row > 8) {
        return frontend::BorderCell;
    }
    return frontend::CellAt(cells, square);
}

// The core starts the game first, because the board read next must be the new one. TakenBeforeLoad
// has to be cleared as well, or CapturedPieces would go on adding the pieces missing from a game
// loaded earlier.
void StartNewGame(GameSession& session, bool playerWhite, int level) {
    frontend::NewGame(*session.Api, session.Record, playerWhite, level);
    session.Cells = frontend::ReadEngineBoard(*session.Api);
    session.HasLastMove = false;
    session.TakenBeforeLoad = {};
    session.BrokenAt = 0;
    session.Unsaved = false;
}

bool PlayerWhite(const GameSession& session) { return session.Record.turn.playerWhite; }

bool GameOver(const GameSession& session) { return session.Record.end != frontend::GameEnd::None; }

bool PlayerToMove(const GameSession& session) {
    return !GameOver(session) && !frontend::ComputerToMove(session.Record.turn);
}

// While the game runs exactly one of PlayerToMove and ComputerToMove is true; once it is over both
// are false.
bool ComputerToMove(const GameSession& session) {
    return !GameOver(session) && frontend::ComputerToMove(session.Record.turn);
}

// Asks the engine about each of the 64 targets in turn. The result stays all false when it is not
// the player's turn or when the square holds no piece of the player, whose cells are negative.
SquareMarks AllowedTargets(const GameSession& session, EngineSquare from) {
    SquareMarks allowed{};
    if (!PlayerToMove(session) || BoardCell(session.Cells, from) >= 0) {
        return allowed;
    }
    const std::int32_t origin = frontend::PlayerSquareNumber(from);
    for (int column = 1; column <= 8; ++column) {
        for (int row = 1; row <= 8; ++row) {
            const std::int32_t verdict = session.Api->ChessIsAllowed(origin, frontend::PlayerSquareNumber({column, row}));
            // Only these three answers mark a square; any other verdict leaves it unmarked.
            // Columns and rows run from 1, the array's indexes from 0.
            allowed[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)] =
                verdict == frontend::answer::AllowedCastling ||
                verdict == frontend::answer::AllowedEnPassant || verdict == frontend::answer::AllowedMove;
        }
    }
    return allowed;
}

// Hands the move to the core without testing it here, then translates the core's result into what
// the window needs. Reason stays empty when the move was played, and Unsaved is set only in that
// case.
PlayerMoveOutcome TryPlayerMove(GameSession& session, const frontend::TextTable& texts,
                                EngineSquare from, EngineSquare to) {
    PlayerMoveOutcome outcome;
    const frontend::ChessMove move{ChessOf(from, PlayerWhite(session)), ChessOf(to, PlayerWhite(session)), 0};
    const frontend::PlayerMoveOutcome played =
        frontend::PlayPlayerMove(*session.Api, session.Record, texts, move);
    // Done before the result is looked at, so that Cells matches the engine after a refusal as
    // well.
    FollowRecord(session);
    switch (played.result) {
    case frontend::PlayerMoveResult::Played:
        outcome.Played = true;
        // A full stop in captured stands for no piece taken.
        outcome.Capture = played.facts.captured != '.';
        outcome.Promotion = played.facts.promotion;
        outcome.Check = played.facts.check;
        session.Unsaved = true;
        ShowLastRecordedMove(session);
        break;
    case frontend::PlayerMoveResult::GameOver:
        // The core can answer GameOver while the record names no end; the general sentence serves
        // then.
        outcome.Reason = GameOver(session) ? frontend::Say(texts, frontend::EndText(session.Record.end))
                                           : frontend::Say(texts, frontend::TextId::GameIsOver);
        break;
    case frontend::PlayerMoveResult::Refused:
        // Refused is set only for the two refusals by rule. Other answers in this case still bring
        // their text but leave the flag false.
        outcome.Refused = played.answer == frontend::answer::Refused ||
                          played.answer == frontend::answer::RefusedInCheck;
        outcome.Reason = played.text;
        break;
    case frontend::PlayerMoveResult::UnknownAnswer:
        outcome.Reason = played.text;
        break;
    }
    return outcome;
}

// Asks for the engine's verdict instead of playing the move, and words it only for the two
// refusals by rule. An allowed move, like any other answer, gives an empty string.
std::string RefusalSentence(const GameSession& session, const frontend::TextTable& texts,
                            EngineSquare from, EngineSquare to) {
    const std::int32_t verdict =
        session.Api->ChessIsAllowed(frontend::PlayerSquareNumber(from), frontend::PlayerSquareNumber(to));
    if (verdict != frontend::answer::Refused && verdict != frontend::answer::RefusedInCheck) {
        return std::string();
    }
    const frontend::ChessMove move{ChessOf(from, PlayerWhite(session)), ChessOf(to, PlayerWhite(session)), 0};
    return frontend::RefusalText(texts, frontend::CurrentPosition(*session.Api, session.Record), move, verdict,
                                 PlayerWhite(session));
}

// The record comes by value, so the search changes its own copy and the session's record stays as
// it was until ApplyComputerReply. The engine behind api is shared, however, and After must be
// read once the move has been made.
ComputerReply RunComputerSearch(const frontend::EngineApi& api, frontend::GameRecord record) {
    ComputerReply reply;
    reply.Outcome = frontend::PlayComputerMove(api, record);
    reply.After = frontend::ReadEngineBoard(api);
    reply.Record = std::move(record);
    return reply;
}

// The record goes in first because PlayerWhite reads it when the squares are converted below.
// Record, Cells and Unsaved are set even if no move was made; the last-move mark then stays where
// it was.
ComputerMoveOutcome ApplyComputerReply(GameSession& session, const ComputerReply& reply) {
    ComputerMoveOutcome outcome;
    session.Record = reply.Record;
    session.Cells = reply.After;
    session.Unsaved = true;
    if (reply.Outcome.moved) {
        const frontend::MoveFacts& facts = reply.Outcome.facts;
        outcome.Moved = true;
        outcome.From = EngineOf(facts.move.from, PlayerWhite(session));
        outcome.To = EngineOf(facts.move.to, PlayerWhite(session));
        outcome.Coordinates = frontend::CoordinateText(facts.move);
        outcome.San = facts.san;
        outcome.Capture = facts.captured != '.';
        outcome.Check = facts.check;
        session.HasLastMove = true;
        session.LastFrom = outcome.From;
        session.LastTo = outcome.To;
    }
    return outcome;
}

// The board and the mark are refreshed whatever the result, and the mark falls back to the last
// move still listed, or to none.
frontend::TextId TakeBack(GameSession& session) {
    const frontend::TakeBackResult result = frontend::TakeBack(*session.Api, session.Record);
    FollowRecord(session);
    ShowLastRecordedMove(session);
    // Taking a move back is itself a change worth saving. With nothing to take back the flag keeps
    // its value, so earlier unsaved moves are not forgotten.
    session.Unsaved = session.Unsaved || result != frontend::TakeBackResult::Nothing;
    switch (result) {
    case frontend::TakeBackResult::TakenBack:
        return frontend::TextId::TakenBack;
    case frontend::TakeBackResult::TakenNoAnswer:
        return frontend::TextId::TakenBackNoAnswer;
    case frontend::TakeBackResult::Nothing:
        break;
    }
    return frontend::TextId::NothingToTakeBack;
}

// The session is const, so a successful save leaves Unsaved as it was; reason is filled from the
// outcome either way.
bool SaveGame(const GameSession& session, const frontend::TextTable& texts, const std::string& path,
              std::string& reason) {
    const frontend::SaveOutcome saved = frontend::SaveGameFile(*session.Api, texts, path, session.Record.turn.halfMoves);
    reason = saved.reason;
    return saved.saved;
}

// The reason is written on success too, since a load may have something to tell. On failure the
// function returns before Cells, the marks and the flags are renewed.
bool LoadGame(GameSession& session, const frontend::TextTable& texts, const std::string& path,
              std::string& reason) {
    const frontend::LoadOutcome loaded = frontend::LoadGameFile(*session.Api, session.Record, texts, path);
    reason = loaded.reason;
    if (!loaded.loaded) {
        return false;
    }
    // The note on the level replaces whatever the load itself said; it names the level in the file
    // and the one now in use.
    if (loaded.levelChanged) {
        reason = frontend::Say(texts, frontend::TextId::LevelOutOfRange,
                               {std::to_string(loaded.fileLevel), std::to_string(session.Record.level)});
    }
    FollowRecord(session);
    ShowLastRecordedMove(session);
    // The moves rebuilt from the file's positions tell what was taken; only
    // a list that begins later than the start leaves pieces unaccounted for.
    session.BrokenAt = loaded.brokenAt;
    // Counts what was missing where the record begins, and CapturedPieces adds the later captures,
    // so no piece is counted twice. Without positions the current board is counted instead, which
    // is why Cells must already be read again.
    session.TakenBeforeLoad = session.Record.positions.empty()
                                  ? MissingPieces(session.Cells, PlayerWhite(session))
                                  : MissingFromPosition(session.Record.positions.front());
    session.Unsaved = false;
    return true;
}

// Works from the record alone and does not ask the engine; the name of the system's user goes
// along to the core.
bool SavePgn(const GameSession& session, const frontend::TextTable& texts, const std::string& path,
             std::string& reason) {
    const frontend::SaveOutcome saved = frontend::SavePgnFile(session.Record, texts, path, frontend::SystemUserName());
    reason = saved.reason;
    return saved.saved;
}

namespace {

// FollowNewStart makes the session show a game the core has just begun or loaded.
void FollowNewStart(GameSession& session) {
    // Must come first: without recorded positions, MissingPieces below counts the cells read here.
    FollowRecord(session);
    ShowLastRecordedMove(session);
    session.BrokenAt = 0;
    session.TakenBeforeLoad = session.Record.positions.empty()
                                  ? MissingPieces(session.Cells, PlayerWhite(session))
                                  : MissingFromPosition(session.Record.positions.front());
    session.Unsaved = false;
}

} // namespace

// The session's view is renewed only after a successful load; reason is set in both cases.
bool LoadPgn(GameSession& session, const frontend::TextTable& texts, const std::string& path, int which,
             std::string& reason) {
    const frontend::PgnLoadOutcome loaded = frontend::LoadPgnFile(*session.Api, session.Record, texts, path, which);
    reason = loaded.reason;
    if (!loaded.loaded) {
        return false;
    }
    FollowNewStart(session);
    return true;
}

bool StartFromFen(GameSession& session, const std::string& fen, std::string& reason) {
    if (!frontend::StartFromFen(*session.Api, session.Record, fen, reason)) {
        return false;
    }
    FollowNewStart(session);
    return true;
}

// HintMove works on the session's own engine and record, so the board is read again even if no
// hint was found. The last-move mark and Unsaved are left alone, because a hint is not a move of
// the game.
HintResult FindHint(GameSession& session) {
    HintResult hint;
    const frontend::HintOutcome found = frontend::HintMove(*session.Api, session.Record);
    FollowRecord(session); // the board as the real game was brought back
    hint.Found = found.found;
    hint.Reason = found.reason;
    if (found.found) {
        hint.From = EngineOf(found.move.from, PlayerWhite(session));
        hint.To = EngineOf(found.move.to, PlayerWhite(session));
        hint.San = found.san;
        hint.Coordinates = frontend::CoordinateText(found.move);
    }
    return hint;
}

// Only reports the move that would be redone; the record stays unchanged, and from and to are not
// written when there is none.
bool NextRedo(const GameSession& session, EngineSquare& from, EngineSquare& to) {
    frontend::ChessMove move;
    if (!frontend::NextRedo(session.Record, move)) {
        return false;
    }
    from = EngineOf(move.from, PlayerWhite(session));
    to = EngineOf(move.to, PlayerWhite(session));
    return true;
}

// Tests a position by playing a PGN game that has no moves, only the tags that set up a start
// position. The result is thrown away and no session takes part, so the current game is not
// disturbed.
bool FenPlayable(const std::string& fen, std::string& reason) {
    frontend::PgnGame pgn;
    pgn.tags = {{"SetUp", "1"}, {"FEN", fen}};
    frontend::PlayedPgn played;
    return frontend::PlayPgn(pgn, played, reason);
}

std::string CurrentFen(const GameSession& session) { return frontend::CurrentFen(*session.Api, session.Record); }

bool PgnGameNames(const std::string& text, std::vector<std::string>& names) {
    std::vector<frontend::PgnGame> games;
    std::string reason;
    // Cleared before the text is read, so that a failure leaves an empty list and not the names of
    // an earlier file.
    names.clear();
    if (!frontend::ReadPgn(text, games, reason)) {
        return false;
    }
    for (const frontend::PgnGame& pgn : games) {
        const auto tag = [&](const char* name) {
            const std::string value = frontend::TagValue(pgn, name);
            return value.empty() ? std::string("?") : value;
        };
        // The number is taken before the entry is added, so it starts at 1. A game without name
        // tags that White won reads "1. ? - ?, 1-0".
        names.push_back(std::to_string(names.size() + 1) + ". " + tag("White") + " - " + tag("Black") + ", " +
                        pgn.result);
    }
    return true;
}

bool IsPgnName(const std::wstring& path) {
    // Without this test size() - 4 would wrap round for a shorter path, and substr would throw.
    if (path.size() < 4) {
        return false;
    }
    std::wstring end = path.substr(path.size() - 4);
    // Lowers only the letters A to Z, independent of the locale, so "Game.PGN" is accepted.
    for (wchar_t& c : end) {
        c = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    }
    return end == L".pgn";
}

std::vector<std::string> MoveListLines(const GameSession& session, const frontend::TextTable& texts) {
    return frontend::NumberedMovesInLetters(session.Record, texts);
}

// Unsaved alone is not enough: taking back the only move sets it too, yet leaves an empty list
// with nothing to save.
bool AskToSave(const GameSession& session) {
    return session.Unsaved && !GameOver(session) && !session.Record.moves.empty();
}

namespace {

constexpr char CapturedOrder[] = "QRBNP";

// InOrder sorts piece letters into "QRBNP" order.
std::string InOrder(const std::string& letters) {
    // Counts each kind and writes it that many times, so "PNP" becomes "NPP"; a letter outside the
    // five kinds would be dropped.
    std::string sorted;
    for (const char kind : std::string_view(CapturedOrder)) {
        sorted.append(static_cast<std::size_t>(std::count(letters.begin(), letters.end(), kind)), kind);
    }
    return sorted;
}

char Upper(char piece) { return piece >= 'a' && piece <= 'z' ? static_cast<char>(piece - 'a' + 'A') : piece; }

} // namespace

// Builds the position from the session's cells, not from the engine, and tests White's king before
// Black's. The square is written only when the function returns true.
bool CheckedKing(const GameSession& session, EngineSquare& king) {
    const frontend::ChessPosition position = frontend::PositionOfCells(
        session.Cells, PlayerWhite(session), frontend::WhiteToMove(session.Record.turn));
    for (const bool white : {true, false}) {
        frontend::ChessSquare square;
        if (frontend::IsInCheck(position, white) && frontend::FindKing(position, white, square)) {
            king = EngineOf(square, PlayerWhite(session));
            return true;
        }
    }
    return false;
}

// The counterpart of MissingFromPosition for the engine's cells, where the sign tells player from
// computer. It is used when the record holds no positions.
CapturedLists MissingPieces(const frontend::EngineCells& cells, bool playerWhite) {
    struct Kind {
        char Letter;
        std::int32_t Code;
        int Count;
    };
    const Kind kinds[] = {{'Q', frontend::Queen, 1}, {'R', frontend::Rook, 2}, {'B', frontend::Bishop, 2},
                          {'N', frontend::Knight, 2}, {'P', frontend::Pawn, 8}};
    std::string playerLost;
    std::string computerLost;
    for (const Kind& kind : kinds) {
        int player = 0;
        int computer = 0;
        for (const std::int32_t code : cells.cell) {
            player += code == -kind.Code ? 1 : 0;
            computer += code == kind.Code ? 1 : 0;
        }
        playerLost.append(static_cast<std::size_t>(std::max(0, kind.Count - player)), kind.Letter);
        computerLost.append(static_cast<std::size_t>(std::max(0, kind.Count - computer)), kind.Letter);
    }
    CapturedLists lists;
    // What one side lost the other side took: if the player is White and the computer has one rook
    // left, ByWhite gets "R".
    lists.ByWhite = playerWhite ? computerLost : playerLost;
    lists.ByBlack = playerWhite ? playerLost : computerLost;
    return lists;
}

// Starts from the pieces already missing where the record begins and adds the captures of the
// recorded moves. Entries that made no move are passed over.
CapturedLists CapturedPieces(const GameSession& session) {
    CapturedLists lists = session.TakenBeforeLoad;
    for (const frontend::HalfMoveRecord& move : session.Record.moves) {
        const char taken = move.facts.captured;
        if (!move.moved || taken == '.') {
            continue;
        }
        // A white piece taken was taken by black.
        (frontend::IsWhitePiece(taken) ? lists.ByBlack : lists.ByWhite) += Upper(taken);
    }
    // Sorted last, because later captures are appended in the order they happened: "P" from before
    // the load and then a queen give "PQ", shown as "QP".
    lists.ByWhite = InOrder(lists.ByWhite);
    lists.ByBlack = InOrder(lists.ByBlack);
    return lists;
}

// Accepts coordinates with blanks, hyphens and capitals, so "G1-F3" is read as g1f3. On failure
// from and to may already have been written, so use them only when the result is true.
bool ParseTypedMove(const std::string& text, bool playerWhite, EngineSquare& from, EngineSquare& to) {
    std::string squares;
    for (const char c : text) {
        if (c == ' ' || c == '-') {
            continue;
        }
        squares += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // A promotion may name its queen; no other move takes a fifth letter.
    const bool namesQueen = squares.size() == 5 && squares[4] == 'q';
    if (namesQueen) {
        squares.pop_back();
    }
    frontend::ChessMove move;
    // Exactly four characters must remain once the queen's letter is gone, so "e7e8n" is turned
    // down here.
    if (squares.size() != 4 || !frontend::ParseCoordinateMove(squares, move)) {
        return false;
    }
    from = EngineOf(move.from, playerWhite);
    to = EngineOf(move.to, playerWhite);
    // Row 1 is the player's home row, so row 8 is the promotion row for either colour. "e2e4q"
    // therefore fails, but whether a pawn stands on the square is not tested here.
    return !namesQueen || to.row == 8;
}

} // namespace game
