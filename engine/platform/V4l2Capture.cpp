/*
 * Streams frames from a video device through buffers shared with the driver and converts them to
 * RGBA. Open negotiates the format, maps the buffers, queues them all and starts the stream.
 * ReadFrame then takes one filled buffer, converts it and queues it again, so buffers keep
 * circulating between driver and reader. Close undoes all of this and also serves as the cleanup
 * for an Open that fails halfway.
 */
#include "engine/platform/V4l2Capture.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// A signal can interrupt the call before it has done its work, so it is repeated; other errors go
// to the caller with errno intact.
int Control(int fd, unsigned long request, void* argument) {
    int rc;
    do rc = ioctl(fd, request, argument);
    while (rc == -1 && errno == EINTR);
    return rc;
}

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

bool V4l2Capture::Open(const std::string& device, int width, int height, std::string* error) {
    Close();
    // The message is built before Close, whose own system calls may overwrite errno.
    const auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        Close();
        return false;
    };
    fd = ::open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail("open");
    v4l2_capability caps{};
    if (Control(fd, VIDIOC_QUERYCAP, &caps) < 0) return fail("not a video device");
    if (!(caps.capabilities & V4L2_CAP_VIDEO_CAPTURE) || !(caps.capabilities & V4L2_CAP_STREAMING)) {
        // The failed check is not a system call and sets no errno, so one is supplied for the
        // message.
        errno = ENODEV;
        return fail("no streaming capture");
    }
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<unsigned>(width);
    format.fmt.pix.height = static_cast<unsigned>(height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    if (Control(fd, VIDIOC_S_FMT, &format) < 0) return fail("set format");
    // The driver may adjust the request instead of refusing it, so the pixel format and size are
    // read back. width() and height() can therefore differ from what was asked.
    if (format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) {
        errno = ENOTSUP;
        return fail("the device offers no YUYV frames");
    }
    frameWidth = static_cast<int>(format.fmt.pix.width);
    frameHeight = static_cast<int>(format.fmt.pix.height);
    // Rows may be padded by the driver. The lower bound is two bytes per pixel, so 640 pixels need
    // at least 1280.
    bytesPerLine = std::max<std::size_t>(format.fmt.pix.bytesperline, static_cast<std::size_t>(frameWidth) * 2);

    v4l2_requestbuffers request{};
    request.count = 4;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Control(fd, VIDIOC_REQBUFS, &request) < 0 || request.count < 2) return fail("request buffers");
    for (unsigned i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (Control(fd, VIDIOC_QUERYBUF, &buffer) < 0) return fail("query buffer");
        void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buffer.m.offset);
        if (start == MAP_FAILED) return fail("map buffer");
        // Recorded before the buffer is queued, so that a failure in the next step still unmaps
        // it.
        buffers.push_back({start, buffer.length});
        if (Control(fd, VIDIOC_QBUF, &buffer) < 0) return fail("queue buffer");
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Control(fd, VIDIOC_STREAMON, &type) < 0) return fail("start streaming");
    return true;
}

// May be called repeatedly: afterwards there is no descriptor and no mapping left to release.
// Streaming stops before the memory is unmapped.
void V4l2Capture::Close() {
    if (fd >= 0) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Control(fd, VIDIOC_STREAMOFF, &type);
    }
    for (const Buffer& buffer : buffers) munmap(buffer.start, buffer.length);
    buffers.clear();
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool V4l2Capture::ReadFrame(PixelImage& into) {
    if (fd < 0) return false;
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Control(fd, VIDIOC_DQBUF, &buffer) < 0) return false;  // EAGAIN: no new frame yet
    // The last row need not carry its padding. A 640x480 frame with rows of 1344 bytes needs 1344
    // * 479 + 1280 = 645056 bytes. A shorter frame is dropped and leaves `into` untouched.
    const bool complete = buffer.index < buffers.size() &&
                          buffer.bytesused >= bytesPerLine * static_cast<std::size_t>(frameHeight - 1) + static_cast<std::size_t>(frameWidth) * 2;
    if (complete) {
        into.width = frameWidth;
        into.height = frameHeight;
        into.pixels.resize(static_cast<std::size_t>(frameWidth) * frameHeight * 4);
        const auto* source = static_cast<const std::uint8_t*>(buffers[buffer.index].start);
        for (int row = 0; row < frameHeight; ++row) {
            const std::uint8_t* in = source + row * bytesPerLine;
            // Flips the picture: the first row captured goes to the highest row index of the
            // output.
            std::uint8_t* out = into.Pixel(0, frameHeight - 1 - row);
            for (int x = 0; x + 1 < frameWidth; x += 2, in += 4) {
                // Two pixels share one colour pair: Y0 U Y1 V (BT.601, studio range).
                const int d = in[1] - 128, e = in[3] - 128;
                for (int k = 0; k < 2; ++k) {
                    // Fixed point with 8 fraction bits; adding 128 rounds. With neutral colour, Y
                    // = 16 gives 0 and Y = 235 gives 65390 >> 8 = 255. Y = 255 would give 278,
                    // hence the clamp.
                    const int c = (in[k * 2] - 16) * 298;
                    *out++ = Clamp((c + 409 * e + 128) >> 8);
                    *out++ = Clamp((c - 100 * d - 208 * e + 128) >> 8);
                    *out++ = Clamp((c + 516 * d + 128) >> 8);
                    *out++ = 255;
                }
            }
        }
    }
    // Done for incomplete frames too, otherwise the driver would run out of buffers to fill. The
    // mapped data must not be read after this point.
    Control(fd, VIDIOC_QBUF, &buffer);
    return complete;
}

}  // namespace engine
