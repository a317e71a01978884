// BoardMapping: the engine's board is real chess seen from the player's side.
// File = column; rank = row when the player has white, 9 - row when the
// player has black (the player's home row 1 is then rank 8). The pieces keep
// their columns, so the kings stand on the e-file and the queens on the
// d-file in both colours, exactly as in chess.
#pragma once

#include "ChessPosition.h"
#include "EngineBoard.h"

#include <cstdint>

namespace frontend {

ChessSquare ToChessSquare(EngineSquare square, bool playerWhite);
EngineSquare ToEngineSquare(ChessSquare square, bool playerWhite);

// ChessPiece gives the FEN letter of a cell code ('.' empty, '?' for a code
// that is no piece); EngineCode the cell code of a FEN letter (0 for '.').
char ChessPiece(std::int32_t code, bool playerWhite);
std::int32_t EngineCode(char piece, bool playerWhite);

// PositionOfCells reads the engine's cells as a chess position with the given
// side to move. The exports show neither castling rights nor the last move,
// so a right is granted where king and rook stand at home and no en passant
// is open; callers that know better set them.
ChessPosition PositionOfCells(const EngineCells& cells, bool playerWhite, bool whiteToMove);

// CellsOfPosition writes a chess position as the engine's cells.
EngineCells CellsOfPosition(const ChessPosition& position, bool playerWhite);

} // namespace frontend
