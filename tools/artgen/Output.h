#pragma once
// Writes generated files under the asset folder and records each one for the manifest.
// Safe to call from several threads; the manifest is sorted by path, so it never depends on order.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Canvas.h"

namespace artgen {

struct OutputFile {
    std::string path;    // relative to the asset folder, with extension: "BG/2/5.png"
    std::string family;  // contact-sheet group
    std::string kind;    // "png", "wav" or "json"
    int width = 0;       // pictures
    int height = 0;
    int channels = 0;    // sounds
    int sampleRate = 0;
    long frames = 0;
};

class Output {
public:
    explicit Output(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }

    // `resource` is the game's resource path without extension ("BG/2/5"); writes <root>/BG/2/5.png.
    void SavePng(const std::string& resource, const std::string& family, const Canvas& canvas);
    // Samples interleaved by channel, in -1..1; written as 16-bit PCM at 44.1 kHz.
    void SaveWav(const std::string& resource, const std::string& family, const std::vector<float>& samples,
                 int channels);
    // `path` is relative and carries its extension.
    void SaveJson(const std::string& path, const std::string& family, const nlohmann::ordered_json& value);

    std::vector<OutputFile> Files() const;
    void WriteManifest() const;

private:
    std::filesystem::path Prepare(const std::string& relative) const;
    void Record(OutputFile file);

    std::filesystem::path root;
    mutable std::mutex mutex;
    std::vector<OutputFile> files;
};

}  // namespace artgen
