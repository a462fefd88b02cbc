#pragma once
// A decoded sound (WAV or OGG), shared by every source that plays it.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // By resource path under the assets folder without extension ("Sounds/click" finds
    // Sounds/click.ogg, else Sounds/click.wav: Folders::assetSound). Missing or undecodable: null, logged. Clips stay
    // cached while anything holds them.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    // From a file path with its extension.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath);

    AudioClip(std::string name, std::shared_ptr<audio::DecodedSound> sound, double lengthSeconds);

    const std::string& name() const { return name_; }
    float length() const { return static_cast<float>(lengthSeconds_); }
    double lengthSeconds() const { return lengthSeconds_; }
    const std::shared_ptr<audio::DecodedSound>& sound() const { return sound_; }

private:
    std::string name_;
    std::shared_ptr<audio::DecodedSound> sound_;
    double lengthSeconds_;
};

}  // namespace engine
