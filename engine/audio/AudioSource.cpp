/*
 * Plays sounds for one component by keeping a list of entries, each pairing a backend voice with
 * the game time it started. Begin adds every entry, for the main clip and one-shots alike. Whether
 * an entry still sounds is worked out from the clock and the clip's length, not asked of the
 * device. Finished entries stay in the list until the next Begin drops them or a stop removes
 * them, so queries have to allow for them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Time.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), loop(other.loop), playOnAwake(other.playOnAwake), volume_(other.volume_) {}

double AudioSource::Now() { return Time::timeAsDouble(); }

void AudioSource::SetVolume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
    for (const Playing& p : playing) audio::SetVolume(p.voice, volume_ * p.volumeScale);
}

void AudioSource::Begin(const std::shared_ptr<AudioClip>& what, float volumeScale, bool looping, bool main) {
    const double now = Now();
    DropFinished(now);
    // One paused flag covers the whole list, so starting any sound, even a one-shot, also resumes
    // the rest. This comes before the push so that the new entry's start time is not shifted.
    if (paused) UnPause();
    Playing p;
    p.clip = what;
    p.startTime = now;
    p.volumeScale = volumeScale;
    p.loop = looping;
    p.main = main;
    p.voice = audio::Play(what->sound(), volume_ * volumeScale, looping);
    playing.push_back(std::move(p));
}

void AudioSource::Play() {
    if (!clip) {
        LogWarning("AudioSource on '{}': Play without a clip", GetName());
        return;
    }
    StopWhere(true);
    Begin(clip, 1, loop, true);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        LogWarning("AudioSource on '{}': PlayOneShot without a clip", GetName());
        return;
    }
    Begin(oneShot, std::max(0.0f, volumeScale), false, false);
}

void AudioSource::StopWhere(bool mainOnly) {
    std::erase_if(playing, [&](const Playing& p) {
        if (mainOnly && !p.main) return false;
        audio::Stop(p.voice);
        return true;
    });
}

void AudioSource::Stop() {
    StopWhere(false);
    paused = false;
}

void AudioSource::Pause() {
    if (paused) return;
    paused = true;
    pausedAt = Now();
    for (const Playing& p : playing) audio::Pause(p.voice);
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    const double pausedFor = Now() - pausedAt;
    for (Playing& p : playing) {
        // Shifting the start keeps the elapsed time: started at 10, paused at 12 and resumed at
        // 15, it becomes 13, still 2 seconds in.
        p.startTime += pausedFor;
        audio::Resume(p.voice);
    }
}

void AudioSource::DropFinished(double now) {
    // Start times are corrected only on resume, so until then a paused entry could look finished.
    if (paused) return;
    std::erase_if(playing, [&](const Playing& p) { return !p.Sounding(now); });
}

bool AudioSource::isPlaying() const {
    if (paused) return false;
    const double now = Now();
    return std::any_of(playing.begin(), playing.end(), [&](const Playing& p) { return p.Sounding(now); });
}

float AudioSource::time() const {
    const double now = paused ? pausedAt : Now();
    for (const Playing& p : playing) {
        if (!p.main) continue;
        const double elapsed = now - p.startTime;
        const double length = p.clip->lengthSeconds();
        // Seven seconds into a 3-second loop gives 1. A zero length would make fmod return NaN.
        if (p.loop && length > 0) return static_cast<float>(std::fmod(elapsed, length));
        return static_cast<float>(std::min(elapsed, length));
    }
    return 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Describe(Json& out) const {
    out["clip"] = clip ? clip->name() : "";
    out["isPlaying"] = isPlaying();
    out["volume"] = volume_;
}

}  // namespace engine
