// SDL_mixer implementation of the sound device. Every clip is decoded once into a chunk in the
// device format and played on one of a fixed set of channels.
#include "engine/audio/AudioBackend.h"

#include "engine/io/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::audio {

// Owns its chunk and frees it once; copying is deleted because two owners would free the same
// chunk twice.
class DecodedSound {
public:
    explicit DecodedSound(Mix_Chunk* c) : chunk(c) {}
    ~DecodedSound() { Mix_FreeChunk(chunk); }
    DecodedSound(const DecodedSound&) = delete;
    DecodedSound& operator=(const DecodedSound&) = delete;
    Mix_Chunk* chunk;
};

namespace {

constexpr int CHANNELS = 32;
constexpr int SAMPLE_RATE = 44100;

struct Device {
    bool tried = false;
    bool open = false;
    bool output = false;
    int frequency = SAMPLE_RATE;
    int channels = 2;
    int bytesPerSample = 2;
    // Starts at 1, so the 0 in an unused channelSerial slot matches no voice that was handed out.
    uint64_t nextSerial = 1;
    std::vector<uint64_t> channelSerial = std::vector<uint64_t>(CHANNELS, 0);
    bool held = false;
    // Channels paused by HoldAll, resumed on release; channels the game paused are not among them.
    std::vector<bool> heldChannel = std::vector<bool>(CHANNELS, false);
};

Device& TheDevice() {
    static Device device;
    return device;
}

// A null driver lets SDL choose. If the mixer fails to open, SDL audio is shut down again so that
// the next driver starts from a clean state.
bool TryOpen(const char* driver) {
    if (SDL_AudioInit(driver) != 0) return false;
    if (Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_AudioQuit();
        return false;
    }
    return true;
}

// Opens the device on first use: the configured driver, else the silent dummy driver.
Device* OpenDevice() {
    Device& d = TheDevice();
    if (!d.tried) {
        // Set before the attempt, so a failure is remembered and later calls don't retry or log
        // again.
        d.tried = true;
        Mix_Init(MIX_INIT_OGG);
        if (TryOpen(nullptr)) {
            d.open = true;
        } else {
            LogWarning("audio: no sound device ({}); playing silently", SDL_GetError());
            d.open = TryOpen("dummy");
            if (!d.open) LogError("audio: the silent driver failed too: {}", SDL_GetError());
        }
        if (d.open) {
            Uint16 format = 0;
            // Reads back the format the device really has; Decode divides by these values to get a
            // clip's length.
            Mix_QuerySpec(&d.frequency, &format, &d.channels);
            d.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
            Mix_AllocateChannels(CHANNELS);
            const char* driver = SDL_GetCurrentAudioDriver();
            d.output = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0;
        }
    }
    return d.open ? &d : nullptr;
}

// True while the channel still belongs to this voice. If voice {3, 7} started on channel 3 and a
// later sound took that channel with serial 9, 7 no longer matches and the old voice is ignored.
bool Current(Voice voice) {
    Device& d = TheDevice();
    return d.open && voice.channel >= 0 && voice.channel < CHANNELS &&
           d.channelSerial[static_cast<size_t>(voice.channel)] == voice.serial;
}

// An Ogg stream cut short (a copy or download that stopped) still decodes up to the cut; what is
// missing is its last page, the one flagged as the end of the stream. False with the reason.
bool OggComplete(std::span<const std::byte> bytes, std::string& why) {
    constexpr std::size_t HEADER = 27, LARGEST_PAGE = HEADER + 255 + 255 * 255;
    const std::size_t n = bytes.size();
    auto at = [&](std::size_t i) { return std::to_integer<std::size_t>(bytes[i]); };
    // The last page is the last "OggS" whose header and segments reach exactly the end.
    const std::size_t lowest = n > LARGEST_PAGE ? n - LARGEST_PAGE : 0;
    // Walks backwards from n - 27, the last place a whole header fits, down to `lowest` inclusive,
    // because page-- compares before it decrements. Input shorter than a header starts at 0 and
    // skips the loop.
    for (std::size_t page = n >= HEADER ? n - HEADER + 1 : 0; page-- > lowest;) {
        if (std::memcmp(bytes.data() + page, "OggS", 4) != 0) continue;
        // Byte 26 of the header counts the segments; the table after it holds one length byte for
        // each, and their sum is the body size.
        const std::size_t segments = at(page + 26);
        if (page + HEADER + segments > n) continue;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += at(page + HEADER + i);
        // Rejects an "OggS" that merely occurs inside sound data. A page at 1000 with segments of
        // 255 and 40 ends at 1000 + 27 + 2 + 295 = 1324, so it counts only if n is 1324.
        if (page + HEADER + segments + body != n) continue;
        if (at(page + 5) & 0x04) return true;
        why = "its last page does not end the stream (the file is cut short)";
        return false;
    }
    why = "it does not end on a whole page (the file is cut short)";
    return false;
}

// Clamps to 0..1 and scales to the mixer's 0..128, so 0.5 becomes 64 and 0.3 becomes 38.
int MixerVolume(float volume) {
    const double v = std::nearbyint(static_cast<double>(std::clamp(volume, 0.0f, 1.0f)) * MIX_MAX_VOLUME);
    return static_cast<int>(v);
}

}  // namespace

