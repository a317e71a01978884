// ProfileFile: profile (INI) files read and written with the rules of the
// Windows profile calls, keeping every line a write does not concern.
//
// A file is read as lines, each ended by CR LF, LF or a lone CR. A line whose
// text (without surrounding white space) starts with "[" and holds a "]"
// begins a section named by the text between the "[" and the last "]", without
// surrounding white space; any other non-blank line is an entry of the section
// above it: the name before the first "=" and the value after it, both without
// surrounding white space, or, with no "=", a name without a value (a comment
// is such an entry). Entries above the first section belong to no section.
// Names are matched without regard to letter case. Reads and writes use the
// first section of a name only; deleting a key looks on through the later
// sections of that name until one holds it.
#include "ProfileFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

namespace {

// The white space the profile calls strip, the DOS end-of-file mark among it.
bool IsProfileSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' ||
           c == '\x1a';
}

std::string_view TrimFront(std::string_view text) {
    while (!text.empty() && IsProfileSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    text = TrimFront(text);
    while (!text.empty() && IsProfileSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

enum class LineKind { Blank, Section, Entry };

// One line of the file, as its byte range and what it holds.
struct ProfileLine {
    std::size_t Begin;     // first byte
    std::size_t TextEnd;   // end of the text, before the line end
    std::size_t End;       // end of the line, its line end included
    LineKind Kind;
    std::string_view Name; // section name, or entry name
    bool HasValue;         // the entry has a "="
    std::string_view Value;
};

// The file's bytes and its lines.
struct ProfileText {
    std::string Bytes;
    std::vector<ProfileLine> Lines;
};

ProfileLine ParseLine(std::string_view bytes, std::size_t begin, std::size_t end) {
    ProfileLine line{begin, end, end, LineKind::Blank, {}, false, {}};
    std::size_t textEnd = end;
    while (textEnd > begin && (bytes[textEnd - 1] == '\n' || bytes[textEnd - 1] == '\r')) {
        --textEnd;
    }
    line.TextEnd = textEnd;
    const std::string_view text = Trim(bytes.substr(begin, end - begin));
    if (text.empty()) {
        return line;
    }
    if (text.front() == '[') {
        const std::size_t closing = text.rfind(']');
        if (closing != std::string_view::npos && closing > 0) {
            line.Kind = LineKind::Section;
            line.Name = Trim(text.substr(1, closing - 1));
            return line;
        }
    }
    line.Kind = LineKind::Entry;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        line.Name = text;
    } else {
        line.Name = Trim(text.substr(0, equals));
        line.HasValue = true;
        line.Value = Trim(text.substr(equals + 1));
    }
    return line;
}

// SplitLines cuts after each line end: CR LF, LF, or a CR alone.
void SplitLines(ProfileText& profile) {
    profile.Lines.clear();
    const std::string_view bytes = profile.Bytes;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        const std::size_t next = bytes.find_first_of("\r\n", begin);
        std::size_t end = bytes.size();
        if (next != std::string_view::npos) {
            end = next + 1;
            if (bytes[next] == '\r' && end < bytes.size() && bytes[end] == '\n') {
                ++end;
            }
        }
        profile.Lines.push_back(ParseLine(bytes, begin, end));
        begin = end;
    }
}

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadProfileText(const char* file, ProfileText& profile) {
    profile.Bytes.clear();
    profile.Lines.clear();
    std::FILE* stream = std::fopen(file, "rb");
    if (stream == nullptr) {
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    char chunk[4096];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof(chunk), stream)) > 0) {
        profile.Bytes.append(chunk, count);
    }
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) {
        return ReadResult::Failed;
    }
    SplitLines(profile);
    return ReadResult::Read;
}

