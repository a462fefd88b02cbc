/*
 * Turns finished canvases, sample buffers and JSON values into files under one root folder and
 * keeps a list of what was written. Each save resolves its relative path through Prepare, writes
 * the bytes, and only then calls Record, so a save that throws leaves no entry. The list is the
 * shared state, guarded by a mutex; encoding and disk writes run outside that lock. WriteManifest
 * works from a sorted snapshot of the list, so it belongs after the last save.
 */
#include "Output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include <png.h>
#include <stdexcept>

namespace artgen {

namespace {

constexpr int SAMPLE_RATE = 44100;

// Appends the low `bytes` bytes of value, least significant first, whatever the host byte order:
// 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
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

// Maps a relative name to a path under root and creates its parent folders, so callers can open
// the result at once.
std::filesystem::path Output::Prepare(const std::string& relative) const {
    // A leading slash would make the join below discard root, and ".." could climb out of it. The
    // search is for the plain text, so a name like "a..b" is refused too.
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

// Cairo's own PNG writer tries every row filter at the default compression, which made encoding
// most of the generation time; one filter at a moderate level is several times faster for a few
// percent more bytes. Cairo stores premultiplied native-endian ARGB; PNG wants straight RGBA.
void WritePng(const std::filesystem::path& path, const Canvas& canvas) {
    // Pending drawing must reach the pixel buffer before it is read directly.
    cairo_surface_flush(canvas.Surface());
    const int w = canvas.Width(), h = canvas.Height();
    const unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp with a non-zero value, so a failure in
    // any later png call lands in this branch, which frees the structs, closes the file and
    // throws.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("cannot encode " + path.string());
    }
    png_init_io(png, file);
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by stride, not w * 4, because cairo may pad them.
        const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = src[x];
            const unsigned a = p >> 24;
            png_byte* d = &row[static_cast<std::size_t>(x) * 4];
            // Fully transparent pixels carry no colour, and the division below would be by zero.
            if (a == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            // Opaque pixels need no division; the general formula would give the same values.
            if (a == 255) {
                d[0] = static_cast<png_byte>(p >> 16);
                d[1] = static_cast<png_byte>(p >> 8);
                d[2] = static_cast<png_byte>(p);
                d[3] = 255;
                continue;
            }
            const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Undoes the premultiplication, with a / 2 added to round to nearest: r = 64 at a =
            // 128 gives (16320 + 64) / 128 = 128.
            d[0] = static_cast<png_byte>((r * 255 + a / 2) / a);
            d[1] = static_cast<png_byte>((g * 255 + a / 2) / a);
            d[2] = static_cast<png_byte>((b * 255 + a / 2) / a);
            d[3] = static_cast<png_byte>(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a late write error may only show up here.
    if (std::fclose(file) != 0) throw std::runtime_error("cannot finish " + path.string());
}

void Output::SavePng(const std::string& resource, const std::string& family, const Canvas& canvas) {
    const std::string relative = resource + ".png";
    WritePng(Prepare(relative), canvas);
    Record({relative, family, "png", canvas.Width(), canvas.Height(), 0, 0, 0});
}

// Writes interleaved samples as 16-bit PCM behind a 44-byte header. An empty buffer passes the
// check and yields just the header.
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
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
    PutLe(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2);  // PCM
    PutLe(bytes, static_cast<std::uint32_t>(channels), 2);
    PutLe(bytes, SAMPLE_RATE, 4);
    // Bytes per second, then bytes per frame: stereo gives 176400 and 4.
    PutLe(bytes, static_cast<std::uint32_t>(SAMPLE_RATE * channels * 2), 4);
    PutLe(bytes, static_cast<std::uint32_t>(channels * 2), 2);
    PutLe(bytes, 16, 2);
    bytes += "data";
    PutLe(bytes, dataBytes, 4);
    for (float s : samples) {
        const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // Scaling by 32767 keeps both ends symmetric: 1.0 becomes 32767 and -1.0 becomes -32767,
        // so the cast cannot overflow.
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

// Returns a copy sorted by path, so the order does not depend on which save finished first. A path
// saved twice appears twice.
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
        // Only the fields that apply to the kind are emitted; JSON entries stop at path, family
        // and kind.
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
    // Written without Record, so the manifest does not list itself.
    WriteWhole(Prepare("manifest.json"), manifest.dump(1) + "\n");
}

}  // namespace artgen
