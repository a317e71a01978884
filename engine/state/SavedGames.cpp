// SavedGames: writing the game to a text file and reading it back.
//
// A line holds one value: an optional minus sign and digits. A load also takes
// a fraction after a point (a 16-bit field receives the nearest whole number,
// a spare real the value itself) and lines ended by LF alone, as left by tools
// that convert line ends; the last line may lack its line end. Anything else,
// including blanks, empty lines and a CR without LF, makes the file unreadable.
#include "state/SavedGames.h"

#include "state/EngineState.h"
#include "state/FileReplace.h"
#include "state/MoveHistory.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace corvane {

namespace {

// LoadedGame: a saved game that has been read and checked, waiting to become the game.
struct LoadedGame {
    std::int16_t MoveNumber;
    std::int16_t PlayerColorFlag;
    std::int16_t SearchLevel;
    Board Positions[HistoryEntries];
    StateRecord Records[HistoryEntries];
};

// PendingLoad: where a load puts the file's values until the whole file has
// been checked. Fixed-size static storage like the engine's tables, so that a
// load allocates nothing and needs no large stack; its contents mean nothing
// between calls.
LoadedGame PendingLoad;

// The longest file name a save accepts, terminating zero not counted.
constexpr std::size_t LongestFileName = 4095;

// ---- Writing ---------------------------------------------------------------

// WriteValue writes one value as a line of its decimal digits and CR LF.
bool WriteValue(std::FILE* file, std::int64_t value) {
    char line[24];
    const std::to_chars_result digits = std::to_chars(line, line + sizeof line - 2, value);
    if (digits.ec != std::errc{}) {
        return false;
    }
    char* end = digits.ptr;
    *end++ = '\r';
    *end++ = '\n';
    const auto length = static_cast<std::size_t>(end - line);
    return std::fwrite(line, 1, length, file) == length;
}

// WriteSpare writes a spare real as the whole number at or below it. A value
// beyond LargestSpare (or not a number) is refused: its line would not load.
bool WriteSpare(std::FILE* file, double value) {
    if (!(std::fabs(value) <= LargestSpare)) {
        return false;
    }
    return WriteValue(file, static_cast<std::int64_t>(std::floor(value)));
}

// FileNameLength gives the length of fileName, 0 for a missing, empty or
// overlong name.
std::size_t FileNameLength(const char* fileName) {
    if (fileName == nullptr) {
        return 0;
    }
    std::size_t length = 0;
    while (length <= LongestFileName && fileName[length] != '\0') {
        ++length;
    }
    return length > LongestFileName ? 0 : length;
}

// ---- Reading ---------------------------------------------------------------

// LineReader: a file read through a small buffer, one line at a time.
struct LineReader {
    std::FILE* File;
    unsigned char Buffer[4096];
    std::size_t Length;
    std::size_t Position;
    bool Failed; // a read error occurred
};

// ValueText: the characters of one line, line end removed.
struct ValueText {
    char Chars[LongestSavedValue];
    int Length;
};

// How a line ended.
enum class LineKind {
    Ended,   // by its line end
    Unended, // by the end of the file, after at least one character
    Nothing, // the file had ended before the line began
    Bad,     // too long, a CR without LF, or a read error
};

// NextByte gives the file's next byte, or -1 at its end or on a read error.
int NextByte(LineReader& reader) {
    if (reader.Position == reader.Length) {
        reader.Position = 0;
        reader.Length = std::fread(reader.Buffer, 1, sizeof reader.Buffer, reader.File);
        if (reader.Length == 0) {
            reader.Failed = reader.Failed || std::ferror(reader.File) != 0;
            return -1;
        }
    }
    return reader.Buffer[reader.Position++];
}

// ReadLine reads the next line into text; its line end is CR LF or LF.
LineKind ReadLine(LineReader& reader, ValueText& text) {
    text.Length = 0;
    bool afterCarriageReturn = false;
    for (;;) {
        const int byte = NextByte(reader);
        if (byte < 0) {
            if (reader.Failed || afterCarriageReturn) {
                return LineKind::Bad;
            }
            return text.Length == 0 ? LineKind::Nothing : LineKind::Unended;
        }
        if (byte == '\n') {
            return LineKind::Ended;
        }
        if (afterCarriageReturn) {
            return LineKind::Bad; // a CR must be followed by LF
        }
        if (byte == '\r') {
            afterCarriageReturn = true;
        } else if (text.Length == LongestSavedValue) {
            return LineKind::Bad;
        } else {
            text.Chars[text.Length++] = static_cast<char>(byte);
        }
    }
}

// DecimalNumber: a value line taken apart.
struct DecimalNumber {
    bool Negative;
    std::int64_t Whole; // the digits before the point; anything above 2^53 reads as 2^53 + 1
    bool HalfOrMore;    // the digits after the point make one half or more
};

constexpr std::int64_t LargestWhole = std::int64_t{1} << 53;

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// ParseDecimal accepts an optional minus sign, one or more digits and an
// optional point followed by one or more digits, and nothing else.
bool ParseDecimal(const ValueText& text, DecimalNumber& number) {
    number = {false, 0, false};
    int i = 0;
    if (i < text.Length && text.Chars[i] == '-') {
        number.Negative = true;
        ++i;
    }
    const int wholeStart = i;
    for (; i < text.Length && IsDigit(text.Chars[i]); ++i) {
        if (number.Whole <= LargestWhole) {
            number.Whole = number.Whole * 10 + (text.Chars[i] - '0');
        }
    }
    if (number.Whole > LargestWhole) {
        number.Whole = LargestWhole + 1;
    }
    if (i == wholeStart) {
        return false;
    }
    if (i < text.Length && text.Chars[i] == '.') {
        const int fractionStart = ++i;
        while (i < text.Length && IsDigit(text.Chars[i])) {
            ++i;
        }
        if (i == fractionStart) {
            return false;
        }
        number.HalfOrMore = text.Chars[fractionStart] >= '5';
    }
    return i == text.Length;
}

// ValueReader: the file being read and the number of values it still owes,
// so that only the last value may end with the file instead of a line end.
struct ValueReader {
    LineReader Lines;
    long ValuesLeft;
};

// ReadValueText reads the next value's line.
bool ReadValueText(ValueReader& reader, ValueText& text) {
    if (reader.ValuesLeft <= 0) {
        return false;
    }
    --reader.ValuesLeft;
    const LineKind kind = ReadLine(reader.Lines, text);
    return kind == LineKind::Ended || (kind == LineKind::Unended && reader.ValuesLeft == 0);
}

// ReadInt16 reads a value for a 16-bit field: the nearest whole number, halves
// away from zero; a value that does not fit is refused.
bool ReadInt16(ValueReader& reader, std::int16_t& value) {
    ValueText text;
    DecimalNumber number;
    if (!ReadValueText(reader, text) || !ParseDecimal(text, number)) {
        return false;
    }
    const std::int64_t magnitude = number.Whole + (number.HalfOrMore ? 1 : 0);
    const std::int64_t nearest = number.Negative ? -magnitude : magnitude;
    if (nearest < INT16_MIN || nearest > INT16_MAX) {
        return false;
    }
    value = static_cast<std::int16_t>(nearest);
    return true;
}

// ReadSpare reads a spare real, unchanged; its whole part may not exceed
// LargestSpare, so the value is at most LargestSpare once held as a real.
bool ReadSpare(ValueReader& reader, double& value) {
    ValueText text;
    DecimalNumber number;
    if (!ReadValueText(reader, text) || !ParseDecimal(text, number) ||
        number.Whole > LargestWhole) {
        return false;
    }
    const char* end = text.Chars + text.Length;
    const std::from_chars_result parsed = std::from_chars(text.Chars, end, value);
    return parsed.ec == std::errc{} && parsed.ptr == end && std::fabs(value) <= LargestSpare;
}

// ReadSavedGame reads the whole file into game and checks it: true only for a
// complete saved game with a move number of 0 to 500 and nothing after its
// last value but that value's line end.
bool ReadSavedGame(std::FILE* file, LoadedGame& game) {
    ValueReader reader{};
    reader.Lines.File = file;
    reader.ValuesLeft = SavedHeaderValues; // at least; the exact count follows from n
    std::int16_t moveNumber = 0;
    if (!ReadInt16(reader, moveNumber) || moveNumber < 0 || moveNumber > LastHalfMove) {
        return false;
    }
    game.MoveNumber = moveNumber;
    reader.ValuesLeft = SavedHeaderValues - 1 + long{SavedValuesPerHalfMove} * (moveNumber + 1);
    if (!ReadInt16(reader, game.PlayerColorFlag) || !ReadInt16(reader, game.SearchLevel)) {
        return false;
    }
    for (int h = 0; h <= moveNumber; ++h) {
        for (int row = FirstIndex; row <= LastIndex; ++row) {
            for (int column = FirstIndex; column <= LastIndex; ++column) {
                if (!ReadInt16(reader, At(game.Positions[h], column, row))) {
                    return false;
                }
            }
        }
    }
    for (int h = 0; h <= moveNumber; ++h) {
        StateRecord& record = game.Records[h];
        if (!ReadInt16(reader, record.State) || !ReadInt16(reader, record.ComputerKingSide) ||
            !ReadInt16(reader, record.ComputerQueenSide) ||
            !ReadInt16(reader, record.PlayerKingSide) ||
            !ReadInt16(reader, record.PlayerQueenSide) || !ReadSpare(reader, record.Spare2) ||
            !ReadSpare(reader, record.Spare1)) {
            return false;
        }
    }
    ValueText rest;
    return ReadLine(reader.Lines, rest) == LineKind::Nothing;
}

// CommitLoadedGame makes a checked saved game the game: the colour flag, the
// level and the history entries 0 to n, the playing cells of entry n on
// GameBoard, MoveNumber n, and the game state and castling flags recorded
// with entry n, as a take-back to it would restore them. Keeping the values of
// the game before would let a king that has moved castle, or carry an ended
// game's state into the loaded one.
std::int32_t CommitLoadedGame(const LoadedGame& game) {
    const int n = game.MoveNumber;
    PlayerColorFlag = game.PlayerColorFlag;
    SearchLevel = game.SearchLevel;
    for (int h = 0; h <= n; ++h) {
        PositionHistory[h] = game.Positions[h];
        StateHistory[h] = game.Records[h];
    }
    CopyBoard(GameBoard, PositionHistory[n]);
    MoveNumber = game.MoveNumber;
    RestoreStateRecord();
    return n;
}

} // namespace

