// EngineGame: checked games and the engine kept in step with them.
#include "EngineGame.h"

#include "BoardMapping.h"
#include "ChessRules.h"
#include "CorvaneInner.h"
#include "EngineBoard.h"
#include "MoveNotation.h"
#include "PositionCheck.h"
#include "PositionFile.h"
#include "TempFiles.h"

namespace uci {

namespace {

using frontend::ChessMove;
using frontend::ChessPosition;
using frontend::ChessSquare;

// At most 499 positions are handed over: the engine's history (half-moves up
// to 500) keeps room for the moves that follow.
constexpr std::size_t MostEntries = 499;

// Castling rights and the en passant file count as well as the pieces, so two identical boards
// with different rights are different positions here.
bool SamePosition(const ChessPosition& a, const ChessPosition& b) {
    return a.square == b.square && a.whiteToMove == b.whiteToMove &&
           a.whiteKingSide == b.whiteKingSide && a.whiteQueenSide == b.whiteQueenSide &&
           a.blackKingSide == b.blackKingSide && a.blackQueenSide == b.blackQueenSide &&
           a.enPassantFile == b.enPassantFile;
}

bool SameCells(const frontend::EngineCells& a, const frontend::EngineCells& b) {
    return a.cell == b.cell;
}

// EngineNumber: the player-move number of a real square; the engine's
// opponent is its "player".
std::int32_t EngineNumber(ChessSquare square, bool engineWhite) {
    return frontend::PlayerSquareNumber(frontend::ToEngineSquare(square, !engineWhite));
}

// Continue plays the game's last move, the opponent's, on the engine's game
// when that game is the one before it; false when it is not, or when the
// engine's board does not come out as the game's.
bool Continue(EngineLink& link, const ChessGame& game, bool engineWhite, int level) {
    const std::vector<ChessPosition>& positions = game.positions;
    // link.held ends with the engine's last reply, so the game must be exactly one position
    // longer, the opponent's new move. If the engine was handed 1 position and replied, held has 2
    // and the game must have 3. A change of side or level also rules out continuing.
    if (!link.holds || link.engineWhite != engineWhite || link.level != level ||
        positions.size() > MostEntries || positions.size() != link.held.size() + 1) {
        return false;
    }
    // The length alone proves little: after take-backs and other moves a game can have the
    // expected length with a different past, so the whole history is compared.
    for (std::size_t i = 0; i < link.held.size(); ++i) {
        if (!SamePosition(positions[i], link.held[i])) {
            return false;
        }
    }
    // Guards moves.back() below. A game made with a previous position has two positions before any
    // move is played.
    if (MovesPlayed(game) == 0) {
        return false;
    }
    const ChessMove& move = game.moves.back();
    if (move.promotion != 0 && move.promotion != 'q') {
        return false; // the engine's player promotes to a queen only
    }
    const frontend::EngineApi& api = *link.api;
    // From here on the engine's own game may have changed. A false return after this point leaves
    // it out of step with link.held, so the caller has to hand the game over afresh, as BestMove
    // does.
    if (api.ChessUserMove(EngineNumber(move.from, engineWhite),
                          EngineNumber(move.to, engineWhite)) != frontend::answer::Played) {
        return false;
    }
    // An accepted move is not enough; the board it led to must match the game's cell for cell
    // before the position is added to held.
    if (!SameCells(frontend::ReadEngineBoard(api),
                   frontend::CellsOfPosition(positions.back(), !engineWhite))) {
        return false;
    }
    link.held.push_back(positions.back());
    ++link.continued;
    return true;
}

// HandOverAs makes the engine's game the positions through a saved game.
bool HandOverAs(EngineLink& link, const ChessGame& game, bool engineWhite, int level,
                std::string& reason) {
    link.holds = false;
    std::vector<ChessPosition> kept = game.positions;
    if (kept.size() > MostEntries) {
        kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(MostEntries));
    }
    // A folder where the engine cannot read the file back is given up for the next one.
    const frontend::EngineApi& api = *link.api;
    // The load continues the game in the state and castling rights of its last
    // position. A single position is a game of half-move 0, which the engine
    // answers with 0 as it answers a refused file; after the new game a
    // refused file leaves the initial position, with the colour and level the
    // file holds, which is just what loading it would have given when the
    // position is the initial one, and a board that differs otherwise.
    const std::int32_t last = static_cast<std::int32_t>(kept.size()) - 1;
    if (!frontend::WithPrivateFile(
            "position.sav", frontend::SavedGameText(kept, !engineWhite, level),
            [&api, &kept, last, engineWhite, level](const std::string& path) {
                api.ChessNewGame(engineWhite ? frontend::answer::ColourBlack
                                             : frontend::answer::ColourWhite,
                                 level, "");
                return api.ChessLoad(path.c_str()) == last &&
                       SameCells(frontend::ReadEngineBoard(api),
                                 frontend::CellsOfPosition(kept.back(), !engineWhite));
            },
            "the engine did not load the position it was handed", reason)) {
        return false;
    }
    link.held = std::move(kept);
    link.holds = true;
    link.engineWhite = engineWhite;
    link.level = level;
    ++link.handedOver;
    return true;
}

// Expects the lower-case kind of a piece. A king or an empty square counts 0, so a quiet move
// still ranks above the starting value of -1 in MoveOfChoice.
int CaptureValue(char piece) {
    switch (piece) {
    case 'q':
        return 9;
    case 'r':
        return 5;
    case 'b':
    case 'n':
        return 3;
    case 'p':
        return 1;
    default:
        return 0;
    }
}

// NoMoveNote: why the adapter and not the engine chose the move.
std::string NoMoveNote(const ChessPosition& position, const ChessMove& chosen) {
    // Stays true for an empty list as well, so this is meant for positions with at least one legal
    // move. BestMove calls it only after MoveOfChoice has found one.
    bool onlyEnPassant = true;
    for (const ChessMove& move : frontend::LegalMoves(position)) {
        onlyEnPassant = onlyEnPassant && frontend::IsEnPassant(position, move);
    }
    const std::string played = "; the adapter plays " + frontend::CoordinateText(chosen);
    if (onlyEnPassant) {
        return "the engine has no move it may make: its only legal move is an en passant capture, "
               "which it does not make" +
               played;
    }
    return "the engine's rules refuse every move it has" + played;
}

// EngineLineMove: a move of the side the engine plays as the engine's inner
// interface writes it, on the engine's board (castling as the king's move).
corvane::LineMove EngineLineMove(const ChessMove& move, bool engineWhite) {
    const frontend::EngineSquare from = frontend::ToEngineSquare(move.from, !engineWhite);
    const frontend::EngineSquare to = frontend::ToEngineSquare(move.to, !engineWhite);
    return {from.column, from.row, to.column, to.row};
}

// ChessMoveOfLine: a move of the search's line in real coordinates, played
// in position (a pawn reaching the last rank becomes a queen, as the engine's
// pawns do).
ChessMove ChessMoveOfLine(const ChessPosition& position, const corvane::LineMove& step,
                          bool engineWhite) {
    ChessMove move;
    move.from = frontend::ToChessSquare({step.FromColumn, step.FromRow}, !engineWhite);
    move.to = frontend::ToChessSquare({step.ToColumn, step.ToRow}, !engineWhite);
    if (frontend::OnBoard(move.from) &&
        frontend::PieceKind(frontend::PieceAt(position, move.from)) == 'p' &&
        (move.to.rank == 1 || move.to.rank == 8)) {
        move.promotion = 'q';
    }
    return move;
}

// ReadReport fills the search's part of result from the engine's report: the
// line as far as each move is legal in turn and begins with the move played.
void ReadReport(SearchResult& result, const ChessPosition& position, bool engineWhite) {
    const corvane::SearchReport report = corvane::LastSearchReport();
    result.searched = report.Plies > 0;
    result.plies = report.Plies;
    result.centipawns = report.Centipawns;
    result.positions = report.Positions;
    ChessPosition walked = position;
    for (int i = 0; i < report.LineLength && i < corvane::LineCapacity; ++i) {
        const ChessMove move = ChessMoveOfLine(walked, report.Line[i], engineWhite);
        if (!frontend::IsLegalMove(walked, move) ||
            (i == 0 && !frontend::SameMove(move, result.move))) {
            break;
        }
        result.line.push_back(move);
        frontend::ApplyMove(walked, move);
    }
    if (result.line.empty()) {
        result.line.push_back(result.move);
    }
}

// FirstListed: the adapter's move when the engine may play none of rootMoves.
void FirstListed(SearchResult& result, const std::vector<ChessMove>& rootMoves,
                 const std::string& why) {
    result.found = true;
    result.move = rootMoves.front();
    result.note = why + "; the adapter plays the first move of searchmoves, " +
                  frontend::CoordinateText(result.move);
}

} // namespace