bool WriteProfileText(const char* file, const std::string& bytes) {
    std::FILE* stream = std::fopen(file, "wb");
    if (stream == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    const bool closed = std::fclose(stream) == 0;
    return written && closed;
}

// The lines of one section: its header and the lines up to the next header.
struct SectionRange {
    std::size_t Header; // index of the header line
    std::size_t End;    // index after its last line
};

constexpr std::size_t NoLine = static_cast<std::size_t>(-1);

SectionRange SectionAt(const ProfileText& profile, std::size_t header) {
    std::size_t end = header + 1;
    while (end < profile.Lines.size() && profile.Lines[end].Kind != LineKind::Section) {
        ++end;
    }
    return {header, end};
}

// FindSection gives the first section named name, or NoLine; sections without
// a name are never found.
std::size_t FindSection(const ProfileText& profile, std::string_view name, std::size_t from = 0) {
    for (std::size_t i = from; i < profile.Lines.size(); ++i) {
        const ProfileLine& line = profile.Lines[i];
        if (line.Kind == LineKind::Section && !line.Name.empty() && SameName(line.Name, name)) {
            return i;
        }
    }
    return NoLine;
}

// FindEntry gives the section's first entry named name (with or without a
// value), or NoLine.
std::size_t FindEntry(const ProfileText& profile, SectionRange section, std::string_view name) {
    for (std::size_t i = section.Header + 1; i < section.End; ++i) {
        const ProfileLine& line = profile.Lines[i];
        if (line.Kind == LineKind::Entry && SameName(line.Name, name)) {
            return i;
        }
    }
    return NoLine;
}

// LineEnd is what new lines end with: the end of the file's first line, or CR LF.
std::string LineEnd(const ProfileText& profile) {
    for (const ProfileLine& line : profile.Lines) {
        if (line.End > line.TextEnd) {
            return profile.Bytes.substr(line.TextEnd, line.End - line.TextEnd);
        }
    }
    return "\r\n";
}

// InsertLines puts text (whole lines) at byte offset at, first ending the line
// before it when that line is the file's last and has no line end.
void InsertLines(ProfileText& profile, std::size_t at, const std::string& text) {
    std::string inserted = text;
    if (at > 0 && at == profile.Bytes.size()) {
        const char last = profile.Bytes.back();
        if (last != '\n' && last != '\r') {
            inserted.insert(0, LineEnd(profile));
        }
    }
    profile.Bytes.insert(at, inserted);
}

// CopyValue places value in buffer as the Windows reader does: the value ends
// at a zero byte, a value in matching quotes loses them, and at most size - 1
// characters are kept.
std::uint32_t CopyValue(std::string_view value, char* buffer, std::uint32_t size) {
    value = value.substr(0, value.find('\0'));
    bool quoted = false;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        quoted = true;
        value.remove_prefix(1);
    }
    std::size_t length = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), length);
    // The closing quote goes only when the whole rest fitted the buffer.
    if (quoted && size >= value.size() && length > 0) {
        --length;
    }
    buffer[length] = '\0';
    return static_cast<std::uint32_t>(length);
}

// ListNames fills buffer with names, each ending in a zero and the list in a
// second zero; a name that does not fit is cut and the list still ends in two
// zeros, the result then being size - 2.
std::uint32_t ListNames(const std::vector<std::string_view>& names, char* buffer,
                        std::uint32_t size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t room = size - 1; // characters left before the list's last zero
    std::size_t used = 0;
    for (std::string_view name : names) {
        if (name.size() + 1 >= room) {
            std::memcpy(buffer + used, name.data(), room - 1);
            used += room - 1;
            buffer[used] = '\0';
            buffer[used + 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + used, name.data(), name.size());
        used += name.size();
        buffer[used++] = '\0';
        room -= name.size() + 1;
    }
    buffer[used] = '\0';
    return static_cast<std::uint32_t>(used);
}

} // namespace

std::uint32_t ProfileFileRead(const char* section, const char* key, const char* defaultValue,
                              char* buffer, std::uint32_t size, const char* file) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    ProfileText profile;
    if (file == nullptr || ReadProfileText(file, profile) == ReadResult::Failed) {
        profile = ProfileText{};
    }
    // The default loses its trailing blanks.
    std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
    while (!fallback.empty() && fallback.back() == ' ') {
        fallback.remove_suffix(1);
    }

    if (section == nullptr) {
        // Every section's name, duplicates included; the default is not used.
        std::vector<std::string_view> names;
        for (const ProfileLine& line : profile.Lines) {
            if (line.Kind == LineKind::Section && !line.Name.empty()) {
                names.push_back(line.Name);
            }
        }
        return ListNames(names, buffer, size);
    }
    if (key == nullptr) {
        // The key names of the first section of exactly that name (blanks
        // count here), leaving out comments and lines without "="; the
        // default when there are none.
        if (*section == '\0') {
            return 0;
        }
        std::vector<std::string_view> names;
        const std::size_t listed = FindSection(profile, section);
        if (listed != NoLine) {
            const SectionRange range = SectionAt(profile, listed);
            for (std::size_t i = range.Header + 1; i < range.End; ++i) {
                const ProfileLine& line = profile.Lines[i];
                if (line.Kind == LineKind::Entry && !line.Name.empty() && line.Name[0] != ';' &&
                    line.HasValue) {
                    names.push_back(line.Name);
                }
            }
        }
        if (names.empty() || size <= 2) {
            // Here the default keeps its trailing blanks.
            return CopyValue(defaultValue != nullptr ? defaultValue : "", buffer, size);
        }
        return ListNames(names, buffer, size);
    }
    if (*key == '\0') {
        // An empty key name finds nothing, not even the default.
        return 0;
    }
    const std::size_t header = FindSection(profile, Trim(section));
    if (header != NoLine) {
        const std::size_t entry = FindEntry(profile, SectionAt(profile, header), Trim(key));
        if (entry != NoLine && profile.Lines[entry].HasValue) {
            return CopyValue(profile.Lines[entry].Value, buffer, size);
        }
    }
    return CopyValue(fallback, buffer, size);
}

