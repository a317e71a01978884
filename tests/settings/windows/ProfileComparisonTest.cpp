// Our profile-file implementation against the real Windows profile calls: the
// same random sequences of reads and writes on the same odd files, once
// through each, comparing every result and the files' bytes.
//
// Where Wine itself behaves oddly, the comparison allows for it, written down
// here:
// - On every write that changes something, Wine rewrites the whole file in a
//   form of its own: CR LF line ends (a final one included), blank lines
//   dropped, white space around names, "=" and values dropped. Ours keeps
//   every line the write does not concern as it was (as the profile calls of
//   Windows do), so after a change Wine's file must equal ours rewritten in
//   Wine's form (WineForm below), and equal ours byte for byte otherwise.
// - Wine answers reads from a cache of the file it last wrote: a value written
//   with trailing blanks reads back with them, while the file itself yields it
//   without. Written values here therefore never end in white space.
// - Of two lines in a row with nothing before their "=", Wine forgets the
//   second when it reads the file, but keeps both when a deletion brings them
//   together, so its file depends on its cache; such lines are not generated.
// - A list of names cut to the buffer ends in two zeros by the documentation,
//   but Wine's ANSI call copies only up to the first zero after the count; a
//   list read is therefore compared up to there.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string_view>
#include <string>
#include <vector>

#include "ProfileFile.h"
#include "FileBytes.h"

namespace {

std::string ReadBytes(const std::string& path, bool& exists) {
    return testfiles::ReadFileBytes(path, exists);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(testfiles::WriteFileBytes(path, bytes)) << path;
}

std::string Visible(const std::string& bytes) {
    std::string shown;
    for (char c : bytes) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            shown += c;
        }
    }
    return shown;
}

// Join puts texts together (GCC 12 misreads chains of string "+" as overlapping copies).
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts) {
        joined.append(part);
    }
    return joined;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' ||
           c == '\x1a';
}

std::string Trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// WineForm: the file as Wine writes it back after a change.
std::string WineForm(const std::string& bytes) {
    std::string out;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        const std::size_t next = bytes.find_first_of("\r\n", begin);
        const std::size_t end = next == std::string::npos ? bytes.size() : next + 1;
        const std::string line = Trimmed(bytes.substr(begin, end - begin));
        begin = end;
        if (line.empty()) {
            continue;
        }
        const std::size_t closing = line.rfind(']');
        if (line[0] == '[' && closing != std::string::npos && closing > 0) {
            out += Join({"[", Trimmed(line.substr(1, closing - 1)), "]\r\n"});
            continue;
        }
        const std::size_t equals = line.find('=');
        out += equals == std::string::npos ? line : Trimmed(line.substr(0, equals));
        if (equals != std::string::npos) {
            out += Join({"=", Trimmed(line.substr(equals + 1))});
        }
        out += "\r\n";
    }
    return out;
}

// The random material: names in several letter cases, values of every kind.
const char* const SectionNames[] = {"video", "Video", "VIDEO", "audio", "Audio", "common",
                                    "performance", "extra", "x y"};
const char* const KeyNames[] = {"modex", "ModeX", "MODEX", "depth", "music", "Music",
                                "language", "k", "a b", ";c"};
const char* const LineEnds[] = {"\r\n", "\n", "\r\n", "\n", "\r"};

std::string LongText(std::mt19937& random, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>('a' + random() % 26);
    }
    return text;
}

template <typename T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&items)[N]) {
    return items[random() % N];
}

std::string ValueText(std::mt19937& random) {
    switch (random() % 12) {
    case 0: return "1";
    case 1: return "0";
    case 2: return "800";
    case 3: return "some words";
    case 4: return "\"quoted\"";
    case 5: return "'q'";
    case 6: return LongText(random, 240 + random() % 80);
    case 7: return "a=b";
    case 8: return "x;y";
    case 9: return "  lead";
    case 10: return "\"";
    default: return "en";
    }
}

std::string FileLine(std::mt19937& random) {
    const std::string section = Pick(random, SectionNames);
    const std::string key = Pick(random, KeyNames);
    switch (random() % 16) {
    case 0: return Join({"[", section, "]"});
    case 1: return Join({"  [", section, "]  "});
    case 2: return Join({"[", section, "] ; note"});
    case 3: return Join({"[ ", section, " ]"});
    case 4: return Join({"[", section});
    case 5: return "";
    case 6: return "   \t";
    case 7: return "; a comment";
    case 8: return Join({key, " = ", ValueText(random)});
    case 9: return Join({"  ", key, "=  ", ValueText(random), "  "});
    case 10: return key;
    case 11: return Join({key, "="});
    case 13: return Join({key, "=", LongText(random, 300)});
    default: return Join({key, "=", ValueText(random)});
    }
}

std::string OddFile(std::mt19937& random) {
    std::string bytes;
    const bool mixed = random() % 4 == 0;
    const char* lineEnd = Pick(random, LineEnds);
    const int lines = static_cast<int>(random() % 14);
    for (int i = 0; i < lines; ++i) {
        bytes += FileLine(random);
        bytes += mixed ? Pick(random, LineEnds) : lineEnd;
    }
    if (!bytes.empty() && random() % 3 == 0) {
        // No final line end.
        while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) {
            bytes.pop_back();
        }
    }
    return bytes;
}