ChessGame NewGame(const ChessPosition& position, const ChessPosition& previous) {
    ChessGame game;
    // Passing the same board twice means that there is no earlier position, as StartingGame does.
    // Otherwise previous goes in front as history and start becomes 1, so that it is not counted
    // as a move.
    if (previous.square != position.square) {
        game.positions.push_back(previous);
    }
    game.positions.push_back(position);
    game.start = game.positions.size() - 1;
    return game;
}

ChessGame StartingGame() {
    return NewGame(frontend::StartPosition(), frontend::StartPosition());
}

// Relies on positions never being empty, which NewGame ensures and TakeBack preserves. The
// reference points into the vector and may dangle once a move is added.
const ChessPosition& Current(const ChessGame& game) {
    return game.positions.back();
}

std::size_t MovesPlayed(const ChessGame& game) {
    // With a previous position, start is 1: two positions give 2 - 1 - 1 = 0 moves, and three give
    // 1.
    return game.positions.size() - 1 - game.start;
}

std::string PositionFault(ChessPosition& position) {
    return frontend::PositionProblem(position);
}

bool PlayChecked(ChessGame& game, const ChessMove& move, std::string& reason) {
    const ChessPosition& position = Current(game);
    // An origin off the board is treated as an empty square, so PieceAt is never asked for it and
    // the move fails the ownership test below.
    const char piece = frontend::OnBoard(move.from) ? frontend::PieceAt(position, move.from) : '.';
    const bool own =
        position.whiteToMove ? frontend::IsWhitePiece(piece) : frontend::IsBlackPiece(piece);
    if (!own) {
        reason = std::string("no ") + (position.whiteToMove ? "white" : "black") + " piece on " +
                 frontend::SquareName(move.from);
        return false;
    }
    if (!frontend::IsLegalMove(position, move)) {
        reason = frontend::IsInCheck(position, position.whiteToMove)
                     ? "not a legal move: the king is in check"
                     : "not a legal move";
        return false;
    }
    ChessMove played = move;
    // A pawn move to the last rank without a letter is recorded as a queen promotion, so e7e8
    // enters the list as e7e8q. This changes a copy; the legality test above saw the move as
    // given.
    if (frontend::PieceKind(piece) == 'p' && (move.to.rank == 1 || move.to.rank == 8) &&
        played.promotion == 0) {
        played.promotion = 'q';
    }
    // Adds to game.positions, which may invalidate the position reference above, so nothing may
    // read it after this call.
    PlayLegal(game, played);
    return true;
}

