/*
 * Turns sound files into shared AudioClip objects. Load resolves a resource path to a file and
 * passes it to LoadFile, which returns the live clip cached under that path or reads, decodes and
 * caches a new one. Failures are logged and give null, and are tried afresh on the next call.
 */
#include "engine/audio/AudioClip.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <filesystem>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Weak pointers, so the cache itself never keeps a clip alive.
std::unordered_map<std::string, std::weak_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::weak_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<audio::DecodedSound> sound, double lengthSeconds)
    : name_(std::move(name)), sound_(std::move(sound)), lengthSeconds_(lengthSeconds) {}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath) {
    // A new path gets an empty entry here and a released clip an expired one; both fail to lock
    // and count as misses.
    if (auto cached = Cache()[filePath].lock()) return cached;
    std::string problem;
    const auto bytes = ReadBinaryFile(filePath, MAX_SOUND_FILE_BYTES, &problem);
    if (!bytes) {
        LogError("audio: {}", problem);
        return nullptr;
    }
    audio::DecodeResult decoded = audio::Decode(*bytes, filePath);
    if (!decoded.sound) {
        LogError("audio: {}", decoded.error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::filesystem::path(filePath).stem().string(), std::move(decoded.sound),
                                            decoded.lengthSeconds);
    Cache()[filePath] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    const std::string file = Folders::assetSound(resourcePath);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return LoadFile(file);
    LogError("audio: no sound '{}' (looked for {}/{}.ogg and .wav)", resourcePath, Folders::assetsPath(), resourcePath);
    return nullptr;
}

}  // namespace engine
