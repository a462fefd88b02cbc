/*
 * Turns bottom-up RGBA frames into an animated WebP file and back, flipping the rows in both
 * directions because libwebp works from the top row down. When writing, a frame is stamped with
 * its start time, and finishing adds an end time before the file is assembled. When reading,
 * libwebp reports the time at which a frame ends, so durations come from the difference to the
 * previous one. The looping reader and the one-pass decode open their decoder through the same
 * size checks.
 */
#include "engine/io/AnimatedWebp.h"

#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>

namespace engine {
// A null encoder marks an object that could not be set up; Add and Finish test for it.
struct AnimatedWebpEncoder::State {
    WebPAnimEncoder* encoder = nullptr;
    WebPConfig config{};
    std::vector<std::uint8_t> flipped;
    ~State() {
        if (encoder) WebPAnimEncoderDelete(encoder);
    }
};

AnimatedWebpEncoder::AnimatedWebpEncoder(int w, int h, int ms, float q)
    : state(std::make_unique<State>()), width(w), height(h), frameMs(ms), quality(q) {
    // The constructor reports nothing itself: with a side of 0 or over the limit the encoder stays
    // null, and the caller learns of it from the first Add.
    WebPAnimEncoderOptions options;
    if (w <= 0 || h <= 0 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE || !WebPAnimEncoderOptionsInit(&options)) return;
    // Every frame a key frame now and then keeps seeking cheap; the encoder finds the changed
    // rectangle of the others itself.
    options.kmin = 9;
    // Key frames lie between kmin and kmax frames apart. libwebp wants kmin to be at least kmax /
    // 2 + 1, here 17 / 2 + 1 = 9, so change the two together.
    options.kmax = 17;
    state->encoder = WebPAnimEncoderNew(w, h, &options);
    if (!WebPConfigInit(&state->config)) return;
    state->config.quality = quality;
    state->config.method = 1;  // fast: a film is encoded while the child waits
}

AnimatedWebpEncoder::~AnimatedWebpEncoder() = default;

bool AnimatedWebpEncoder::Add(std::span<const std::uint8_t> rgba, std::string* error) {
    if (!state->encoder) return FailWith(error, "no animation encoder for this size");
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // The flip below copies `height` full rows, so the size must match exactly: 640 × 360 needs
    // rows of 2560 bytes and 921600 bytes in all.
    if (rgba.size() != row * static_cast<std::size_t>(height)) return FailWith(error, "a frame of another size");
    // WebP rows run from the top.
    state->flipped.resize(rgba.size());
    // With a height of 3, rows 0, 1, 2 land in rows 2, 1, 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&state->flipped[static_cast<std::size_t>(height - 1 - y) * row], &rgba[static_cast<std::size_t>(y) * row], row);
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return FailWith(error, "WebP picture of another version");
    picture.width = width;
    picture.height = height;
    // The animation encoder compares frames in ARGB; without this the import would convert to YUV
    // first and lose colour detail.
    picture.use_argb = 1;
    if (!WebPPictureImportRGBA(&picture, state->flipped.data(), static_cast<int>(row))) {
        WebPPictureFree(&picture);
        return FailWith(error, "out of memory for a frame");
    }
    // The timestamp is the frame's start: at 40 ms a frame they are 0, 40, 80. `frames` goes up
    // only after success, so a failed frame leaves no gap in time.
    const bool added = WebPAnimEncoderAdd(state->encoder, &picture, frames * frameMs, &state->config) != 0;
    WebPPictureFree(&picture);
    if (!added) return FailWith(error, std::string("frame not encoded: ") + WebPAnimEncoderGetError(state->encoder));
    ++frames;
    return true;
}

std::optional<std::vector<std::byte>> AnimatedWebpEncoder::Finish(std::string* error) {
    if (!state->encoder || frames == 0) {
        FailWith(error, "an animation without frames");
        return std::nullopt;
    }
    // The null frame gives the end of the last one: three frames of 40 ms end at 120. Without it
    // libwebp has to estimate how long the last frame shows.
    WebPAnimEncoderAdd(state->encoder, nullptr, frames * frameMs, nullptr);
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(state->encoder, &data)) {
        FailWith(error, std::string("animation not assembled: ") + WebPAnimEncoderGetError(state->encoder));
        return std::nullopt;
    }
    std::vector<std::byte> out(data.size);
    std::memcpy(out.data(), data.bytes, data.size);
    // libwebp allocated the assembled data, so it is copied out and then released here.
    WebPDataClear(&data);
    return out;
}