void PlayLegal(ChessGame& game, const ChessMove& move) {
    // Has to be a copy: the old position stays in the history, and push_back may move the vector's
    // storage. Legality is the caller's duty. Position and move are added together, which keeps
    // the number of moves equal to MovesPlayed.
    ChessPosition next = Current(game);
    frontend::ApplyMove(next, move);
    game.positions.push_back(next);
    game.moves.push_back(move);
}

void KeepRecentPositions(ChessGame& game) {
    if (game.positions.size() <= 2 * MostEntries) {
        return;
    }
    // Positions before the start have no moves of their own.
    const std::size_t dropped = game.positions.size() - MostEntries;
    const std::size_t droppedMoves = dropped > game.start ? dropped - game.start : 0;
    game.positions.erase(game.positions.begin(),
                         game.positions.begin() + static_cast<std::ptrdiff_t>(dropped));
    game.moves.erase(game.moves.begin(),
                     game.moves.begin() + static_cast<std::ptrdiff_t>(droppedMoves));
    game.start = game.start > dropped ? game.start - dropped : 0;
}

bool TakeBack(ChessGame& game) {
    // Stops at the start position, so neither it nor an earlier one is ever removed. The engine is
    // not told; Continue later finds that the histories differ, and the game is handed over again.
    if (MovesPlayed(game) == 0) {
        return false;
    }
    game.positions.pop_back();
    game.moves.pop_back();
    return true;
}

