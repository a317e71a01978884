// TestBoards: FEN placements to boards and back.
#include "TestBoards.h"

#include "state/MoveHistory.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace testboards {

using namespace corvane;

namespace {

// Translates between FEN letters and the engine's cell codes and sets up games from such text. On
// the way in, PlaceFen calls PieceCode, which gets the piece from CodeOf and the side from the
// letter's case; on the way out, FenOf uses LetterOf. A code of 0 means "not a piece" and makes
// PlaceFen end the program through Malformed. StartGameAt and PlayAndRecord change the engine's
// global board and history, so a game has to be started before moves are recorded.
Cell CodeOf(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'p': return ComputerPawn;
    case 'n': return ComputerKnight;
    case 'b': return ComputerBishop;
    case 'r': return ComputerRook;
    case 'q': return ComputerQueen;
    case 'k': return ComputerKing;
    default: return 0;
    }
}

Cell PieceCode(char letter) {
    const Cell code = CodeOf(letter);
    if (code == 0) {
        return 0;
    }
    if (std::isupper(static_cast<unsigned char>(letter))) {
        // The kings are not mirror images: the computer's is 15000 and the player's -10000, so
        // negation, which turns the queen's 90 into -90, would give a wrong king.
        return code == ComputerKing ? PlayerKing : static_cast<Cell>(-code);
    }
    return code;
}

char LetterOf(Cell code) {
    switch (code) {
    case ComputerPawn: return 'p';
    case ComputerKnight: return 'n';
    case ComputerBishop: return 'b';
    case ComputerRook: return 'r';
    case ComputerQueen: return 'q';
    case ComputerKing: return 'k';
    case PlayerPawn: return 'P';
    case PlayerKnight: return 'N';
    case PlayerBishop: return 'B';
    case PlayerRook: return 'R';
    case PlayerQueen: return 'Q';
    case PlayerKing: return 'K';
    // An unknown code shows up as '?' in the text, which PlaceFen would refuse to read back.
    default: return '?';
    }
}

[[noreturn]] void Malformed(const std::string& placement) {
    std::fprintf(stderr, "malformed placement: %s\n", placement.c_str());
    std::exit(2);
}

} // namespace

void PlaceFen(Board& board, const std::string& placement) {
    // Fills the playing cells too; the parse below overwrites them, and the final check ensures
    // that none was left out.
    for (Cell& cell : board.Cells) {
        cell = BorderCell;
    }
    int row = 8;
    int column = 1;
    for (char c : placement) {
        if (c == ' ') {
            break; // the rest of a full FEN string is not a placement
        }
        if (c == '/') {
            // Column 9 means that exactly eight cells were filled, so a short row is caught here.
            if (column != 9) {
                Malformed(placement);
            }
            --row;
            column = 1;
        } else if (c >= '1' && c <= '8') {
            // A digit is a run of empty cells: '3' at column 4 fills 4 to 6 and leaves column at
            // 7. The check inside the loop stops a run before it writes into the border.
            for (int k = 0; k < c - '0'; ++k) {
                if (column > 8) {
                    Malformed(placement);
                }
                At(board, column++, row) = EmptyCell;
            }
        } else {
            const Cell code = PieceCode(c);
            if (code == 0 || column > 8) {
                Malformed(placement);
            }
            At(board, column++, row) = code;
        }
    }
    // The last row has no slash after it, so its length is checked here, together with the number
    // of rows.
    if (row != 1 || column != 9) {
        Malformed(placement);
    }
}

std::string FenOf(const Board& board) {
    std::string placement;
    for (int row = 8; row >= 1; --row) {
        int empty = 0;
        for (int column = 1; column <= 8; ++column) {
            const Cell code = At(board, column, row);
            if (code == EmptyCell) {
                ++empty;
                continue;
            }
            // A run of empty cells is written only when a piece or the row's end stops it: four
            // empty cells, a player's pawn and three more give "4P3".
            if (empty > 0) {
                placement += static_cast<char>('0' + empty);
                empty = 0;
            }
            placement += LetterOf(code);
        }
        if (empty > 0) {
            placement += static_cast<char>('0' + empty);
        }
        if (row > 1) {
            placement += '/';
        }
    }
    return placement;
}

bool BorderHolds(const Board& board, Cell value) {
    for (int row = FirstIndex; row <= LastIndex; ++row) {
        for (int column = FirstIndex; column <= LastIndex; ++column) {
            const bool playing = row >= 1 && row <= 8 && column >= 1 && column <= 8;
            if (!playing && At(board, column, row) != value) {
                return false;
            }
        }
    }
    return true;
}

void PlayAndRecord(int fromColumn, int fromRow, int toColumn, int toRow) {
    MovePiece(GameBoard, static_cast<std::int16_t>(fromColumn), static_cast<std::int16_t>(fromRow),
              static_cast<std::int16_t>(toColumn), static_cast<std::int16_t>(toRow));
    // Recorded after the move, so that the history entry holds the resulting position.
    RecordHalfMove();
}

void StartGameAt(const std::string& placement, int level) {
    StartNewGame(-1, level);
    // Must follow StartNewGame, which sets up its own position; entry 0 is then copied again so
    // that it matches the placement.
    PlaceFen(GameBoard, placement);
    CopyBoard(PositionHistory[0], GameBoard);
}

} // namespace testboards
