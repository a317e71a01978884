// PlayerGains: what the player's moves on WorkBoard can take from the
// computer, for the last plies of the search: the largest gain of his moves,
// whether one of them takes at least so much, and his threats in the
// position before the computer's last move with what a computer's move
// leaves of them. A gain is the material a move takes: the piece captured,
// plus 80 when a pawn becomes a queen.
#pragma once

#include "search/MoveOrdering.h"

namespace corvane {

// LargestPlayerGain tells whether the player has a move at all on WorkBoard
// and gives the most material one of his moves takes from the computer. It
// stops as soon as a gain of enough is found, or with enough 0 at the first
// move. With only the twelve codes on the board the sets of squares of the
// packed position give his pawns' moves at once and the first piece on each
// ray of his other pieces; otherwise his pieces are scanned square by square,
// the ones nearest the computer's first (they take most often).
int LargestPlayerGain(int enough, bool& anyMove);

// PlayerGainsAtLeast: whether a move of the player on WorkBoard takes at
// least enough (above 0) from the computer. Only the computer's pieces worth
// that much, and the pawns that may become a queen, are looked at, from the
// squares they are on; meaningful only while KnownValuesInUse.
bool PlayerGainsAtLeast(int enough);

// CollectThreats lists the player's threats on WorkBoard, in the position
// where the computer is to move before the last ply: his moves that take
// material, captures and a pawn's step onto row 8. The list holds 64; one cut
// short only weakens the bound ThreatAfter gives. One node at a time uses it.
void CollectThreats();

// ThreatAfter: the largest gain among the threats that still stand after the
// computer's move m, which only empties its origin and fills its
// destination: a threat falls when its target leaves, its attacker is taken
// or its path (or a pawn's step) is blocked. The player then has at least
// that move, so the material after his move is at most the material after m
// less this gain.
int ThreatAfter(const SearchMove& m);

} // namespace corvane
