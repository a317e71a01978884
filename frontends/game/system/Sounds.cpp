// Sounds: effects through PlaySound, music through a looping wave-out buffer.
#include "system/Sounds.h"

#include <mmsystem.h>

#include <cstdint>
#include <cstring>

namespace game {

namespace {

// Plays short effects from the program's resources through PlaySound and loops a music resource on
// a wave-out device. StartMusic walks the RIFF chunks of the resource with FindChunk, opens the
// device in the format found there and queues a single looping buffer; StopMusic takes this down
// again. MusicDevice and MusicHeader are the shared state: a non-null device means that music is
// on, and the header must stay in place until it is unprepared, because the device works with its
// address.
HWAVEOUT MusicDevice = nullptr;
WAVEHDR MusicHeader{};

const char* EffectName(SoundEffect effect) {
    switch (effect) {
    case SoundEffect::Move:
        return "SOUND_MOVE";
    case SoundEffect::Capture:
        return "SOUND_CAPTURE";
    case SoundEffect::Check:
        return "SOUND_CHECK";
    case SoundEffect::End:
        return "SOUND_END";
    }
    return "SOUND_MOVE";
}

// Puts four bytes together low byte first, the order of RIFF files, whatever the alignment of the
// address: 10 00 00 00 in hex gives 16.
std::uint32_t Read32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// FindChunk finds a chunk of a RIFF WAVE file; false when it is missing or cut short.
bool FindChunk(const unsigned char* bytes, std::uint32_t size, const char* name,
               const unsigned char*& data, std::uint32_t& length) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return false;
    }
    // The chunks begin after "RIFF", the file's length and "WAVE", four bytes each.
    std::uint32_t at = 12;
    while (at + 8 <= size) {
        const std::uint32_t chunk = Read32(bytes + at + 4);
        if (std::memcmp(bytes + at, name, 4) == 0) {
            // Comparing with the bytes left after the chunk's header avoids a sum with a huge
            // length, which could wrap.
            if (chunk > size - at - 8) {
                return false;
            }
            data = bytes + at + 8;
            length = chunk;
            return true;
        }
        at += 8 + chunk + (chunk & 1u);
    }
    return false;
}

} // namespace

void PlayEffect(HINSTANCE instance, SoundEffect effect) {
    // A missing device or resource makes PlaySound fail quietly.
    PlaySoundA(EffectName(effect), instance, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}

void StartMusic(HINSTANCE instance) {
    if (MusicDevice != nullptr) {
        return;
    }
    HRSRC found = FindResourceA(instance, "MUSIC_LOOP", "WAVE");
    HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    const auto* bytes = static_cast<const unsigned char*>(loaded != nullptr ? LockResource(loaded) : nullptr);
    if (bytes == nullptr) {
        return;
    }
    const std::uint32_t size = SizeofResource(instance, found);
    const unsigned char* format = nullptr;
    std::uint32_t formatLength = 0;
    const unsigned char* samples = nullptr;
    std::uint32_t samplesLength = 0;
    if (!FindChunk(bytes, size, "fmt ", format, formatLength) || formatLength < 16 ||
        !FindChunk(bytes, size, "data", samples, samplesLength) || samplesLength == 0) {
        return;
    }
    WAVEFORMATEX wave{};
    // The first 16 bytes of WAVEFORMATEX have the layout of the "fmt " chunk; cbSize comes after
    // them and says that no further bytes follow.
    std::memcpy(&wave, format, 16);
    wave.cbSize = 0;
    if (waveOutOpen(&MusicDevice, WAVE_MAPPER, &wave, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        MusicDevice = nullptr;
        return;
    }
    // The resource stays mapped while the program runs, so the device plays
    // it in place.
    MusicHeader = {};
    MusicHeader.lpData = reinterpret_cast<LPSTR>(const_cast<unsigned char*>(samples));
    MusicHeader.dwBufferLength = samplesLength;
    // The one buffer is both the start and the end of the loop, so it repeats as a whole, with the
    // largest count there is.
    MusicHeader.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
    MusicHeader.dwLoops = 0xFFFFFFFFu;
    if (waveOutPrepareHeader(MusicDevice, &MusicHeader, sizeof(MusicHeader)) != MMSYSERR_NOERROR ||
        waveOutWrite(MusicDevice, &MusicHeader, sizeof(MusicHeader)) != MMSYSERR_NOERROR) {
        waveOutClose(MusicDevice);
        MusicDevice = nullptr;
        return;
    }
}

void StopMusic() {
    if (MusicDevice == nullptr) {
        return;
    }
    // The reset comes first because it makes the device give the buffer back; a buffer still
    // queued can be neither unprepared nor left behind by the close.
    waveOutReset(MusicDevice);
    waveOutUnprepareHeader(MusicDevice, &MusicHeader, sizeof(MusicHeader));
    waveOutClose(MusicDevice);
    MusicDevice = nullptr;
}

} // namespace game
