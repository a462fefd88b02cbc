#include "Output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace artgen {

namespace {

constexpr int SAMPLE_RATE = 44100;

void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

Output::Output(std::filesystem::path root) : root(std::move(root)) {}

std::filesystem::path Output::Prepare(const std::string& relative) const {
    if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos) {
        throw std::invalid_argument("bad output path \"" + relative + "\"");
    }
    std::filesystem::path full = root / relative;
    std::filesystem::create_directories(full.parent_path());
    return full;
}

void Output::Record(OutputFile file) {
    std::lock_guard lock(mutex);
    files.push_back(std::move(file));
}

void Output::SavePng(const std::string& resource, const std::string& family, const Canvas& canvas) {
    const std::string relative = resource + ".png";
    const std::filesystem::path full = Prepare(relative);
    cairo_surface_flush(canvas.Surface());
    const cairo_status_t status = cairo_surface_write_to_png(canvas.Surface(), full.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + full.string() + ": " + cairo_status_to_string(status));
    }
    Record({relative, family, "png", canvas.Width(), canvas.Height(), 0, 0, 0});
}

void Output::SaveWav(const std::string& resource, const std::string& family, const std::vector<float>& samples,
                     int channels) {
    if (channels < 1 || channels > 2 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("sound " + resource + ": bad channel layout");
    }
    const std::string relative = resource + ".wav";
    const std::filesystem::path full = Prepare(relative);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    PutLe(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2);  // PCM
    PutLe(bytes, static_cast<std::uint32_t>(channels), 2);
    PutLe(bytes, SAMPLE_RATE, 4);
    PutLe(bytes, static_cast<std::uint32_t>(SAMPLE_RATE * channels * 2), 4);
    PutLe(bytes, static_cast<std::uint32_t>(channels * 2), 2);
    PutLe(bytes, 16, 2);
    bytes += "data";
    PutLe(bytes, dataBytes, 4);
    for (float s : samples) {
        const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        PutLe(bytes, static_cast<std::uint16_t>(value), 2);
    }
    WriteWhole(full, bytes);
    Record({relative, family, "wav", 0, 0, channels, SAMPLE_RATE,
            static_cast<long>(samples.size() / static_cast<std::size_t>(channels))});
}

void Output::SaveJson(const std::string& path, const std::string& family, const nlohmann::ordered_json& value) {
    WriteWhole(Prepare(path), value.dump(2) + "\n");
    Record({path, family, "json", 0, 0, 0, 0, 0});
}

std::vector<OutputFile> Output::Files() const {
    std::lock_guard lock(mutex);
    std::vector<OutputFile> sorted = files;
    std::sort(sorted.begin(), sorted.end(), [](const OutputFile& a, const OutputFile& b) { return a.path < b.path; });
    return sorted;
}

void Output::WriteManifest() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const OutputFile& f : Files()) {
        nlohmann::ordered_json entry;
        entry["path"] = f.path;
        entry["family"] = f.family;
        entry["kind"] = f.kind;
        if (f.kind == "png") {
            entry["width"] = f.width;
            entry["height"] = f.height;
        } else if (f.kind == "wav") {
            entry["channels"] = f.channels;
            entry["sampleRate"] = f.sampleRate;
            entry["frames"] = f.frames;
        }
        list.push_back(entry);
    }
    nlohmann::ordered_json manifest;
    manifest["files"] = list;
    WriteWhole(Prepare("manifest.json"), manifest.dump(1) + "\n");
}

}  // namespace artgen
