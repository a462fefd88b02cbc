/*
 * Turns finished canvases, sound samples and JSON values into files below one root folder, and
 * keeps a list of them for a closing manifest. A save encodes completely in memory, then resolves
 * the target path, writes the bytes and last of all appends an entry to the list. The picture
 * family alone decides between PNG and WebP, while sounds go through Vorbis in an Ogg stream. The
 * list is the only state that changes between saves; a mutex guards it, and encoding and disk work
 * happen outside that lock. The manifest is built from the list as it stands, so it has to be
 * written after the last save has returned.
 */
#include "Output.h"

#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <png.h>
#include <vorbis/vorbisenc.h>
#include <webp/encode.h>

namespace artgen {

namespace {

// Nothing here resamples: this rate is both told to the encoder and reported in the manifest, so
// samples made at another rate would play at the wrong pitch and speed.
constexpr int SAMPLE_RATE = 44100;

// Replaces any existing file. A failed open leaves the stream in a failed state and makes the
// write a no-op, so the single test afterwards covers both steps.
void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// Looks for an exact, case-sensitive match from the top of the table, so a misspelt family quietly
// falls through to PNG.
PictureEncoding EncodingOf(const std::string& family) {
    // For lossless WebP the 50 is compression effort, not fidelity; changing it alters file size
    // and time but no pixel.
    constexpr PictureEncoding LOSSLESS{PictureFormat::WebpLossless, 50, 1};
    struct Entry {
        const char* family;
        PictureEncoding encoding;
    };
    static const Entry TABLE[] = {
        // Soft painted art, never tinted or masked: lossy (alpha, where there is any, stays exact).
        {"backgrounds", {PictureFormat::WebpLossy, 80, 2}},
        {"share-backgrounds", {PictureFormat::WebpLossy, 80, 2}},
        {"camera", {PictureFormat::WebpLossy, 80, 2}},
        {"frames", {PictureFormat::WebpLossy, 85, 2}},
        {"gems", {PictureFormat::WebpLossy, 85, 2}},
        {"diamonds", {PictureFormat::WebpLossy, 85, 2}},
        {"rings", {PictureFormat::WebpLossy, 85, 2}},
        {"stickers", {PictureFormat::WebpLossy, 85, 2}},
        {"share-stickers", {PictureFormat::WebpLossy, 85, 2}},
        {"ui-characters", {PictureFormat::WebpLossy, 85, 2}},
        // Painted onto a nail and seen enlarged: lossy, at a higher quality.
        {"gradients", {PictureFormat::WebpLossy, 90, 2}},
        {"glitters", {PictureFormat::WebpLossy, 90, 2}},
        {"nail-papers", {PictureFormat::WebpLossy, 90, 2}},
        // Tinted, masked or read by value (grey hands, white shapes, stencil holes, the colour bar),
        // or crisp interface art: every pixel exact.
        {"hands", LOSSLESS},
        {"nail-shapes", LOSSLESS},
        {"patterns", LOSSLESS},
        {"white-stickers", LOSSLESS},
        {"tattoos", LOSSLESS},
        {"stencils", LOSSLESS},
        {"particles", LOSSLESS},
        {"ui", LOSSLESS},
        {"ui-buttons", LOSSLESS},
        {"ui-icons", LOSSLESS},
        {"ui-tabs", LOSSLESS},
        // Not listed, so PNG: the program icon (the desktop's icon theme wants PNG), the contact
        // sheets (for review in any viewer) and the downloadable content (its bundles hold PNG).
    };
    for (const Entry& e : TABLE)
        if (family == e.family) return e.encoding;
    // The struct's defaults mean PNG; the quality and method that come with them are not read on
    // that route.
    return {};
}

Output::Output(std::filesystem::path root) : root(std::move(root)) {}

// Maps a relative path to its place under the root and creates the missing folders. A leading
// slash is refused because joining an absolute path would discard the root. The ".." test is a
// plain text search, so a name such as "a..b" is refused too. Folders that already exist are no
// error, which lets several saves share one.
std::filesystem::path Output::Prepare(const std::string& relative) const {
    if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos) {
        throw std::invalid_argument("bad output path \"" + relative + "\"");
    }
    std::filesystem::path full = root / relative;
    std::filesystem::create_directories(full.parent_path());
    return full;
}

// Called only after the file has been written, so a save that throws leaves no entry. Entries are
// not merged: saving the same path twice lists it twice.
void Output::Record(OutputFile file) {
    std::lock_guard lock(mutex);
    files.push_back(std::move(file));
}

namespace {

// Cairo stores premultiplied native-endian ARGB; PNG and WebP want straight RGBA, top row first.
// Fully transparent pixels become 0, 0, 0, 0.
void StraightRgbaRow(const unsigned char* argb, std::uint8_t* out, int width) {
    // Reading whole 32-bit values keeps the shifts below right on either byte order, since Cairo
    // defines the pixel as a native integer with alpha in the top byte.
    const auto* src = reinterpret_cast<const std::uint32_t*>(argb);
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = src[x];
        const unsigned a = p >> 24;
        std::uint8_t* d = out + static_cast<std::size_t>(x) * 4;
        // Handled apart because the general case divides by alpha.
        if (a == 0) {
            d[0] = d[1] = d[2] = d[3] = 0;
        } else if (a == 255) {
            d[0] = static_cast<std::uint8_t>(p >> 16);
            d[1] = static_cast<std::uint8_t>(p >> 8);
            d[2] = static_cast<std::uint8_t>(p);
            d[3] = 255;
        } else {
            const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Undoes the premultiplication, with a / 2 added to round to nearest. With alpha 128
            // and stored red 64: (64 * 255 + 64) / 128 = 128. A premultiplied channel is at most
            // alpha, so the result stays within 255.
            d[0] = static_cast<std::uint8_t>((r * 255 + a / 2) / a);
            d[1] = static_cast<std::uint8_t>((g * 255 + a / 2) / a);
            d[2] = static_cast<std::uint8_t>((b * 255 + a / 2) / a);
            d[3] = static_cast<std::uint8_t>(a);
        }
    }
}

// Cairo's own PNG writer tries every row filter at the default compression, which made encoding
// most of the generation time; one filter at a moderate level is several times faster for a few
// percent more bytes.
std::string EncodePng(const Canvas& canvas) {
    const int w = canvas.Width(), h = canvas.Height();
    const unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    // Cairo may pad its rows, so the step from row to row must come from the stride and not from
    // width * 4.
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports a later error by jumping back to this setjmp, which then returns non-zero and
    // enters the branch. The null tests come first because png_jmpbuf needs an existing struct.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot encode a PNG");
    }
    // The lambda captures nothing so that it can serve as a C callback; it reaches the string
    // through the pointer registered here, and the string must therefore outlive the writing.
    png_set_write_fn(png, &bytes, [](png_structp p, png_bytep chunk, png_size_t size) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(chunk), size);
    }, nullptr);
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        StraightRgbaRow(data + static_cast<std::ptrdiff_t>(y) * stride, row.data(), w);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Releases the pixel buffers libwebp attached to the picture, not the struct itself, which lives
// on the stack.
struct WebpPictureDeleter {
    void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};

