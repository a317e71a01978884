// EngineState: the definitions of the engine-wide tables, and the new game.
// Every table is fixed-size static storage, allocated once with the library.
#include "state/EngineState.h"

namespace corvane {

// The board and record functions below use these globals without checking indices or whether a
// game has been set up. PositionHistory and StateHistory share one index, MoveNumber, so entry n
// of both describes the same half-move.
Board GameBoard;
Board WorkBoard;
Board AttackMap;
Board PositionHistory[HistoryEntries];
StateRecord StateHistory[HistoryEntries];
Board RootSuccessors[SuccessorEntries];
Board ReplySuccessors[SuccessorEntries];
CastlingRights ComputerCastlingRights;
CastlingRights PlayerCastlingRights;

std::int16_t MoveNumber;
std::int16_t GameState;
std::int16_t PlayerColorFlag;
std::int16_t SearchLevel;
bool TablesExist;
bool ComputerMadeNoMove;

namespace {

// The home rows of the initial position, columns 1 to 8.
constexpr Cell ComputerHomeRow[8] = {ComputerRook, ComputerKnight, ComputerBishop, ComputerQueen,
                                     ComputerKing, ComputerBishop, ComputerKnight, ComputerRook};
constexpr Cell PlayerHomeRow[8] = {PlayerRook, PlayerKnight, PlayerBishop, PlayerQueen,
                                   PlayerKing, PlayerBishop, PlayerKnight, PlayerRook};

} // namespace

// Leaving the border alone lets a history entry whose border cells are still 0 be copied onto
// GameBoard without erasing its border of 2s.
void CopyBoard(Board& destination, const Board& source) {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            At(destination, column, row) = At(source, column, row);
        }
    }
}

void MovePiece(Board& board, std::int16_t fromColumn, std::int16_t fromRow, std::int16_t toColumn,
               std::int16_t toRow) {
    At(board, toColumn, toRow) = At(board, fromColumn, fromRow);
    // Clearing comes last, so equal origin and destination would erase the piece. The captured
    // cell is not kept; a caller that wants to undo must save it first.
    At(board, fromColumn, fromRow) = EmptyCell;
}

// Square 0 is column 1, row 8, and square 63 is column 8, row 1. The range is not checked: 64
// gives row 0, a border cell.
Cell PieceAtSquare(std::int16_t n) { return At(GameBoard, SquareColumn(n), SquareRow(n)); }

void StoreStateRecord() {
    // MoveNumber must already be the half-move being recorded, within 0 to 500.
    StateRecord& record = StateHistory[MoveNumber];
    record.State = GameState;
    record.PlayerKingSide = PlayerCastlingRights.KingSide;
    record.PlayerQueenSide = PlayerCastlingRights.QueenSide;
    record.ComputerKingSide = ComputerCastlingRights.KingSide;
    record.ComputerQueenSide = ComputerCastlingRights.QueenSide;
}

void ClearSpareReals(StateRecord& record) {
    record.Spare1 = 0.0;
    record.Spare2 = 0.0;
}

void AllocateTables() {
    // The static tables start all 0; the first call only declares them to exist.
    TablesExist = true;
    PlayerCastlingRights = {1, 1};
    ComputerCastlingRights = {1, 1};
    GameState = StateNewGame;
    MoveNumber = 0;
    ComputerMadeNoMove = false;
}

void SetUpInitialPosition() {
    for (int i = 0; i < BoardCells; ++i) {
        // Only GameBoard has its playing squares emptied afterwards; WorkBoard and AttackMap hold
        // the border value there too until other code fills them.
        GameBoard.Cells[i] = BorderCell;
        AttackMap.Cells[i] = BorderCell;
        WorkBoard.Cells[i] = BorderCell;
    }
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            At(GameBoard, column, row) = EmptyCell;
        }
    }
    for (int column = 1; column <= 8; ++column) {
        At(GameBoard, column, 2) = PlayerPawn;
        At(GameBoard, column, 7) = ComputerPawn;
        At(GameBoard, column, 1) = PlayerHomeRow[column - 1];
        At(GameBoard, column, 8) = ComputerHomeRow[column - 1];
    }
    // Whole-struct assignment takes all 144 cells, where CopyBoard would leave out the border.
    PositionHistory[0] = GameBoard;
    ClearSpareReals(StateHistory[0]);
}

void StartNewGame(std::int32_t colour, std::int32_t level) {
    PlayerColorFlag = colour == -1 ? 0 : 1;
    // The level is kept as its low 16 bits.
    SearchLevel = static_cast<std::int16_t>(static_cast<std::uint16_t>(level & 0xFFFF));
    AllocateTables();
    SetUpInitialPosition();
    // This must come last: AllocateTables has by then reset MoveNumber, GameState and the castling
    // flags, so entry 0 receives the new game's values.
    StoreStateRecord();
}

} // namespace corvane
