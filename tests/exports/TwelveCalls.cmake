# The twelve calls the engine's library exports, sorted, for the checks of
# its symbol and export tables.
set(expected ChessCompFrom ChessCompSearch ChessCompTo ChessGetBoard ChessGetGamestate
    ChessGetPlayerColor ChessIsAllowed ChessLoad ChessMoveBack ChessNewGame ChessSave ChessUserMove)