std::string EncodeWebp(const Canvas& canvas, const PictureEncoding& encoding) {
    const int w = canvas.Width(), h = canvas.Height();
    const unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    // Rows are packed without padding, matching the w * 4 stride given to the import below. A 218
    // x 383 picture takes 333,976 bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        StraightRgbaRow(data + static_cast<std::ptrdiff_t>(y) * stride, rgba.data() + static_cast<std::size_t>(y) * w * 4, w);

    WebPConfig config;
    if (!WebPConfigInit(&config)) throw std::runtime_error("libwebp of another version");
    config.lossless = encoding.format == PictureFormat::WebpLossless ? 1 : 0;
    config.quality = static_cast<float>(encoding.quality);
    config.method = encoding.method;
    // Lossless pictures keep even the colour under transparent pixels, so they decode to exactly the
    // PNG's pixels; lossy ones keep their alpha exact.
    config.exact = config.lossless;
    config.alpha_quality = 100;
    config.thread_level = 0;  // one thread per picture: the generator runs pictures side by side
    if (!WebPValidateConfig(&config)) throw std::runtime_error("bad WebP settings");

    WebPPicture picture;
    if (!WebPPictureInit(&picture)) throw std::runtime_error("libwebp of another version");
    // From here on, every throw and the normal return free the picture's buffers.
    std::unique_ptr<WebPPicture, WebpPictureDeleter> owned(&picture);
    // Must be set before the import, which uses it to choose between storing ARGB, as lossless
    // coding needs, and converting to YUV.
    picture.use_argb = config.lossless;
    picture.width = w;
    picture.height = h;
    if (!WebPPictureImportRGBA(&picture, rgba.data(), w * 4)) throw std::runtime_error("cannot hand the pixels to libwebp");
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPEncode(&config, &picture) != 0;
    std::string bytes(reinterpret_cast<const char*>(writer.mem), writer.size);
    // The writer has no owner object, so its memory is released before the result is tested;
    // otherwise the throw below would leak it.
    WebPMemoryWriterClear(&writer);
    if (!ok) throw std::runtime_error("WebP encoding failed (libwebp error " + std::to_string(picture.error_code) + ")");
    return bytes;
}

}  // namespace

