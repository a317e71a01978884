// SetIniExport: SETINI for outside callers, on OLE byte strings.
#include "store/SetIniExport.h"

#include <cstring>
#include <string>

#include "store/PreferencesStore.h"

namespace {

// HandleText copies the string a handle variable holds, by its stored length.
std::string HandleText(const StringHandle* variable) {
    if (variable == nullptr || *variable == nullptr) {
        return std::string();
    }
    const char* characters = *variable;
    std::uint32_t length = 0;
    std::memcpy(&length, characters - sizeof(length), sizeof(length));
    return std::string(characters, length);
}

} // namespace

extern "C" std::int32_t VELORIN_CALL SETINI(const StringHandle* file, const StringHandle* section,
                                            const StringHandle* key, const StringHandle* value) {
    return velorin::SETINI(HandleText(file), HandleText(section), HandleText(key),
                           HandleText(value));
}
