// GameSession: the game's bookkeeping over the engine's exports.
#include "play/GameSession.h"

#include <cstdlib>

#include "play/GameNotes.h"

namespace game {

namespace {

constexpr std::int32_t PlayerKingCode = -10000;
constexpr std::int32_t ComputerKingCode = 15000;
constexpr int HistoryLimit = 500;

bool PlayerPiece(std::int32_t code) { return code < 0; }

// FinishIfOver ends the game when the engine's state says so.
void FinishIfOver(GameSession& session, std::int32_t state) {
    if (state == frontend::answer::StatePlayerHasNoMove ||
        state == frontend::answer::StateComputerHasNoMove) {
        session.Over = true;
        session.EndText = EndOfGameText(session, state);
    }
}

} // namespace

std::int32_t CellAt(const BoardCells& cells, EngineSquare square) {
    if (square.Column < 1 || square.Column > 8 || square.Row < 1 || square.Row > 8) {
        return 2;
    }
    return cells[static_cast<std::size_t>(square.Column - 1)][static_cast<std::size_t>(square.Row - 1)];
}

BoardCells ReadCells(const frontend::EngineApi& api) {
    BoardCells cells{};
    for (int column = 0; column < 8; ++column) {
        for (int row = 0; row < 8; ++row) {
            cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] =
                api.ChessGetBoard(column, row);
        }
    }
    return cells;
}

void StartNewGame(GameSession& session, bool playerWhite, int level) {
    const frontend::EngineApi& api = *session.Api;
    api.ChessNewGame(playerWhite ? frontend::answer::ColourWhite : frontend::answer::ColourBlack,
                     level, "");
    session.PlayerWhite = playerWhite;
    session.Level = level;
    session.Cells = ReadCells(api);
    session.HalfMoves = 0;
    session.LoadedHalfMoves = 0;
    session.Moves.clear();
    session.HasLastMove = false;
    session.Over = false;
    session.EndText.clear();
}

bool PlayerToMove(const GameSession& session) {
    return !session.Over && ((session.HalfMoves % 2 == 0) == session.PlayerWhite);
}

bool ComputerToMove(const GameSession& session) {
    return !session.Over && !PlayerToMove(session);
}

std::array<std::array<bool, 8>, 8> AllowedTargets(const GameSession& session, EngineSquare from) {
    std::array<std::array<bool, 8>, 8> allowed{};
    if (!PlayerToMove(session) || !PlayerPiece(CellAt(session.Cells, from))) {
        return allowed;
    }
    const std::int32_t origin = PlayerMoveNumber(from);
    for (int column = 1; column <= 8; ++column) {
        for (int row = 1; row <= 8; ++row) {
            const std::int32_t verdict =
                session.Api->ChessIsAllowed(origin, PlayerMoveNumber({column, row}));
            allowed[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)] =
                verdict == frontend::answer::AllowedCastling ||
                verdict == frontend::answer::AllowedEnPassant ||
                verdict == frontend::answer::AllowedMove;
        }
    }
    return allowed;
}

PlayerMoveOutcome TryPlayerMove(GameSession& session, EngineSquare from, EngineSquare to) {
    PlayerMoveOutcome outcome;
    const frontend::EngineApi& api = *session.Api;
    if (session.Over) {
        outcome.Reason = RefusalText(session, from, to, frontend::answer::OverPlayerStuck);
        return outcome;
    }
    const std::int32_t verdict = api.ChessIsAllowed(PlayerMoveNumber(from), PlayerMoveNumber(to));
    const bool allowed = verdict == frontend::answer::AllowedCastling ||
                         verdict == frontend::answer::AllowedEnPassant ||
                         verdict == frontend::answer::AllowedMove;
    if (!allowed || session.HalfMoves >= HistoryLimit) {
        outcome.Reason = RefusalText(session, from, to, allowed ? frontend::answer::Refused : verdict);
        return outcome;
    }
    const BoardCells before = session.Cells;
    if (api.ChessUserMove(PlayerMoveNumber(from), PlayerMoveNumber(to)) !=
        frontend::answer::Played) {
        outcome.Reason = RefusalText(session, from, to, frontend::answer::Refused);
        return outcome;
    }
    session.Cells = ReadCells(api);
    ++session.HalfMoves;
    outcome.Played = true;
    outcome.Capture = CellAt(before, to) > 0 || verdict == frontend::answer::AllowedEnPassant;
    outcome.Promotion = CellAt(before, from) == -10 && to.Row == 8;
    MoveEntry entry;
    entry.ByPlayer = true;
    entry.From = from;
    entry.To = to;
    entry.Coordinates = SquareName(from, session.PlayerWhite) + SquareName(to, session.PlayerWhite);
    entry.San = MoveSan(session, before, session.Cells, from, to, true);
    session.Moves.push_back(entry);
    session.HasLastMove = true;
    session.LastFrom = from;
    session.LastTo = to;
    return outcome;
}

ComputerReply RunComputerSearch(const frontend::EngineApi& api) {
    ComputerReply reply;
    api.ChessCompSearch();
    reply.From = api.ChessCompFrom();
    reply.To = api.ChessCompTo();
    reply.State = api.ChessGetGamestate();
    reply.After = ReadCells(api);
    return reply;
}