bool MoveOfChoice(const ChessPosition& position, ChessMove& move) {
    const std::vector<ChessMove> legal = frontend::LegalMoves(position);
    const ChessMove* best = nullptr;
    int bestValue = -1;
    for (const ChessMove& candidate : legal) {
        // Promotions to pieces other than a queen are passed over, in line with the engine's own
        // rule.
        if (candidate.promotion != 0 && candidate.promotion != 'q') {
            continue;
        }
        // En passant gets 100 to outrank every capture, even a queen at 9, because it is the move
        // the engine itself does not make. On equal values the first move in the list wins, since
        // the comparison is strict.
        const int value =
            frontend::IsEnPassant(position, candidate)
                ? 100
                : CaptureValue(frontend::PieceKind(frontend::CapturedPiece(position, candidate)));
        if (value > bestValue) {
            best = &candidate;
            bestValue = value;
        }
    }
    if (best == nullptr && !legal.empty()) {
        best = &legal.front();
    }
    if (best == nullptr) {
        return false;
    }
    // best points into the local list, so the move is copied out before the function returns.
    move = *best;
    return true;
}

// Gives the engine the side to move at the level already in the link, without starting a search.
bool HandOver(EngineLink& link, const ChessGame& game, std::string& reason) {
    return HandOverAs(link, game, Current(game).whiteToMove, link.level, reason);
}

int SearchPlies(int level) {
    // Levels below 0 count as 0 and levels above 2 as 2, giving 2, 4 or 6 plies.
    return level <= 0 ? 2 : level == 1 ? 4 : 6;
}

int LevelForDepth(long plies) {
    return plies < 4 ? 0 : plies < 6 ? 1 : 2;
}

SearchResult BestMove(EngineLink& link, const ChessGame& game, int level, std::string& error,
                      const std::vector<ChessMove>& rootMoves) {
    SearchResult result;
    const ChessPosition& position = Current(game);
    const bool engineWhite = position.whiteToMove;
    const bool restricted = !rootMoves.empty();
    std::vector<corvane::LineMove> listed;
    for (const ChessMove& move : rootMoves) {
        if (move.promotion == 0 || move.promotion == 'q') {
            listed.push_back(EngineLineMove(move, engineWhite));
        }
    }
    if (restricted && listed.empty()) {
        FirstListed(result, rootMoves,
                    "the engine promotes to a queen only, and searchmoves lists no such move");
        return result;
    }
    std::string reason;
    if (!Continue(link, game, engineWhite, level) &&
        !HandOverAs(link, game, engineWhite, level, reason)) {
        error = reason;
        if (restricted) {
            FirstListed(result, rootMoves, reason + "; the engine could not take the position");
            return result;
        }
        result.found = MoveOfChoice(position, result.move);
        result.note = reason + "; the engine could not take the position, the adapter plays " +
                      frontend::CoordinateText(result.move);
        return result;
    }
    const frontend::EngineApi& api = *link.api;
    if (restricted) {
        corvane::RestrictRootMoves(listed.data(), static_cast<std::int32_t>(listed.size()));
    }
    api.ChessCompSearch();
    if (api.ChessGetGamestate() == frontend::answer::StateComputerHasNoMove) {
        link.holds = false; // nothing was recorded, and the search may have changed its level
        if (restricted) {
            FirstListed(result, rootMoves, "the engine's rules refuse every move of searchmoves");
            return result;
        }
        result.found = MoveOfChoice(position, result.move);
        if (result.found) {
            result.note = NoMoveNote(position, result.move);
        }
        return result; // without a move: mate or stalemate
    }
    const ChessPosition after =
        frontend::PositionOfCells(frontend::ReadEngineBoard(api), !engineWhite, !engineWhite);
    if (!frontend::FindMoveBetween(position, after, result.move)) {
        link.holds = false;
        if (restricted) {
            FirstListed(result, rootMoves, "the engine's move is not a legal move");
            return result;
        }
        result.found = MoveOfChoice(position, result.move);
        result.note = "the engine's move is not a legal move; the adapter plays " +
                      frontend::CoordinateText(result.move);
        return result;
    }
    result.found = true;
    ReadReport(result, position, engineWhite);
    ChessPosition next = position;
    frontend::ApplyMove(next, result.move);
    link.held.push_back(next);
    return result;
}

} // namespace uci
