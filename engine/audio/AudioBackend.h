#pragma once
// The sound device behind clips and sources. One implementation per platform; the desktop one is
// SDL_mixer (MixerBackend.cpp). When no device can be opened the backend falls back to a silent
// one, so clips still decode and sources still keep game time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine::audio {

// Decoded samples in the device's format, owned by the backend's type.
class DecodedSound;

// One sound playing on the device. A voice whose channel was since reused reads as stale and is
// left alone by the calls below.
struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
};

struct DecodeResult {
    std::shared_ptr<DecodedSound> sound;
    double lengthSeconds = 0;
    std::string error;
};

// WAV or OGG bytes to samples. `name` is only for messages.
DecodeResult Decode(std::span<const std::byte> bytes, const std::string& name);

// Starts `sound` on a free channel; volume 0..1. Returns an empty voice when nothing could play.
Voice Play(const std::shared_ptr<DecodedSound>& sound, float volume, bool loop);
void Stop(Voice voice);
void Pause(Voice voice);
void Resume(Voice voice);
void SetVolume(Voice voice, float volume);

// Holds every voice while the program is away (window minimised or not focused) and lets go of
// exactly those again: a voice the game paused itself stays paused, and one started or resumed
// while held waits for the release.
void HoldAll(bool hold);
bool held();
// Whether `voice` is silent now, held or paused (false for a stale voice).
bool IsPaused(Voice voice);

// Whether sound reaches a real output (false with the dummy driver or the silent fallback).
bool HasOutput();

}  // namespace engine::audio