bool WriteSavedGame(std::FILE* file) {
    const int n = MoveNumber;
    if (n < 0 || n > LastHalfMove) {
        return false;
    }
    if (!WriteValue(file, n) || !WriteValue(file, PlayerColorFlag) ||
        !WriteValue(file, SearchLevel)) {
        return false;
    }
    for (int h = 0; h <= n; ++h) {
        for (int row = FirstIndex; row <= LastIndex; ++row) {
            for (int column = FirstIndex; column <= LastIndex; ++column) {
                if (!WriteValue(file, At(PositionHistory[h], column, row))) {
                    return false;
                }
            }
        }
    }
    for (int h = 0; h <= n; ++h) {
        const StateRecord& record = StateHistory[h];
        if (!WriteValue(file, record.State) || !WriteValue(file, record.ComputerKingSide) ||
            !WriteValue(file, record.ComputerQueenSide) ||
            !WriteValue(file, record.PlayerKingSide) || !WriteValue(file, record.PlayerQueenSide) ||
            !WriteSpare(file, record.Spare2) || !WriteSpare(file, record.Spare1)) {
            return false;
        }
    }
    return true;
}

std::int32_t SaveGame(const char* fileName) {
    char temporaryName[LongestFileName + TemporarySuffixLength + 1];
    const std::size_t length = FileNameLength(fileName);
    if (length == 0) {
        return 0;
    }
    std::FILE* file = CreateFileBeside(fileName, length, temporaryName);
    if (file == nullptr) {
        return 0;
    }
    bool written = WriteSavedGame(file) && std::fflush(file) == 0 && FlushToDisk(file);
    written = std::fclose(file) == 0 && written;
    // Only a complete file replaces the target; otherwise the target stays as it was.
    if (!written || !MoveFileOver(temporaryName, fileName)) {
        std::remove(temporaryName);
        return 0;
    }
    return 1;
}

std::int32_t LoadGameFrom(std::FILE* file) {
    if (!ReadSavedGame(file, PendingLoad)) {
        return LoadFailed;
    }
    return CommitLoadedGame(PendingLoad);
}

std::int32_t LoadGame(const char* fileName) {
    if (fileName == nullptr || fileName[0] == '\0') {
        return 0;
    }
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return 0;
    }
    const bool good = ReadSavedGame(file, PendingLoad);
    std::fclose(file);
    return good ? CommitLoadedGame(PendingLoad) : 0;
}

} // namespace corvane