namespace {

// Rows from the top (the decoder's) into `frame`, rows from the bottom.
void FromTop(const std::uint8_t* pixels, int width, int height, PixelImage& frame) {
    frame.width = width;
    frame.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    frame.pixels.resize(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(&frame.pixels[static_cast<std::size_t>(height - 1 - y) * row], pixels + static_cast<std::size_t>(y) * row, row);
}

// The caller must delete the returned decoder and keep `bytes` alive and unchanged until then,
// since libwebp reads from them without copying. Null means unreadable data or a canvas outside
// the limits.
WebPAnimDecoder* OpenDecoder(std::span<const std::byte> bytes, WebPAnimInfo& info) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return nullptr;
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) return nullptr;
    if (!WebPAnimDecoderGetInfo(decoder, &info) || info.canvas_width == 0 || info.canvas_height == 0 ||
        static_cast<int>(info.canvas_width) > MAX_IMAGE_SIDE || static_cast<int>(info.canvas_height) > MAX_IMAGE_SIDE) {
        WebPAnimDecoderDelete(decoder);
        return nullptr;
    }
    return decoder;
}

}  // namespace

AnimatedWebpReader::AnimatedWebpReader(std::vector<std::byte> b) : bytes(std::move(b)) {
    WebPAnimInfo info;
    // Opens the member, not the parameter: the decoder keeps pointing into these bytes. On failure
    // it stays null and the sizes stay 0.
    if (!IsAnimatedWebp(bytes) || !(decoder = OpenDecoder(bytes, info))) return;
    width = static_cast<int>(info.canvas_width);
    height = static_cast<int>(info.canvas_height);
    frameCount = static_cast<int>(info.frame_count);
}

AnimatedWebpReader::~AnimatedWebpReader() {
    if (decoder) WebPAnimDecoderDelete(decoder);
}

bool AnimatedWebpReader::Next(PixelImage& frame, int& durationMs) {
    if (!decoder) return false;
    if (!WebPAnimDecoderHasMoreFrames(decoder)) {
        // Timestamps start again from 0 after a reset, so `last` must go back with them, or the
        // first duration of the new round would be negative.
        WebPAnimDecoderReset(decoder);
        last = 0;
    }
    std::uint8_t* pixels = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) return false;
    // The pixels belong to the decoder and are overwritten by its next frame, hence the copy. End
    // times of 40 and 120 give durations of 40 and 80.
    FromTop(pixels, width, height, frame);
    durationMs = timestamp - last;
    last = timestamp;
    return true;
}

bool IsAnimatedWebp(std::span<const std::byte> bytes) {
    // The size test comes first so that the comparisons stay inside the data: "RIFF", four bytes
    // of length, then "WEBP" make 12. Only headers are examined, so a true result does not promise
    // that the frames decode.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WEBP", 4) != 0) return false;
    WebPBitstreamFeatures features{};
    return WebPGetFeatures(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &features) == VP8_STATUS_OK &&
           features.has_animation;
}

std::optional<AnimatedImage> DecodeAnimatedWebp(std::span<const std::byte> bytes, std::string* error, std::size_t maxFrames) {
    WebPAnimInfo info;
    WebPAnimDecoder* decoder = IsAnimatedWebp(bytes) ? OpenDecoder(bytes, info) : nullptr;
    if (!decoder) {
        FailWith(error, IsAnimatedWebp(bytes) ? "a damaged animation, of no size or over the size limit" : "not an animated WebP file");
        return std::nullopt;
    }
    AnimatedImage out;
    bool ok = true;
    int last = 0;
    // Reaching `maxFrames` is no error: the rest of the film is left out.
    while (out.frames.size() < maxFrames && WebPAnimDecoderHasMoreFrames(decoder)) {
        std::uint8_t* pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
            ok = FailWith(error, "a damaged frame");
            // Leaves the loop instead of returning, so that the decoder is deleted on this path as
            // well.
            break;
        }
        PixelImage frame;
        FromTop(pixels, static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height), frame);
        out.frames.push_back(std::move(frame));
        out.durationsMs.push_back(timestamp - last);
        last = timestamp;
    }
    WebPAnimDecoderDelete(decoder);
    if (!ok) return std::nullopt;
    if (out.frames.empty()) {
        FailWith(error, "an animation without frames");
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
