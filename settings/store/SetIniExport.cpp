// SetIniExport: SETINI for outside callers, on OLE byte strings.
//
// Another program loads this executable as a library and calls SETINI; the
// executable's C and C++ run-time start-up never runs then. So nothing on
// this path may need it: no objects with constructors or destructors at
// namespace scope, no exceptions (none thrown, none passing through), no
// standard containers. The texts are copied into one block from the C heap,
// which reports a failure by a null pointer, and everything else is plain
// code on the stack.
#include "store/SetIniExport.h"

#include <cstdlib>
#include <cstring>

#include "ProfileCalls.h"
#include "ProfilePlatform.h"

namespace {

// The longest text accepted for any argument: 32,767 bytes, the longest path
// Windows accepts and the largest profile section every Windows can hold. A
// longer stored length belongs to no file name, section, key or value (a
// damaged or foreign handle, say one reading 0xFFFFFFF0) and is refused
// before a single character behind it is read.
constexpr std::uint32_t LongestText = 32767;

// HandleText: the characters a handle points at, by its stored length.
struct HandleText {
    const char* Characters;
    std::uint32_t Length;
};

// ReadHandle takes the handle a variable holds. False when its stored length
// is longer than any text can be.
bool ReadHandle(const StringHandle* variable, HandleText& text) {
    text = {nullptr, 0};
    if (variable == nullptr || *variable == nullptr) {
        return true;
    }
    const char* characters = *variable;
    std::uint32_t length = 0;
    std::memcpy(&length, characters - sizeof(length), sizeof(length));
    if (length > LongestText) {
        return false;
    }
    text = {characters, length};
    return true;
}

// HoldsZero: whether a zero byte lies within the text's stored length.
bool HoldsZero(const HandleText& text) {
    return text.Length > 0 && std::memchr(text.Characters, 0, text.Length) != nullptr;
}

// CopyText puts the text, zero-terminated, at place; the next free place.
char* CopyText(const HandleText& text, char* place) {
    if (text.Length > 0) {
        std::memcpy(place, text.Characters, text.Length);
    }
    place[text.Length] = '\0';
    return place + text.Length + 1;
}

} // namespace

// SETINI as exported. It must work without the run-time start-up (see the top
// of this file): no static objects, no exceptions, only the C heap.
extern "C" std::int32_t VELORIN_CALL SETINI(const StringHandle* file, const StringHandle* section,
                                            const StringHandle* key, const StringHandle* value) {
    HandleText fileText{};
    HandleText texts[3]{};
    if (!ReadHandle(file, fileText) || !ReadHandle(section, texts[0]) ||
        !ReadHandle(key, texts[1]) || !ReadHandle(value, texts[2])) {
        return 0;
    }
    // No file name would let Windows write its own win.ini; a zero byte inside
    // a text would cut it short, so that another file, section, key or value
    // than the caller's would be written.
    if (fileText.Length == 0 || HoldsZero(fileText) || HoldsZero(texts[0]) ||
        HoldsZero(texts[1]) || HoldsZero(texts[2])) {
        return 0;
    }
    // One block: the file name in path characters, then section, key and
    // value, each zero-terminated. The lengths are bounded, so nothing overflows.
    const std::size_t pathCharacters = static_cast<std::size_t>(fileText.Length) + 1;
    std::size_t bytes = pathCharacters * sizeof(velorin::PathChar);
    for (const HandleText& text : texts) {
        bytes += static_cast<std::size_t>(text.Length) + 1;
    }
    void* block = std::malloc(bytes);
    if (block == nullptr) {
        return 0;
    }
    auto* path = static_cast<velorin::PathChar*>(block);
    std::int32_t result = 0;
    if (velorin::PlatformPathFromAnsi(fileText.Characters, fileText.Length, path,
                                      static_cast<std::uint32_t>(pathCharacters))) {
        char* sectionText = reinterpret_cast<char*>(path + pathCharacters);
        char* keyText = CopyText(texts[0], sectionText);
        char* valueText = CopyText(texts[1], keyText);
        CopyText(texts[2], valueText);
        result = velorin::SetIniTexts(path, sectionText, keyText, valueText);
    }
    std::free(block);
    return result;
}
