/* The game program's resource, control and command identifiers, shared by
   Velorin.rc, the window code and the driver program that plays it from
   outside. Plain defines, as the resource compiler reads them too. */
#pragma once

/* The accelerator table of the menu's shortcuts. */
#define VELORIN_ACCELERATORS 200

/* Child controls of the game window. */
#define VELORIN_STATUS_LINE 3001
#define VELORIN_TURN_LABEL 3002
#define VELORIN_PLAYERS_LABEL 3003
#define VELORIN_MOVES_HEADING 3004
#define VELORIN_MOVE_LIST 3005
#define VELORIN_CAPTURED_LABEL 3006
#define VELORIN_END_LABEL 3007

/* The dialog that chooses a game of a PGN file, and its list. */
#define VELORIN_PGN_CHOICE 300
#define VELORIN_PGN_GAMES 3010

/* The new game's dialog: the player's colour and the strength. */
#define VELORIN_NEW_GAME_DIALOG 301
#define VELORIN_NEW_COLOUR_GROUP 3020
#define VELORIN_NEW_AS_WHITE 3021
#define VELORIN_NEW_AS_BLACK 3022
#define VELORIN_NEW_STRENGTH_GROUP 3023
#define VELORIN_NEW_LEVEL_0 3024
#define VELORIN_NEW_LEVEL_1 3025
#define VELORIN_NEW_LEVEL_2 3026

/* Menu commands. */
#define VELORIN_NEW_WHITE 100
#define VELORIN_NEW_BLACK 101
#define VELORIN_NEW_GAME 102
#define VELORIN_STRENGTH_0 110
#define VELORIN_STRENGTH_1 111
#define VELORIN_STRENGTH_2 112
#define VELORIN_TAKE_BACK 120
#define VELORIN_RESIGN 121
#define VELORIN_REDO 122
#define VELORIN_HINT 123
#define VELORIN_FLIP 124
#define VELORIN_OPEN 130
#define VELORIN_SAVE 131
#define VELORIN_PREFERENCES 140
#define VELORIN_EXIT 150
#define VELORIN_HOW_TO_PLAY 160
#define VELORIN_ABOUT 161
#define VELORIN_COPY_FEN 170
#define VELORIN_PASTE_FEN 171