ComputerMoveOutcome ApplyComputerReply(GameSession& session, const ComputerReply& reply) {
    ComputerMoveOutcome outcome;
    const BoardCells before = session.Cells;
    session.Cells = reply.After;
    // The engine records even a turn without a move, unless its history is full.
    const bool recorded = session.HalfMoves < HistoryLimit;
    if (recorded) {
        ++session.HalfMoves;
    }
    EngineSquare from;
    EngineSquare to;
    if (reply.State != frontend::answer::StateComputerHasNoMove &&
        FromComputerNumber(reply.From, from) && FromComputerNumber(reply.To, to)) {
        outcome.Moved = true;
        outcome.From = from;
        outcome.To = to;
        outcome.Capture = PlayerPiece(CellAt(before, to)) ||
                          (CellAt(before, to) == 0 && CellAt(before, from) == 10 &&
                           from.Column != to.Column);
        MoveEntry entry;
        entry.From = from;
        entry.To = to;
        entry.Coordinates =
            SquareName(from, session.PlayerWhite) + SquareName(to, session.PlayerWhite);
        entry.San = MoveSan(session, before, session.Cells, from, to, false);
        session.Moves.push_back(entry);
        session.HasLastMove = true;
        session.LastFrom = from;
        session.LastTo = to;
        outcome.Check = PlayerInCheck(session);
    } else if (recorded) {
        // The engine recorded the turn with the board unchanged: the entry
        // keeps the move list in step with the engine's half-moves for take-back.
        MoveEntry entry;
        entry.NoMove = true;
        session.Moves.push_back(entry);
    }
    FinishIfOver(session, reply.State);
    return outcome;
}

bool TakeBack(GameSession& session) {
    const frontend::EngineApi& api = *session.Api;
    if (session.HalfMoves < 2) {
        return false;
    }
    if (api.ChessMoveBack() != 1) {
        return false;
    }
    session.HalfMoves -= 2;
    for (int i = 0; i < 2 && !session.Moves.empty(); ++i) {
        session.Moves.pop_back();
    }
    if (session.HalfMoves < session.LoadedHalfMoves) {
        session.LoadedHalfMoves = session.HalfMoves;
    }
    session.Cells = ReadCells(api);
    session.Over = false;
    session.EndText.clear();
    session.HasLastMove = !session.Moves.empty() && !session.Moves.back().NoMove;
    if (session.HasLastMove) {
        session.LastFrom = session.Moves.back().From;
        session.LastTo = session.Moves.back().To;
    }
    FinishIfOver(session, api.ChessGetGamestate());
    return true;
}

bool SaveGame(const GameSession& session, const std::string& path) {
    return session.Api->ChessSave(path.c_str()) == 1;
}

bool LoadGame(GameSession& session, const std::string& path) {
    const frontend::EngineApi& api = *session.Api;
    // A game saved at half-move 0 loads with the answer 0 as well: a load
    // that failed leaves the board, so the board tells the two apart only
    // when it changed; the answer 0 is taken as a failure.
    const std::int32_t loaded = api.ChessLoad(path.c_str());
    if (loaded <= 0) {
        return false;
    }
    session.PlayerWhite = api.ChessGetPlayerColor() == frontend::answer::ColourWhite;
    session.Cells = ReadCells(api);
    session.HalfMoves = loaded;
    session.LoadedHalfMoves = loaded;
    session.Moves.clear();
    session.HasLastMove = false;
    session.Over = false;
    session.EndText.clear();
    FinishIfOver(session, api.ChessGetGamestate());
    return true;
}

bool PlayerInCheck(const GameSession& session) {
    for (int column = 1; column <= 8; ++column) {
        for (int row = 1; row <= 8; ++row) {
            if (CellAt(session.Cells, {column, row}) == PlayerKingCode) {
                // The engine answers 8 for the king onto itself while it stands in check.
                const std::int32_t square = PlayerMoveNumber({column, row});
                return session.Api->ChessIsAllowed(square, square) ==
                       frontend::answer::RefusedInCheck;
            }
        }
    }
    return false;
}

CapturedLists CapturedPieces(const BoardCells& cells) {
    struct Kind {
        char Letter;
        std::int32_t Code;
        int Count;
    };
    const Kind kinds[] = {{'Q', 90, 1}, {'R', 50, 2}, {'B', 32, 2}, {'N', 30, 2}, {'P', 10, 8}};
    CapturedLists lists;
    for (const Kind& kind : kinds) {
        int player = 0;
        int computer = 0;
        for (const auto& column : cells) {
            for (const std::int32_t code : column) {
                player += code == -kind.Code ? 1 : 0;
                computer += code == kind.Code ? 1 : 0;
            }
        }
        lists.Player.append(static_cast<std::size_t>(kind.Count > player ? kind.Count - player : 0),
                            kind.Letter);
        lists.Computer.append(
            static_cast<std::size_t>(kind.Count > computer ? kind.Count - computer : 0), kind.Letter);
    }
    (void)ComputerKingCode;
    return lists;
}

std::string SquareName(EngineSquare square, bool playerWhite) {
    const ChessSquare chess = ChessSquareOf(square, playerWhite);
    std::string name;
    name += static_cast<char>('a' + chess.File);
    name += static_cast<char>('0' + chess.Rank);
    return name;
}

bool ParseTypedMove(const std::string& text, bool playerWhite, EngineSquare& from,
                    EngineSquare& to) {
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
    if (squares.size() != 4) {
        return false;
    }
    ChessSquare squaresRead[2];
    for (int i = 0; i < 2; ++i) {
        const char file = squares[static_cast<std::size_t>(2 * i)];
        const char rank = squares[static_cast<std::size_t>(2 * i + 1)];
        if (file < 'a' || file > 'h' || rank < '1' || rank > '8') {
            return false;
        }
        squaresRead[i] = {file - 'a', rank - '0'};
    }
    from = EngineSquareOf(squaresRead[0], playerWhite);
    to = EngineSquareOf(squaresRead[1], playerWhite);
    return !namesQueen || to.Row == 8;
}

} // namespace game
