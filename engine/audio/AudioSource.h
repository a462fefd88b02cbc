#pragma once
// Plays clips from an object; several may sit on one object (music and effects side by side).
// Playback is tracked in game time, so a source is playing for exactly its clip's length whether
// or not a sound device exists; the device only makes it audible.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A copy has the settings, not the playing sounds.
    AudioSource(const AudioSource& other);
    ENGINE_CLONEABLE(AudioSource)

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float value);  // 0..1

    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    void Stop();  // also stops one-shots
    void Pause();
    void UnPause();
    // Plays `oneShot` once beside the main clip at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

    // The clip or a one-shot is sounding (not paused, not past its end).
    bool isPlaying() const;
    bool isPaused() const { return paused; }
    // Seconds into the main clip (wrapped when looping).
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(Json& out) const override;

private:
    struct Playing {
        std::shared_ptr<AudioClip> clip;
        audio::Voice voice;
        double startTime = 0;  // game time it started, moved on by pauses
        float volumeScale = 1;
        bool loop = false;
        bool main = false;     // the source's own clip, not a one-shot
        bool Sounding(double now) const { return loop || now - startTime < clip->lengthSeconds(); }
    };
    static double Now();
    void DropFinished(double now);
    void StopWhere(bool mainOnly);
    void Begin(const std::shared_ptr<AudioClip>& what, float volumeScale, bool looping, bool main);

    float volume_ = 1;
    bool paused = false;
    double pausedAt = 0;
    std::vector<Playing> playing;
};

}  // namespace engine
