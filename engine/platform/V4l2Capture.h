#pragma once
// Frames from a V4L2 video device (YUYV, memory-mapped buffers), converted to RGBA bottom row first.
#include "engine/net/Image.h"

#include <string>
#include <vector>

namespace engine {

class V4l2Capture {
public:
    V4l2Capture() = default;
    ~V4l2Capture() { Close(); }
    V4l2Capture(const V4l2Capture&) = delete;
    V4l2Capture& operator=(const V4l2Capture&) = delete;

    bool Open(const std::string& device, int width, int height, std::string* error);
    void Close();
    bool isOpen() const { return fd >= 0; }
    int width() const { return frameWidth; }
    int height() const { return frameHeight; }
    // Takes the newest frame if one is ready; never blocks.
    bool ReadFrame(PixelImage& into);

private:
    struct Buffer {
        void* start = nullptr;
        std::size_t length = 0;
    };
    int fd = -1;
    int frameWidth = 0;
    int frameHeight = 0;
    std::size_t bytesPerLine = 0;
    std::vector<Buffer> buffers;
};

}  // namespace engine
