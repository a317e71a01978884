// GamePlay: the player's and the computer's moves over the exports.
#include "GamePlay.h"

#include "BoardMapping.h"
#include "ChessRules.h"
#include "DrawRules.h"
#include "EngineBoard.h"
#include "MoveNotation.h"

namespace frontend {

namespace {

// PositionOfGame: the engine's board read as the game's real position, with
// the side to move and the en passant file the record holds; the castling
// rights are the record's where its last position is the board's.
ChessPosition PositionOfGame(const EngineCells& cells, const GameRecord& game) {
    // The cells alone do not show a pawn's double step just made or whether a king or rook has
    // moved before, so what PositionOfCells gives is overlaid below with what the record
    // remembers.
    ChessPosition position =
        PositionOfCells(cells, game.turn.playerWhite, WhiteToMove(game.turn));
    if (!game.moves.empty()) {
        position.enPassantFile = game.moves.back().enPassantFile;
    }
    // The last recorded position is believed only while its 64 squares equal the engine's;
    // otherwise its castling rights might belong to another board, and those from PositionOfCells
    // stand.
    if (!game.positions.empty() && game.positions.back().square == position.square) {
        const ChessPosition& known = game.positions.back();
        position.whiteKingSide = known.whiteKingSide;
        position.whiteQueenSide = known.whiteQueenSide;
        position.blackKingSide = known.blackKingSide;
        position.blackQueenSide = known.blackQueenSide;
    }
    return position;
}

// Record adds a half-move and the position after it.
void Record(GameRecord& game, bool byPlayer, bool moved, const MoveFacts& facts,
            const ChessPosition& after) {
    // The half-move count, the moves and the positions grow together here, and TakeBack shrinks
    // them together; adding to one of them alone would shift the side to move or pair a move with
    // the wrong position.
    ++game.turn.halfMoves;
    HalfMoveRecord record;
    record.byPlayer = byPlayer;
    record.moved = moved;
    record.facts = facts;
    record.enPassantFile = after.enPassantFile;
    game.moves.push_back(record);
    game.positions.push_back(after);
}

// RecordNoMove adds a search that found no move: the board stays, the turn passes.
void RecordNoMove(GameRecord& game, const ChessPosition& before) {
    // The half-move is counted although nothing moved, to keep the record's count level with the
    // engine's. The en passant chance lapses as it would after a move.
    ChessPosition same = before;
    same.whiteToMove = !before.whiteToMove;
    same.enPassantFile = 0;
    Record(game, false, false, {}, same);
}

// RestartPositions makes the engine's board the record's only position.
void RestartPositions(const EngineApi& api, GameRecord& game) {
    // Cleared before CurrentPosition is called, since PositionOfGame would otherwise look at the
    // old last position for castling rights. Both callers also empty the moves first, so that no
    // old en passant file is carried over.
    game.positions.clear();
    game.quietBefore = 0;
    game.positions.push_back(CurrentPosition(api, game));
}

// KingStandsSafe: the side's king is not attacked after the piece on from
// has gone to to (whatever stood there taken), all else unchanged.
bool KingStandsSafe(const ChessPosition& position, ChessSquare from, ChessSquare to) {
    ChessPosition after = position;
    // The colour is taken from the position before the move; the mover's piece is copied to its
    // target before its own square is emptied.
    const bool white = IsWhitePiece(PieceAt(position, from));
    after.square[SquareIndex(to)] = after.square[SquareIndex(from)];
    after.square[SquareIndex(from)] = '.';
    return !IsInCheck(after, white);
}

} // namespace

// Finds the reason by trying the move on altered positions: a castling is judged by its attacked
// squares, another move first without the mover's king and then with it. RefusedByRules remains
// for a move that chess allows here but the engine refused. There must be a piece on move.from,
// which RefusalText makes sure of.
TextId RefusalReason(const ChessPosition& position, const ChessMove& move) {
    const char piece = PieceAt(position, move.from);
    const bool white = IsWhitePiece(piece);
    const bool king = piece == 'K' || piece == 'k';
    const int fileStep = move.to.file - move.from.file;
    const int rankStep = move.to.rank - move.from.rank;
    if (king && rankStep == 0 && (fileStep == 2 || fileStep == -2) &&
        PieceAt(position, move.to) == '.') {
        // A castling: the square the king crosses and the one it lands on.
        const ChessSquare crossed{move.from.file + fileStep / 2, move.from.rank};
        // For e1 to g1 fileStep is 2 and the crossed square f1; for e1 to c1 it is -2 and d1. An
        // attack on the crossed square is the reason only when the landing square is not attacked;
        // an attacked landing square is reported as a step into check.
        if (PieceAt(position, crossed) == '.' && !IsSquareAttacked(position, move.to, !white) &&
            IsSquareAttacked(position, crossed, !white)) {
            return TextId::RefusedCastlingAcrossAttack;
        }
        if (IsSquareAttacked(position, move.to, !white)) {
            return TextId::RefusedIntoCheck;
        }
        return TextId::RefusedCannotGoThere;
    }
    // Whether the piece could go there if its own king were not in the way:
    // the same position without that king.
    ChessPosition withoutKing = position;
    // Moves are generated for the side to move, so the turn is given to the piece's own side
    // whatever the position says.
    withoutKing.whiteToMove = white;
    if (!king) {
        ChessSquare home;
        // With its king gone, a pinned piece has nothing to expose, and its moves are no longer
        // left out for that. When the king itself moves, it stays on the board.
        if (FindKing(position, white, home)) {
            withoutKing.square[SquareIndex(home)] = '.';
        }
    }
    std::vector<ChessMove> moves;
    AddLegalMovesFrom(withoutKing, move.from, moves);
    bool reaches = false;
    for (const ChessMove& candidate : moves) {
        // Promotions may give several candidates with the same target, and one is enough.
        // Castlings are left out because the branch above has answered them.
        reaches = reaches || (SameSquare(candidate.to, move.to) && !IsCastling(withoutKing, candidate));
    }
    if (king) {
        // A king's step onto a square that is attacked (AddLegalMovesFrom
        // leaves those out): a step of one square onto no piece of its own.
        const bool step = fileStep >= -1 && fileStep <= 1 && rankStep >= -1 && rankStep <= 1;
        // The target is compared with '.' before its colour is asked, as an empty square has no
        // colour.
        const char target = PieceAt(position, move.to);
        const bool own = target != '.' && IsWhitePiece(target) == white;
        // A king from e1 to d2 has steps -1 and 1. If d2 holds no piece of its own and the king
        // would be attacked there, the attack is the reason; a step of two squares or onto its own
        // piece falls through to RefusedCannotGoThere.
        if (!reaches && step && !own && !KingStandsSafe(position, move.from, move.to)) {
            return TextId::RefusedIntoCheck;
        }
        return reaches ? TextId::RefusedByRules : TextId::RefusedCannotGoThere;
    }
    if (!reaches) {
        return TextId::RefusedCannotGoThere;
    }
    ChessPosition mover = position;
    mover.whiteToMove = white;
    // The piece can reach the square once the king is ignored, so a move that is illegal with the
    // king back in place is one that exposes it.
    return IsLegalMove(mover, move) ? TextId::RefusedByRules : TextId::RefusedPinned;
}

// The order of the tests matters: an empty square and a piece of the other side come first, each
// with its own wording while in check, and the check itself comes before RefusalReason, which
// would otherwise call a move that fails to end the check a pinned piece's.
std::string RefusalText(const TextTable& texts, const ChessPosition& position,
                        const ChessMove& move, std::int32_t verdict, bool playerWhite) {
    const std::string name = SquareName(move.from) + SquareName(move.to);
    const char piece = PieceAt(position, move.from);
    const bool inCheck = verdict == answer::RefusedInCheck;
    if (piece == '.') {
        return Say(texts, inCheck ? TextId::NoPieceThereInCheck : TextId::NoPieceThere,
                   {SquareName(move.from)});
    }
    if (IsWhitePiece(piece) != playerWhite) {
        return Say(texts, inCheck ? TextId::NotYourPieceInCheck : TextId::NotYourPiece,
                   {Text(texts, PieceText(piece)), SquareName(move.from)});
    }
    if (inCheck) {
        return Say(texts, TextId::RefusedInCheck, {name});
    }
    return Say(texts, RefusalReason(position, move), {name, Text(texts, PieceText(piece))});
}

namespace {

// EndOfAnswer judges the end the engine answered (1: the computer has no
// move, 2: the player has none) on the board, with that side to move.
GameEnd EndOfAnswer(const EngineApi& api, const GameRecord& game, std::int32_t verdict) {
    const bool computerStuck = verdict == answer::OverComputerStuck;
    ChessPosition position = CurrentPosition(api, game);
    // The stuck side is made the side to move: with the player white, a stuck computer gives true
    // != true, so black; a stuck player gives false != true, so white.
    position.whiteToMove = computerStuck != game.turn.playerWhite;
    return JudgeStuckSide(position, computerStuck);
}

} // namespace

// The switch has no default, so that a compiler can warn when a new GameEnd lacks its sentence;
// None takes the general one below.
TextId EndText(GameEnd end) {
    switch (end) {
    case GameEnd::PlayerCheckmated:
        return TextId::PlayerCheckmated;
    case GameEnd::PlayerStalemated:
        return TextId::PlayerStalemated;
    case GameEnd::PlayerHasNoMove:
        return TextId::PlayerHasNoMove;
    case GameEnd::ComputerCheckmated:
        return TextId::ComputerCheckmated;
    case GameEnd::ComputerStalemated:
        return TextId::ComputerStalemated;
    case GameEnd::ComputerOnlyEnPassant:
        return TextId::ComputerOnlyEnPassant;
    case GameEnd::ComputerOnlyEnPassantMoves:
        return TextId::ComputerOnlyEnPassantMoves;
    case GameEnd::ComputerRulesRefuse:
        return TextId::ComputerRulesRefuse;
    case GameEnd::HistoryFull:
        return TextId::HistoryFull;
    case GameEnd::DrawRepetition:
        return TextId::DrawRepetition;
    case GameEnd::DrawFiftyMoves:
        return TextId::DrawFiftyMoves;
    case GameEnd::DrawMaterial:
        return TextId::DrawMaterial;
    case GameEnd::PlayerResigned:
        return TextId::PlayerResigned;
    case GameEnd::None:
        break;
    }
    return TextId::GameIsOver;
}

// The facts are read from the position before the move, which must therefore not have been played
// on it yet. Only the check needs the position afterwards, and it is found on a copy.
MoveFacts MoveFactsOf(const ChessPosition& before, const ChessMove& move) {
    MoveFacts facts;
    facts.move = move;
    facts.piece = PieceAt(before, move.from);
    facts.captured = CapturedPiece(before, move);
    facts.castling = IsCastling(before, move);
    facts.enPassant = IsEnPassant(before, move);
    // Either last rank counts for either colour, since a pawn cannot move back to its own first
    // rank.
    facts.promotion = PieceKind(facts.piece) == 'p' && (move.to.rank == 1 || move.to.rank == 8);
    // The queen is filled in before SanText and ApplyMove run, so that the notation, the new
    // position and the check all see the promoted piece.
    if (facts.promotion && facts.move.promotion == 0) {
        facts.move.promotion = 'q';
    }
    facts.san = SanText(before, facts.move);
    ChessPosition after = before;
    ApplyMove(after, facts.move);
    facts.check = IsInCheck(after, after.whiteToMove);
    return facts;
}

// Compares the engine's word that a side has no move with the legal moves of chess. No legal move
// means checkmate or stalemate; if there are some, the end is named as the engine's own, with
// separate names for a computer left with en passant captures alone.
GameEnd JudgeStuckSide(const ChessPosition& position, bool computerToMove) {
    int moves = 0;
    int enPassant = 0;
    for (const ChessMove& move : LegalMoves(position)) {
        // Leaving castlings out cannot make a false mate or stalemate: where castling is legal,
        // the king may also step onto the square it crosses.
        if (IsCastling(position, move)) {
            continue;
        }
        ++moves;
        enPassant += IsEnPassant(position, move) ? 1 : 0;
    }
    const bool inCheck = IsInCheck(position, position.whiteToMove);
    if (moves == 0) {
        if (computerToMove) {
            return inCheck ? GameEnd::ComputerCheckmated : GameEnd::ComputerStalemated;
        }
        return inCheck ? GameEnd::PlayerCheckmated : GameEnd::PlayerStalemated;
    }
    if (!computerToMove) {
        return GameEnd::PlayerHasNoMove;
    }
    // At least one move exists here, so equality means that they are all en passant captures. Two
    // pawns able to take the same pawn give 2 and 2, and the plural ending.
    if (enPassant == moves) {
        return moves == 1 ? GameEnd::ComputerOnlyEnPassant : GameEnd::ComputerOnlyEnPassantMoves;
    }
    return GameEnd::ComputerRulesRefuse;
}

// The whole record is replaced, so the old moves, the redo list and any end go with it. The first
// position is the known starting one, not read back from the engine.
void NewGame(const EngineApi& api, GameRecord& game, bool playerWhite, int level) {
    api.ChessNewGame(playerWhite ? answer::ColourWhite : answer::ColourBlack, level, "");
    game = GameRecord{};
    game.started = true;
    game.turn.playerWhite = playerWhite;
    game.level = level;
    game.positions.push_back(StartPosition());
}

// Starts a record in the middle of a game. With 12 half-moves loaded, firstListed is 12 and the
// next move is half-move 13, listed as move 7. The player's colour and the count are set before
// RestartPositions, which needs both to read the board and the side to move.
void AdoptLoadedGame(const EngineApi& api, GameRecord& game, int halfMoves, int level) {
    game = GameRecord{};
    game.started = true;
    game.turn.playerWhite = api.ChessGetPlayerColor() == answer::ColourWhite;
    game.turn.halfMoves = halfMoves;
    game.level = level;
    game.firstListed = halfMoves;
    RestartPositions(api, game);
    // A full history outranks the rest. A stuck player is looked for at once, while a stuck
    // computer comes to light when PlayComputerMove searches.
    if (HistoryFull(game.turn)) {
        game.end = GameEnd::HistoryFull;
    } else if (!ComputerToMove(game.turn)) {
        const ChessPosition position = CurrentPosition(api, game);
        bool anyMove = false;
        for (const ChessMove& move : LegalMoves(position)) {
            anyMove = anyMove || !IsCastling(position, move);
        }
        // Called only when no move but castling was found, so JudgeStuckSide can answer just
        // checkmate or stalemate here, not PlayerHasNoMove.
        if (!anyMove) {
            game.end = JudgeStuckSide(position, false);
        }
    }
    if (game.end == GameEnd::None) {
        JudgeDraw(game);
    }
}

// Writes game.end only when a draw is found, but then over whatever stands there; the callers
// therefore ask only while the end is None.
bool JudgeDraw(GameRecord& game) {
    switch (DrawOf(game.positions, game.quietBefore)) {
    case DrawRule::Repetition:
        game.end = GameEnd::DrawRepetition;
        return true;
    case DrawRule::FiftyMoves:
        game.end = GameEnd::DrawFiftyMoves;
        return true;
    case DrawRule::Material:
        game.end = GameEnd::DrawMaterial;
        return true;
    case DrawRule::None:
        break;
    }
    return false;
}

// Gives the result in the notation of PGN. A player with white who resigns gives "0-1". The ends
// that come from the engine's limits, not from chess, count as undecided, "*", which NumberedMoves
// takes as nothing to append.
std::string GameResult(const GameRecord& game) {
    // The side that has won, true for white; draws and other ends below.
    bool whiteWins = false;
    switch (game.end) {
    case GameEnd::PlayerCheckmated:
    case GameEnd::PlayerResigned:
        whiteWins = !game.turn.playerWhite;
        break;
    case GameEnd::ComputerCheckmated:
        whiteWins = game.turn.playerWhite;
        break;
    case GameEnd::PlayerStalemated:
    case GameEnd::ComputerStalemated:
    case GameEnd::DrawRepetition:
    case GameEnd::DrawFiftyMoves:
    case GameEnd::DrawMaterial:
        return "1/2-1/2";
    case GameEnd::None:
    case GameEnd::PlayerHasNoMove:
    case GameEnd::ComputerOnlyEnPassant:
    case GameEnd::ComputerOnlyEnPassantMoves:
    case GameEnd::ComputerRulesRefuse:
    case GameEnd::HistoryFull:
        return "*";
    }
    return whiteWins ? "1-0" : "0-1";
}

ChessPosition CurrentPosition(const EngineApi& api, const GameRecord& game) {
    return PositionOfGame(ReadEngineBoard(api), game);
}

// Asks the engine twice: ChessIsAllowed for the verdict, then ChessUserMove to play. The moves,
// positions and redo list change only after the answer Played; before that, game.end is the one
// part of the record that can change, when the game turns out to be over.
PlayerMoveOutcome PlayPlayerMove(const EngineApi& api, GameRecord& game, const TextTable& texts,
                                 const ChessMove& move) {
    PlayerMoveOutcome outcome;
    if (game.end == GameEnd::None && HistoryFull(game.turn)) {
        game.end = GameEnd::HistoryFull;
    }
    if (game.end != GameEnd::None) {
        outcome.result = PlayerMoveResult::GameOver;
        return outcome;
    }
    const bool playerWhite = game.turn.playerWhite;
    // Read before ChessUserMove changes the engine's board, because the refusal text and the
    // move's facts both need the position before the move.
    const ChessPosition before = CurrentPosition(api, game);
    const std::string name = SquareName(move.from) + SquareName(move.to);
    // The square is first turned to the player's side of the board and then numbered: a square on
    // the player's second row becomes a number from 48 to 55.
    const std::int32_t from = PlayerSquareNumber(ToEngineSquare(move.from, playerWhite));
    const std::int32_t to = PlayerSquareNumber(ToEngineSquare(move.to, playerWhite));
    outcome.answer = api.ChessIsAllowed(from, to);
    switch (outcome.answer) {
    case answer::OverComputerStuck:
    case answer::OverPlayerStuck:
        // Here the engine reports the end of the game instead of judging the move, so nothing is
        // recorded.
        game.end = EndOfAnswer(api, game, outcome.answer);
        outcome.result = PlayerMoveResult::GameOver;
        return outcome;
    case answer::AllowedCastling:
    case answer::AllowedEnPassant:
    case answer::AllowedMove:
        break;
    case answer::Refused:
    case answer::RefusedInCheck:
        outcome.text = RefusalText(texts, before, move, outcome.answer, playerWhite);
        return outcome;
    default:
        outcome.result = PlayerMoveResult::UnknownAnswer;
        outcome.text = Say(texts, TextId::UnknownVerdict, {std::to_string(outcome.answer), name});
        return outcome;
    }
    // Kept because the next call overwrites outcome.answer, while the kind of move is still needed
    // for the facts.
    const std::int32_t allowed = outcome.answer;
    outcome.answer = api.ChessUserMove(from, to);
    if (outcome.answer == answer::OverComputerStuck || outcome.answer == answer::OverPlayerStuck) {
        game.end = EndOfAnswer(api, game, outcome.answer);
        outcome.result = PlayerMoveResult::GameOver;
        return outcome;
    }
    if (outcome.answer == answer::NotPlayed) {
        outcome.text = Say(texts, TextId::EngineRefusedMove, {name});
        return outcome;
    }
    if (outcome.answer != answer::Played) {
        outcome.result = PlayerMoveResult::UnknownAnswer;
        outcome.text = Say(texts, TextId::UnknownVerdict, {std::to_string(outcome.answer), name});
        return outcome;
    }
    ChessMove played = move;
    played.promotion = 0; // the engine always makes a queen
    // The promotion of 0 becomes a queen in MoveFactsOf, so the recorded position matches the
    // engine's board even if the player asked for another piece.
    outcome.facts = MoveFactsOf(before, played);
    // The engine's verdict names the kind where the board alone may not.
    outcome.facts.castling = allowed == answer::AllowedCastling;
    outcome.facts.enPassant = allowed == answer::AllowedEnPassant;
    // The new position is worked out from the old one, not read from the engine, since the cells
    // would not carry the castling rights and the en passant file.
    ChessPosition after = before;
    ApplyMove(after, outcome.facts.move);
    Record(game, true, true, outcome.facts, after);
    // Playing the very move that was taken back keeps the rest of the redo list for the next step;
    // a different move starts another line, in which the remaining moves have no place. The
    // promotion is not compared.
    if (!game.redo.empty() && SameSquare(game.redo.back().from, move.from) &&
        SameSquare(game.redo.back().to, move.to)) {
        game.redo.pop_back();
    } else {
        game.redo.clear();
    }
    JudgeDraw(game);
    outcome.result = PlayerMoveResult::Played;
    return outcome;
}

// Finds the computer's move by comparing the board before and after the search. The engine's own
// squares are asked for only when no legal move explains the difference. Unless the game was
// already over, a half-move is recorded on each path, even when nothing moved.
ComputerMoveOutcome PlayComputerMove(const EngineApi& api, GameRecord& game) {
    ComputerMoveOutcome outcome;
    if (game.end == GameEnd::None && HistoryFull(game.turn)) {
        game.end = GameEnd::HistoryFull;
    }
    if (game.end != GameEnd::None) {
        return outcome;
    }
    const bool playerWhite = game.turn.playerWhite;
    const EngineCells cellsBefore = ReadEngineBoard(api);
    const ChessPosition before = PositionOfGame(cellsBefore, game);
    api.ChessCompSearch();
    const std::int32_t state = api.ChessGetGamestate();
    if (state == answer::StateComputerHasNoMove) {
        // Recorded before the end is set; the verdict is then taken on the position before the
        // search, where the computer is the side to move.
        RecordNoMove(game, before); // the engine records the search all the same
        game.end = JudgeStuckSide(before, true);
        return outcome;
    }
    const EngineCells cellsAfter = ReadEngineBoard(api);
    // The raw cells are compared, so any change on the board counts as a move, even one that chess
    // does not know.
    if (cellsAfter.cell == cellsBefore.cell) {
        outcome.problem = "the computer made no move";
        RecordNoMove(game, before);
        return outcome;
    }
    ChessPosition after = PositionOfCells(cellsAfter, playerWhite, !before.whiteToMove);
    ChessMove move;
    // A legal move is replayed on the old position to replace the one read from the cells.
    if (FindMoveBetween(before, after, move)) {
        outcome.facts = MoveFactsOf(before, move);
        ChessPosition played = before;
        ApplyMove(played, move);
        after = played; // the castling rights as played
    } else {
        // A move the rules of chess do not know: report the engine's squares.
        EngineSquare from;
        EngineSquare to;
        // A number outside 1 to 64 means there is no square to report, and the half-move is then
        // recorded as no move.
        if (!SquareOfComputerNumber(api.ChessCompFrom(), from) ||
            !SquareOfComputerNumber(api.ChessCompTo(), to)) {
            outcome.problem = "the engine reported no move";
            RecordNoMove(game, before);
            return outcome;
        }
        // The board as the engine left it goes into the record, so that play can continue from
        // there; the notation is the two squares, and outcome.problem tells the caller.
        outcome.facts.move = {ToChessSquare(from, playerWhite), ToChessSquare(to, playerWhite), 0};
        outcome.facts.piece = PieceAt(before, outcome.facts.move.from);
        outcome.facts.san = CoordinateText(outcome.facts.move);
        outcome.facts.check = IsInCheck(after, after.whiteToMove);
        outcome.problem = "the computer's move is not one the rules of chess allow";
    }
    outcome.moved = true;
    Record(game, false, true, outcome.facts, after);
    // Judged on the position after the move, with the player to move. This comes before the draw
    // rules, so a checkmate is not overwritten by a draw.
    if (state == answer::StatePlayerHasNoMove) {
        game.end = JudgeStuckSide(after, false);
    }
    if (game.end == GameEnd::None) {
        JudgeDraw(game);
    }
    // The engine's last half-move ends the game at once, so that no front
    // end shows a side to move that cannot move.
    if (game.end == GameEnd::None && HistoryFull(game.turn)) {
        game.end = GameEnd::HistoryFull;
    }
    return outcome;
}

// Builds one entry for each full move: half-move 1 opens "1. e4" and half-move 2 is appended to
// give "1. e4 e5". A list that begins with black's move, at half-move 2, opens with "1... e5".
// moveNumberShift is added to the printed number only, not to the choice of side.
std::vector<std::string> NumberedMoves(const GameRecord& game) {
    std::vector<std::string> entries;
    const std::string result = GameResult(game);
    std::size_t listed = game.moves.size();
    if (game.end != GameEnd::None) {
        // While the game goes on, a search without a move is listed as "--"; once it has ended,
        // such searches at the tail are dropped.
        while (listed > 0 && !game.moves[listed - 1].moved) {
            --listed; // the computer's search after the end, not a move
        }
    }
    for (std::size_t i = 0; i < listed; ++i) {
        const int halfMove = game.firstListed + static_cast<int>(i) + 1;
        const HalfMoveRecord& record = game.moves[i];
        const std::string san = record.moved ? record.facts.san : std::string("--");
        if (halfMove % 2 == 1) {
            entries.push_back(std::to_string((halfMove + 1) / 2 + game.moveNumberShift) + ". " +
                              san);
        } else if (entries.empty()) {
            entries.push_back(std::to_string(halfMove / 2 + game.moveNumberShift) + "... " + san);
        } else {
            entries.back() += " " + san;
        }
    }
    // The result joins the last entry and becomes an entry of its own only when no move is listed.
    if (result != "*") {
        if (entries.empty()) {
            entries.push_back(result);
        } else {
            entries.back() += " " + result;
        }
    }
    return entries;
}

// The engine is not told: the end lives in the record alone, and TakeBack clears it like any
// other.
bool Resign(GameRecord& game) {
    if (!game.started || game.end != GameEnd::None) {
        return false;
    }
    game.end = GameEnd::PlayerResigned;
    return true;
}

// Only looks at the move; PlayPlayerMove removes it once it has been played again. When there is
// none, move is left as it was.
bool NextRedo(const GameRecord& game, ChessMove& move) {
    if (game.redo.empty()) {
        return false;
    }
    move = game.redo.back();
    return true;
}

std::vector<std::string> NumberedMovesInLetters(const GameRecord& game, const TextTable& texts) {
    // SanInLetters receives the letters by position, so the order king, queen, rook, bishop,
    // knight must be kept.
    const std::string letters[5] = {Text(texts, TextId::LetterKing), Text(texts, TextId::LetterQueen),
                                    Text(texts, TextId::LetterRook), Text(texts, TextId::LetterBishop),
                                    Text(texts, TextId::LetterKnight)};
    std::vector<std::string> entries = NumberedMoves(game);
    for (std::string& entry : entries) {
        // Each blank-separated word: a number, a move or the result.
        std::string written;
        std::size_t at = 0;
        // For "1. e4 e5", of length 8, at goes 0, 3, 6 and then 9, which ends the loop. A start
        // equal to the length is still valid for substr and gives an empty word.
        while (at <= entry.size()) {
            std::size_t end = entry.find(' ', at);
            if (end == std::string::npos) {
                end = entry.size();
            }
            written += SanInLetters(std::string_view(entry).substr(at, end - at), letters);
            if (end < entry.size()) {
                written += ' ';
            }
            at = end + 1;
        }
        // Assigned after the loop, as the words are views into the old text.
        entry = written;
    }
    return entries;
}

// The engine goes first, and if it takes nothing back the record stays untouched. Otherwise two
// half-moves leave the record, the player's move is kept for redo, and any end, a resignation
// included, is lifted.
TakeBackResult TakeBack(const EngineApi& api, GameRecord& game) {
    if (api.ChessMoveBack() != 1) {
        return TakeBackResult::Nothing;
    }
    bool answered = true;
    // Read before the records are removed: a last half-move without a move means that the computer
    // had given no answer.
    if (!game.moves.empty()) {
        answered = game.moves.back().moved;
    }
    game.turn.halfMoves -= 2;
    game.end = GameEnd::None;
    // Looks at no more than the last two records: with five moves, i is 5 and then 4. The move is
    // pushed before the records are popped. Repeated take-backs push ever earlier moves, so the
    // back of the list is the next one to replay.
    for (std::size_t i = game.moves.size(); i > 0 && i + 2 > game.moves.size(); --i) {
        if (game.moves[i - 1].byPlayer && game.moves[i - 1].moved) {
            game.redo.push_back(game.moves[i - 1].facts.move);
            break;
        }
    }
    for (int i = 0; i < 2 && !game.moves.empty(); ++i) {
        game.moves.pop_back();
        game.positions.pop_back();
    }
    // The take-back went past the point where the record began: loaded at 12 with nothing played
    // since, the count is now 10. The list then starts at 10, and the position is read anew from
    // the engine, after the count and the moves are set, because reading it depends on both.
    if (game.turn.halfMoves < game.firstListed) {
        game.firstListed = game.turn.halfMoves;
        game.moves.clear();
        RestartPositions(api, game);
    }
    return answered ? TakeBackResult::TakenBack : TakeBackResult::TakenNoAnswer;
}

} // namespace frontend