std::string EncodePicture(const Canvas& canvas, const PictureEncoding& encoding) {
    // The encoders read the surface's memory directly, so pending drawing has to be completed
    // first.
    cairo_surface_flush(canvas.Surface());
    return encoding.format == PictureFormat::Png ? EncodePng(canvas) : EncodeWebp(canvas, encoding);
}

// Samples pass through analysis blocks, then packets, then Ogg pages, and the pages are appended
// to the result. An empty sample list is accepted and gives a stream without audio frames.
std::string EncodeVorbis(const std::vector<float>& samples, int channels, float quality, int serial) {
    if (channels < 1 || channels > 2 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("bad channel layout");
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, SAMPLE_RATE, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string bytes;
    ogg_page page;
    // A page only points into the stream's own memory, so its bytes are copied before the next
    // call on the stream.
    auto putPage = [&] {
        bytes.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    };
    // Vorbis requires these three headers in this order ahead of any audio.
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) putPage();  // the audio starts on a page of its own

    const long frames = static_cast<long>(samples.size() / static_cast<std::size_t>(channels));
    constexpr long CHUNK = 4096;
    bool ended = false;
    // Feeds the encoder in pieces: 9000 frames go in as 4096, 4096 and 808, and a fourth round
    // with n = 0 marks the end. That round still runs the draining loop, which brings out the last
    // blocks.
    for (long at = 0; !ended;) {
        const long n = std::min(CHUNK, frames - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // Splits interleaved samples into one array per channel: stereo frame 5 comes from
            // indices 10 and 11. Values outside the range are clipped.
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = std::clamp(samples[static_cast<std::size_t>((at + i) * channels + c)], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
            ended = true;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is requested here because the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) putPage();
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) putPage();
    // The info is cleared last, since the analysis state was set up on it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

// A failed encoding is rethrown with the file name in front and leaves an existing file untouched,
// as the disk is reached only afterwards.
void Output::SavePicture(const std::string& resource, const std::string& family, const Canvas& canvas) {
    const PictureEncoding encoding = EncodingOf(family);
    const bool png = encoding.format == PictureFormat::Png;
    const std::string relative = resource + (png ? ".png" : ".webp");
    std::string bytes;
    try {
        bytes = EncodePicture(canvas, encoding);
    } catch (const std::exception& e) {
        throw std::runtime_error(relative + ": " + e.what());
    }
    WriteWhole(Prepare(relative), bytes);
    Record({relative, family, png ? "png" : "webp", canvas.Width(), canvas.Height(), 0, 0, 0});
}

void Output::SaveSound(const std::string& resource, const std::string& family, const std::vector<float>& samples,
                       int channels) {
    const std::string relative = resource + ".ogg";
    // Effects are short and clean; the music loops get a little more room.
    const float quality = channels == 2 ? 0.3f : 0.2f;
    std::string bytes;
    try {
        // Hashing the resource name gives each sound a repeatable serial; the mask keeps 31 bits,
        // so it fits a non-negative int.
        bytes = EncodeVorbis(samples, channels, quality, static_cast<int>(Rng::HashName(resource) & 0x7FFFFFFF));
    } catch (const std::exception& e) {
        throw std::runtime_error("sound " + resource + ": " + e.what());
    }
    WriteWhole(Prepare(relative), bytes);
    // Length is counted per channel: 88,200 stereo samples are 44,100 frames, one second. The
    // encoder has already refused a channel count of 0, so the division holds.
    Record({relative, family, "ogg", 0, 0, channels, SAMPLE_RATE,
            static_cast<long>(samples.size() / static_cast<std::size_t>(channels))});
}

// The ordered JSON type keeps keys in insertion order, so the caller's order decides the bytes
// written.
void Output::SaveJson(const std::string& path, const std::string& family, const nlohmann::ordered_json& value) {
    WriteWhole(Prepare(path), value.dump(2) + "\n");
    Record({path, family, "json", 0, 0, 0, 0, 0});
}

// Sorts a copy, leaving the list in recording order. Paths compare as text, so "BG/2/10.webp"
// comes before "BG/2/5.webp".
std::vector<OutputFile> Output::Files() const {
    std::lock_guard lock(mutex);
    std::vector<OutputFile> sorted = files;
    std::sort(sorted.begin(), sorted.end(), [](const OutputFile& a, const OutputFile& b) { return a.path < b.path; });
    return sorted;
}

// Writes without recording, so the manifest does not list itself. JSON entries carry only path,
// family and kind.
void Output::WriteManifest() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const OutputFile& f : Files()) {
        nlohmann::ordered_json entry;
        entry["path"] = f.path;
        entry["family"] = f.family;
        entry["kind"] = f.kind;
        if (f.kind == "png" || f.kind == "webp") {
            entry["width"] = f.width;
            entry["height"] = f.height;
        } else if (f.kind == "ogg") {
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
