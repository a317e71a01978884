// Fuzzes our profile-file reader and writer with arbitrary file bytes and
// operations: nothing may crash or read out of bounds, a read always ends in
// a zero inside the buffer, a plain value written reads back as written, and a
// write changes one line only (a deletion removes at most one).
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "ProfileFile.h"
#include "FileBytes.h"

namespace {

std::string FuzzFile() {
    static const std::string path = "/tmp/velorin-profile-fuzz-" + std::to_string(getpid()) + ".ini";
    return path;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    if (!testfiles::WriteFileBytes(path, bytes)) {
        std::abort();
    }
}

std::string ReadBytes(const std::string& path) { return testfiles::ReadFileOr(path, ""); }

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A plain name or value: a few letters that no profile rule treats specially.
std::string Plain(const std::uint8_t*& data, std::size_t& size) {
    std::string text;
    const std::size_t length = size > 0 ? 1 + data[0] % 6 : 1;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t byte = size > 0 ? data[0] : 0;
        if (size > 0) {
            ++data;
            --size;
        }
        text += static_cast<char>('a' + byte % 26);
    }
    return text;
}

std::string Read(const std::string& section, const std::string& key, const char* fallback,
                 std::uint32_t bufferSize) {
    std::string buffer(bufferSize + 1, '\x7f');
    const std::uint32_t count = velorin::ProfileFileRead(section.c_str(), key.c_str(), fallback,
                                                         buffer.data(), bufferSize,
                                                         FuzzFile().c_str());
    Check(count < bufferSize);
    Check(buffer[count] == '\0');
    Check(buffer[bufferSize] == '\x7f');
    return buffer.substr(0, count);
}

// RemovedPart is what of before is missing from after, between their longest
// common beginning and end.
std::string RemovedPart(const std::string& before, const std::string& after) {
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    return before.substr(prefix, before.size() - prefix - suffix);
}

// LineEndsIn counts CR LF, LF and lone CR.
int LineEndsIn(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++count;
        }
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t fileLength = data[0] % (size - 1);
    const std::string start(reinterpret_cast<const char*>(data + 1), fileLength);
    data += 1 + fileLength;
    size -= 1 + fileLength;
    WriteBytes(FuzzFile(), start);

    // Reads of arbitrary names, lists included, with small and large buffers.
    const std::uint32_t sizes[] = {1, 2, 3, 7, 255};
    for (std::uint32_t bufferSize : sizes) {
        std::string buffer(bufferSize + 1, '\x7f');
        velorin::ProfileFileRead(nullptr, nullptr, "d", buffer.data(), bufferSize,
                                 FuzzFile().c_str());
        Check(buffer[bufferSize] == '\x7f');
        velorin::ProfileFileRead("a", nullptr, "d", buffer.data(), bufferSize, FuzzFile().c_str());
        Check(buffer[bufferSize] == '\x7f');
    }

    while (size > 0) {
        const std::uint8_t operation = data[0] % 4;
        ++data;
        --size;
        const std::string section = Plain(data, size);
        const std::string key = Plain(data, size);
        const std::string before = ReadBytes(FuzzFile());
        switch (operation) {
        case 0: {
            const std::string value = Plain(data, size);
            Check(velorin::ProfileFileWrite(section.c_str(), key.c_str(), value.c_str(),
                                            FuzzFile().c_str()) != 0);
            Check(Read(section, key, "", 255) == value);
            // One line replaced or added: no line end of the file went away.
            Check(LineEndsIn(RemovedPart(before, ReadBytes(FuzzFile()))) == 0);
            break;
        }
        case 1: {
            Check(velorin::ProfileFileWrite(section.c_str(), key.c_str(), nullptr,
                                            FuzzFile().c_str()) != 0);
            const std::string after = ReadBytes(FuzzFile());
            // At most one whole line went away, nothing came in.
            Check(after.size() <= before.size());
            Check(LineEndsIn(RemovedPart(before, after)) <= 1);
            break;
        }
        case 2:
            Check(velorin::ProfileFileWrite(section.c_str(), nullptr, nullptr,
                                            FuzzFile().c_str()) != 0);
            Check(ReadBytes(FuzzFile()).size() <= before.size());
            break;
        default:
            Read(section, key, "fallback  ", 1 + static_cast<std::uint32_t>(key.size()));
            break;
        }
    }
    return 0;
}