std::int32_t ProfileFileWrite(const char* section, const char* key, const char* value,
                              const char* file) {
    if (section == nullptr || file == nullptr) {
        return 0;
    }
    ProfileText profile;
    const ReadResult read = ReadProfileText(file, profile);
    if (read == ReadResult::Failed) {
        return 0;
    }
    if (read == ReadResult::Read) {
        // A file that cannot be written is refused, even when nothing would change.
        std::FILE* check = std::fopen(file, "r+b");
        if (check == nullptr) {
            return 0;
        }
        std::fclose(check);
    }

    const std::string_view sectionName = section;
    if (key == nullptr) {
        // Deletes the first section of that name with all its lines.
        const std::size_t header = FindSection(profile, sectionName);
        if (header == NoLine) {
            return 1;
        }
        const SectionRange range = SectionAt(profile, header);
        const std::size_t begin = profile.Lines[range.Header].Begin;
        const std::size_t end =
            range.End < profile.Lines.size() ? profile.Lines[range.End].Begin : profile.Bytes.size();
        profile.Bytes.erase(begin, end - begin);
        return WriteProfileText(file, profile.Bytes) ? 1 : 0;
    }

    const std::string_view keyName = key;
    if (value == nullptr) {
        // Deletes the key from the first section of that name that holds it.
        for (std::size_t header = FindSection(profile, sectionName); header != NoLine;
             header = FindSection(profile, sectionName, header + 1)) {
            const std::size_t entry = FindEntry(profile, SectionAt(profile, header), keyName);
            if (entry != NoLine) {
                const ProfileLine& line = profile.Lines[entry];
                profile.Bytes.erase(line.Begin, line.End - line.Begin);
                return WriteProfileText(file, profile.Bytes) ? 1 : 0;
            }
        }
        return 1;
    }

    // A value is stored without its leading white space; new names likewise.
    const std::string_view text = TrimFront(value);
    const std::string_view wantedSection = Trim(sectionName);
    const std::string_view wantedKey = Trim(keyName);
    const std::string lineEnd = LineEnd(profile);
    const std::size_t header = FindSection(profile, wantedSection);
    if (header == NoLine) {
        std::string added = "[";
        added += TrimFront(sectionName);
        added += "]" + lineEnd;
        added += TrimFront(keyName);
        added += "=";
        added += text;
        added += lineEnd;
        InsertLines(profile, profile.Bytes.size(), added);
        return WriteProfileText(file, profile.Bytes) ? 1 : 0;
    }
    const SectionRange range = SectionAt(profile, header);
    const std::size_t entry = FindEntry(profile, range, wantedKey);
    if (entry != NoLine) {
        const ProfileLine& line = profile.Lines[entry];
        if (line.HasValue && line.Value == text) {
            return 1;
        }
        std::string replaced(line.Name);
        replaced += "=";
        replaced += text;
        profile.Bytes.replace(line.Begin, line.TextEnd - line.Begin, replaced);
        return WriteProfileText(file, profile.Bytes) ? 1 : 0;
    }
    // A new key goes after the section's last entry, before any blank lines.
    std::size_t after = range.Header;
    for (std::size_t i = range.Header + 1; i < range.End; ++i) {
        if (profile.Lines[i].Kind == LineKind::Entry) {
            after = i;
        }
    }
    std::string added(TrimFront(keyName));
    added += "=";
    added += text;
    added += lineEnd;
    InsertLines(profile, profile.Lines[after].End, added);
    return WriteProfileText(file, profile.Bytes) ? 1 : 0;
}

} // namespace velorin
