// Evaluation: phase rules, positional terms and material.
//
// The terms are added one by one to a double in a fixed order (squares row by
// row, then fixed squares, then castling): the sum is compared for equality
// when the search sorts its lists, so the order of the additions is part of
// the result.
#include "search/Evaluation.h"

#include "movegen/AttackMap.h"

#include <cmath>

namespace corvane {

namespace {

// A square, or a step from one, as (column, row).
struct Square {
    int Column;
    int Row;
};

// The small bonuses are single-precision numbers widened to double.
constexpr double TwoTenths = static_cast<double>(0.2f);
constexpr double NineTenths = static_cast<double>(0.9f);
constexpr double TwelveTenths = static_cast<double>(1.2f);

// Distance from the square (column, row) to the point (x, y).
double Distance(int column, int row, double x, double y) {
    const double dy = y - row;
    const double dx = x - column;
    return std::sqrt(dy * dy + dx * dx);
}

bool HoldsComputerPawn(const Board& board, int column, int row) {
    return At(board, column, row) == ComputerPawn;
}

// RowTerm: the middle-game pull of a piece toward the centre rows.
double RowTerm(int row) {
    return 1.0 / (1.0 + std::fabs(3.5 - row));
}

void AddMiddleGameTerms(double& score, const Board& board, Cell p, int c, int r) {
    if (p < 0) {
        score += -1.0 / (1.0 + Distance(c, r, 4.5, 8.0));
    }
    if (p == ComputerKnight) {
        score += RowTerm(r);
    }
    if (p == ComputerBishop) {
        score += RowTerm(r);
    }
    if (p > ComputerPawn) {
        score += RowTerm(r);
    }
    if (p == ComputerKing) {
        score += r / 2.0;
    }
    if (p == ComputerPawn && r == 7) {
        score += 0.5;
    }
    if (p == ComputerPawn && r < 7) {
        if (r < 5) {
            score += -3.0;
        }
        if (HoldsComputerPawn(board, c - 1, r + 1)) {
            score += 0.5;
        }
        if (HoldsComputerPawn(board, c + 1, r + 1)) {
            score += 0.5;
        }
    }
}

void AddLateMiddleGameTerms(double& score, const Board& board, Cell p, int c, int r) {
    if (p < 0) {
        score += -1.0 / (1.0 + Distance(c, r, ComputerKingColumn, ComputerKingRow));
    }
    if (p == ComputerPawn) {
        score += 3.0 / r;
        if (HoldsComputerPawn(board, c + 1, r + 1)) {
            score += 0.5;
        }
        if (HoldsComputerPawn(board, c - 1, r + 1)) {
            score += 0.5;
        }
    }
    if (p > ComputerPawn && p < 100) {
        score += 1.0 / (1.0 + Distance(c, r, PlayerKingColumn, PlayerKingRow));
    }
}

// The squares around a computer pawn on which its king earns the end-game
// bonus; the square directly behind the pawn is not among them.
constexpr Square KingBesidePawn[7] = {{1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {0, -1}};

void AddEndGameTerms(double& score, const Board& board, Cell p, int c, int r) {
    if (p < 0 && p > PlayerKing) {
        score += -1.0 / (1.0 + Distance(c, r, ComputerKingColumn, ComputerKingRow));
    }
    if (p == ComputerPawn) {
        score += 15.0 / r;
        for (const Square& d : KingBesidePawn) {
            if (At(board, c + d.Column, r + d.Row) == ComputerKing) {
                score += 1.0;
            }
        }
    }
    if (p > ComputerPawn) {
        score += 0.5 / (2.0 + Distance(c, r, PlayerKingColumn, PlayerKingRow));
    }
    if (p == ComputerRook) {
        if (c == PlayerKingColumn) {
            score += 10.0;
        }
        if (r == PlayerKingRow) {
            score += 10.0;
        }
    }
    if (p == ComputerQueen) {
        if (c == PlayerKingColumn) {
            score += 5.0;
        }
        if (r == PlayerKingRow) {
            score += 5.0;
        }
    }
    if (p == PlayerKing) {
        score += -3.0 * (9 - r);
    }
}

// AddHomePawnTerms: the opening's and middle game's reward for pawns that stay
// in front of the king.
void AddHomePawnTerms(double& score, const Board& board) {
    constexpr Square squares[5] = {{1, 7}, {2, 7}, {8, 6}, {7, 7}, {6, 7}};
    for (const Square& s : squares) {
        if (HoldsComputerPawn(board, s.Column, s.Row)) {
            score += 0.5;
        }
    }
}

void AddFixedSquareTerms(double& score, const Board& board, int state) {
    auto add = [&](bool holds, double term) {
        if (holds) {
            score += term;
        }
    };
    const auto pawn = [&](int c, int r) { return HoldsComputerPawn(board, c, r); };
    const auto knight = [&](int c, int r) { return At(board, c, r) == ComputerKnight; };
    switch (state) {
    case 1:
        add(pawn(4, 5), 1.0);
        add(pawn(5, 5), 1.0);
        add(At(board, 4, 4) == PlayerPawn && pawn(4, 5), TwoTenths);
        add(At(board, 5, 4) == PlayerPawn && pawn(5, 5), TwoTenths);
        AddHomePawnTerms(score, board);
        break;
    case 2:
        add(pawn(4, 6), 1.0);
        add(pawn(5, 6), 1.0);
        add(knight(6, 6), NineTenths);
        add(knight(3, 6), NineTenths);
        AddHomePawnTerms(score, board);
        break;
    case 3:
        add(knight(6, 6), TwelveTenths);
        add(knight(3, 6), 1.0);
        AddHomePawnTerms(score, board);
        break;
    case 4:
        add(knight(6, 6), 1.0);
        add(knight(3, 6), TwelveTenths);
        AddHomePawnTerms(score, board);
        break;
    case 5:
        add(knight(6, 6), 1.0);
        add(knight(3, 6), 1.0);
        add(pawn(4, 5), 1.0);
        add(pawn(5, 5), 1.0);
        add(pawn(4, 6), 1.0);
        add(pawn(5, 6), 1.0);
        AddHomePawnTerms(score, board);
        break;
    default:
        break;
    }
}

void AddCastlingTerms(double& score, const Board& board) {
    if (At(board, 7, 8) == ComputerKing && At(board, 6, 8) == ComputerRook) {
        score += 5.0;
    }
    if (At(board, 3, 8) == ComputerKing && At(board, 4, 8) == ComputerRook) {
        score += 4.0;
    }
}

} // namespace

void ClassifyPhase(const Board& board) {
    if (GameState == StateComputerHasNoMove || GameState == StatePlayerHasNoMove) {
        return;
    }
    int n = MoveNumber;
    if (PlayerColorFlag == 2) {
        ++n; // only a loaded game can bring this value
    }
    int computerPieces = 0;
    int playerPieces = 0;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell cell = At(board, column, row);
            computerPieces += cell > 0 ? 1 : 0;
            playerPieces += cell < 0 ? 1 : 0;
        }
    }
    std::int16_t phase = StateLateMiddleGame;
    if (n == 1) {
        phase = 1;
    } else if (n == 3) {
        phase = 2;
    } else if (n == 5) {
        phase = 3;
    } else if (n == 7) {
        phase = 4;
    } else if (computerPieces <= 5 || playerPieces <= 5) {
        phase = StateEndGame;
    } else if (computerPieces + playerPieces >= 16) {
        phase = StateMiddleGame;
    }
    GameState = phase;
}

double EvaluatePosition(const Board& board) {
    const int state = GameState;
    double score = 0.0;
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) {
            const Cell p = At(board, c, r);
            score += p;
            if (state < StateMiddleGame) {
                if (p == ComputerPawn && r < 5) {
                    score += -10.0;
                }
            } else if (state == StateMiddleGame) {
                AddMiddleGameTerms(score, board, p, c, r);
            } else if (state == StateLateMiddleGame) {
                AddLateMiddleGameTerms(score, board, p, c, r);
            } else if (state == StateEndGame) {
                AddEndGameTerms(score, board, p, c, r);
            }
        }
    }
    AddFixedSquareTerms(score, board, state);
    AddCastlingTerms(score, board);
    return score;
}

int MaterialSum(const Board& board) {
    int sum = 0;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            sum += At(board, column, row);
        }
    }
    return sum;
}

double CountMaterial(const Board& board) { return MaterialSum(board); }

} // namespace corvane