class ProfileComparison : public ::testing::Test {
  protected:
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        folder = Join({temp, "velorin-profile-", std::to_string(GetCurrentProcessId())});
        CreateDirectoryA(folder.c_str(), nullptr);
    }

    void TearDown() override {
        for (const std::string& file : created) {
            DeleteFileA(file.c_str());
        }
        RemoveDirectoryA(folder.c_str());
    }

    std::string FileNamed(const std::string& name) {
        const std::string path = Join({folder, "\\", name});
        created.push_back(path);
        return path;
    }

    std::string folder;
    std::vector<std::string> created;
};

TEST_F(ProfileComparison, RandomSequencesMatchTheWindowsCalls) {
    constexpr unsigned Sequences = 300;
    constexpr int Steps = 30;
    for (unsigned seed = 1; seed <= Sequences; ++seed) {
        std::mt19937 random(seed);
        const std::string ours = FileNamed(Join({"ours", std::to_string(seed), ".ini"}));
        const std::string wine = FileNamed(Join({"wine", std::to_string(seed), ".ini"}));
        std::string log;
        if (random() % 6 != 0) {
            const std::string start = OddFile(random);
            WriteBytes(ours, start);
            WriteBytes(wine, start);
            log += Join({"start:\n", Visible(start), "\n"});
        }
        for (int step = 0; step < Steps; ++step) {
            const std::string plainSection = Pick(random, SectionNames);
            const std::string plainKey = Pick(random, KeyNames);
            const unsigned kind = random() % 10;
            std::string stepText;
            if (kind < 5) {
                // A read, sometimes with blanks around the names, with various buffers.
                const std::string readSection =
                    random() % 5 == 0 ? Join({" ", plainSection, " "}) : plainSection;
                const std::string readKey = random() % 5 == 0 ? Join({" ", plainKey, "\t"}) : plainKey;
                const std::string fallback = random() % 3 == 0 ? "dflt  " : ValueText(random);
                const std::uint32_t sizes[] = {255, 255, 255, 1, 2, 5, 16};
                const std::uint32_t size = Pick(random, sizes);
                std::vector<char> ourBuffer(size + 1, '#');
                std::vector<char> wineBuffer(size + 1, '#');
                // Now and then without a key (the section's key names) or a section
                // (the file's section names).
                const unsigned names = random() % 12;
                const char* sectionText = names == 0 ? nullptr : readSection.c_str();
                const char* keyText = names <= 1 ? nullptr : readKey.c_str();
                const std::uint32_t ourCount = velorin::ProfileFileRead(
                    sectionText, keyText, fallback.c_str(), ourBuffer.data(), size, ours.c_str());
                const DWORD wineCount = GetPrivateProfileStringA(
                    sectionText, keyText, fallback.c_str(), wineBuffer.data(), size, wine.c_str());
                stepText = Join({"read [", sectionText ? readSection : "(null)", "] ",
                                 keyText ? readKey : "(null)", " default ", fallback, " size ",
                                 std::to_string(size)});
                ASSERT_EQ(ourCount, wineCount)
                    << log << stepText << "\nours: " << Visible(std::string(ourBuffer.data(), size))
                    << "\nwine: " << Visible(std::string(wineBuffer.data(), size));
                // A list's text is compared up to the zero after the count: Wine's
                // ANSI call copies no further, so a cut list lacks its second zero.
                const std::size_t compared = keyText != nullptr ? size : std::min<std::size_t>(size, wineCount + 1);
                ASSERT_EQ(std::string(ourBuffer.data(), compared),
                          std::string(wineBuffer.data(), compared))
                    << log << stepText;
            } else {
                // Sometimes with blanks before the names, which a lookup ignores.
                const std::string section =
                    random() % 6 == 0 ? Join({"  ", plainSection}) : plainSection;
                const std::string key = random() % 6 == 0 ? Join({" ", plainKey}) : plainKey;
                std::string value = ValueText(random);
                const char* valueText = value.c_str();
                const char* keyText = key.c_str();
                if (kind == 8) {
                    valueText = nullptr;
                    stepText = Join({"delete key [", section, "] ", key});
                } else if (kind == 9 && random() % 2 == 0) {
                    keyText = nullptr;
                    stepText = Join({"delete section [", section, "]"});
                } else {
                    stepText = Join({"write [", section, "] ", key, "=", value});
                }
                const std::int32_t ourResult =
                    velorin::ProfileFileWrite(section.c_str(), keyText, valueText, ours.c_str());
                const BOOL wineResult =
                    WritePrivateProfileStringA(section.c_str(), keyText, valueText, wine.c_str());
                ASSERT_EQ(ourResult != 0, wineResult != 0) << log << stepText;
            }
            log += Join({stepText, "\n"});
            bool ourExists = false;
            bool wineExists = false;
            const std::string ourBytes = ReadBytes(ours, ourExists);
            const std::string wineBytes = ReadBytes(wine, wineExists);
            ASSERT_EQ(ourExists, wineExists) << log;
            ASSERT_TRUE(wineBytes == ourBytes || wineBytes == WineForm(ourBytes))
                << log << "ours:\n" << Visible(ourBytes) << "\nwine:\n" << Visible(wineBytes);
        }
    }
}

} // namespace
