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
    std::string path;    // relative to the asset folder, with extension: "BG/2/5.webp"
    std::string family;  // contact-sheet group
    std::string kind;    // "png", "webp", "ogg" or "json"
    int width = 0;       // pictures
    int height = 0;
    int channels = 0;    // sounds
    int sampleRate = 0;
    long frames = 0;
};

// How a family's pictures are stored. `quality` is libwebp's: for lossy pictures the usual 0–100
// scale, for lossless ones the effort (larger: smaller files, slower to write).
enum class PictureFormat { Png, WebpLossless, WebpLossy };
struct PictureEncoding {
    PictureFormat format = PictureFormat::Png;
    int quality = 0;
    int method = 4;  // libwebp's 0 (fast) … 6 (small)
};
// The encoding of each picture family (tools/artgen/README.md gives the reasons); a family not
// named is written as PNG.
PictureEncoding EncodingOf(const std::string& family);

// Picture bytes from a canvas: PNG, or WebP as `encoding` says. Throws on failure.
std::string EncodePicture(const Canvas& canvas, const PictureEncoding& encoding);
// Interleaved samples in -1..1 at 44.1 kHz as Ogg Vorbis at `quality` (libvorbisenc's −0.1 … 1);
// `serial` numbers the stream, so the same sound gives the same bytes. Throws on failure.
std::string EncodeVorbis(const std::vector<float>& samples, int channels, float quality, int serial);

class Output {
public:
    explicit Output(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }

    // `resource` is the game's resource path without extension ("BG/2/5"); writes <root>/BG/2/5.webp
    // or .png, as the family's encoding says.
    void SavePicture(const std::string& resource, const std::string& family, const Canvas& canvas);
    // Samples interleaved by channel, in -1..1 at 44.1 kHz; written as Ogg Vorbis (<resource>.ogg).
    void SaveSound(const std::string& resource, const std::string& family, const std::vector<float>& samples,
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
