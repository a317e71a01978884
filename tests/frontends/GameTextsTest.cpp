// The text table: every text has a key of its own and an English text, and
// the placeholders are filled in as a translation places them.
#include "GameTexts.h"
#include "GamePlay.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace frontend;

// Checks the text table from the ids down to finished sentences. The first test goes from an id to
// its key and back through FindTextKey, so two ids sharing a key, or a key that finds another id,
// both fail. The later tests fill patterns through FormatText and Say, then swap single entries
// with SetText and expect sentences and move lists to follow the table they are given.
TEST(GameTexts, EveryTextHasAKeyOfItsOwnAndEnglish) {
    std::set<std::string> keys;
    for (std::size_t i = 0; i < TextCount; ++i) {
        const auto id = static_cast<TextId>(i);
        const std::string key = TextKey(id);
        EXPECT_FALSE(key.empty()) << i;
        EXPECT_FALSE(std::string(EnglishText(id)).empty()) << key;
        EXPECT_TRUE(keys.insert(key).second) << "key used twice: " << key;
        // Starts at Count, which the loop never reaches, so a lookup that reports success without
        // setting found fails the comparison below.
        TextId found = TextId::Count;
        ASSERT_TRUE(FindTextKey(key, found)) << key;
        EXPECT_EQ(found, id) << key;
    }
    TextId unused;
    EXPECT_FALSE(FindTextKey("NoSuchText", unused));
}

TEST(GameTexts, PlaceholdersAndReplacedTexts) {
    struct Case {
        const char* pattern;
        const char* filled;
    };
    // The two arguments stand for %1 and %2. %3 still counts as a placeholder and comes out empty,
    // while %4, %x and a lone % at the end stay as written.
    const Case cases[] = {
        {"The %1 on %2.", "The knight on b8."},
        {"%2 before %1", "b8 before knight"}, // a translation may turn the order round
        {"100%% sure", "100% sure"},
        {"%3 is missing", " is missing"},
        {"ends with %", "ends with %"},
        {"%4 %x", "%4 %x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatText(c.pattern, {"knight", "b8"}), c.filled) << c.pattern;
    }
    TextTable table = EnglishTexts();
    EXPECT_EQ(Say(table, TextId::NoPieceThere, {"e3"}), "There is no piece on e3.");
    SetText(table, TextId::NoPieceThere, "Kein Stein auf %1.");
    EXPECT_EQ(Say(table, TextId::NoPieceThere, {"e3"}), "Kein Stein auf e3.");
    EXPECT_EQ(Say(EnglishTexts(), TextId::ComputerOnlyEnPassant),
              "The computer has no move it may make: its only legal move is an en passant "
              "capture, which it does not make. The game ends.");
}

TEST(GameTexts, MoveListsInTheLanguagesLettersAndPgnInEnglish) {
    GameRecord game;
    game.turn.playerWhite = true;
    for (const char* san : {"e4", "Nf6", "Bc4", "Nxe4"}) {
        HalfMoveRecord record;
        record.moved = true;
        record.facts.san = san;
        game.moves.push_back(record);
    }
    TextTable texts = EnglishTexts();
    EXPECT_EQ(NumberedMovesInLetters(game, texts), NumberedMoves(game));
    for (auto [id, letter] : {std::pair{TextId::LetterBishop, "L"}, {TextId::LetterKnight, "S"}}) {
        SetText(texts, id, letter);
    }
    EXPECT_EQ(NumberedMovesInLetters(game, texts),
              (std::vector<std::string>{"1. e4 Sf6", "2. Lc4 Sxe4"}));
    // The records keep their English letters: the changed table alters what NumberedMovesInLetters
    // writes, not the stored san.
    EXPECT_EQ(NumberedMoves(game), (std::vector<std::string>{"1. e4 Nf6", "2. Bc4 Nxe4"}));
}
