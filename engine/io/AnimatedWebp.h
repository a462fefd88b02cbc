#pragma once
// Animated pictures as animated WebP (libwebp's animation encoder and demuxer). WebP rather than
// APNG: lossy frames keep a film of a few seconds at a phone's picture size within a couple of
// megabytes where lossless APNG frames of painted, shaded pictures run to tens, browsers play
// both, and the decoder is the one the game already ships.
// Frames here are RGBA rows from the bottom, as PixelImage and textures hold them.
#include "engine/io/Image.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct WebPAnimDecoder;  // libwebp's

namespace engine {

class AnimatedWebpEncoder {
public:
    // Frames of `width` × `height` shown `frameMs` each; `quality` 0–100 of the lossy frames.
    AnimatedWebpEncoder(int width, int height, int frameMs, float quality = 70);
    ~AnimatedWebpEncoder();
    AnimatedWebpEncoder(const AnimatedWebpEncoder&) = delete;
    AnimatedWebpEncoder& operator=(const AnimatedWebpEncoder&) = delete;

    // Adds the next frame (width × height × 4 bytes); false with `error` when it cannot be.
    bool Add(std::span<const std::uint8_t> rgba, std::string* error = nullptr);
    int FrameCount() const { return frames; }
    // The whole file; nullopt with `error` without frames or when assembling fails.
    std::optional<std::vector<std::byte>> Finish(std::string* error = nullptr);

private:
    struct State;
    std::unique_ptr<State> state;
    int width, height, frameMs, frames = 0;
    float quality;
};

struct AnimatedImage {
    std::vector<PixelImage> frames;
    std::vector<int> durationsMs;
};

// Reads an animation's frames one at a time, from the first again after the last: a player holds
// the file and one frame, never the whole film.
class AnimatedWebpReader {
public:
    explicit AnimatedWebpReader(std::vector<std::byte> bytes);
    ~AnimatedWebpReader();
    AnimatedWebpReader(const AnimatedWebpReader&) = delete;
    AnimatedWebpReader& operator=(const AnimatedWebpReader&) = delete;
    bool ok() const { return decoder != nullptr; }
    int FrameCount() const { return frameCount; }
    // The next frame (composed whole) and how long it shows; false for a damaged frame.
    bool Next(PixelImage& frame, int& durationMs);

private:
    std::vector<std::byte> bytes;
    ::WebPAnimDecoder* decoder = nullptr;
    int width = 0, height = 0, frameCount = 0, last = 0;
};

// True for a WebP file with an animation.
bool IsAnimatedWebp(std::span<const std::byte> bytes);
// The frames from the first, composed whole (the first `maxFrames` of them); nullopt with `error`
// for a damaged file.
std::optional<AnimatedImage> DecodeAnimatedWebp(std::span<const std::byte> bytes, std::string* error = nullptr,
                                                std::size_t maxFrames = 600);

}  // namespace engine