// Needs an open device, even a silent one, because samples are converted to the device's format on
// loading. On failure `sound` stays null and `error` says why.
DecodeResult Decode(std::span<const std::byte> bytes, const std::string& name) {
    DecodeResult result;
    Device* d = OpenDevice();
    if (!d) {
        result.error = "no sound device to decode " + name + " for";
        return result;
    }
    if (bytes.empty()) {
        result.error = name + " is empty";
        return result;
    }
    if (std::string why; bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0 && !OggComplete(bytes, why)) {
        result.error = fmt::format("{} could not be decoded: {}", name, why);
        return result;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close `rw`, whether or not loading succeeds.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        result.error = fmt::format("{} could not be decoded: {}", name, SDL_GetError());
        return result;
    }
    const double frameBytes = static_cast<double>(d->channels) * d->bytesPerSample;
    // Bytes to frames to seconds: 176400 bytes of 16-bit stereo at 44100 Hz are 44100 frames, or 1
    // second.
    result.lengthSeconds = chunk->alen / frameBytes / d->frequency;
    result.sound = std::make_shared<DecodedSound>(chunk);
    return result;
}

Voice Play(const std::shared_ptr<DecodedSound>& sound, float volume, bool loop) {
    Device* d = OpenDevice();
    if (!d || !sound) return {};
    // Channel -1 asks for the first free one; a loop count of -1 repeats without end, 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) return {};
    Mix_Volume(channel, MixerVolume(volume));
    const uint64_t serial = d->nextSerial++;
    d->channelSerial[static_cast<size_t>(channel)] = serial;
    // Written on every start, which also clears a mark left by the channel's previous sound.
    d->heldChannel[static_cast<size_t>(channel)] = d->held;
    if (d->held) Mix_Pause(channel);
    return {channel, serial};
}

void Stop(Voice voice) {
    if (!Current(voice)) return;
    TheDevice().heldChannel[static_cast<size_t>(voice.channel)] = false;
    Mix_HaltChannel(voice.channel);
}

void Pause(Voice voice) {
    if (!Current(voice)) return;
    // Dropping the mark makes this the game's own pause, so the release in HoldAll leaves the
    // channel paused.
    TheDevice().heldChannel[static_cast<size_t>(voice.channel)] = false;
    Mix_Pause(voice.channel);
}

void Resume(Voice voice) {
    if (!Current(voice)) return;
    Device& d = TheDevice();
    if (d.held) {
        // During a hold nothing is resumed; a paused channel is only marked, and HoldAll(false)
        // then starts it.
        d.heldChannel[static_cast<size_t>(voice.channel)] = Mix_Paused(voice.channel) != 0;
        return;
    }
    Mix_Resume(voice.channel);
}

void HoldAll(bool hold) {
    Device& d = TheDevice();
    // A repeated call with the same value does nothing, so marks from the first hold survive.
    if (d.held == hold) return;
    // Recorded even when the device isn't open yet; Play reads it later and starts new sounds
    // paused.
    d.held = hold;
    if (!d.open) return;
    for (int channel = 0; channel < CHANNELS; ++channel) {
        const auto c = static_cast<size_t>(channel);
        if (hold && Mix_Playing(channel) && !Mix_Paused(channel)) {
            Mix_Pause(channel);
            d.heldChannel[c] = true;
        } else if (!hold && d.heldChannel[c]) {
            Mix_Resume(channel);
            d.heldChannel[c] = false;
        }
    }
}

bool held() { return TheDevice().held; }

bool IsPaused(Voice voice) { return Current(voice) && Mix_Paused(voice.channel) != 0; }

void SetVolume(Voice voice, float volume) {
    if (Current(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

// Opens the device if nothing has yet, so the answer doesn't depend on a sound having been played.
bool HasOutput() {
    Device* d = OpenDevice();
    return d && d->output;
}

}  // namespace engine::audio
