/*
 * Feeds one picture buffer from a capture device or a still image. Start picks the feed, Update
 * refreshes the buffer while playing, and Stop closes the device and forgets the choice. If the
 * device closes itself during Update, the image can take over at the same frame size.
 */
#include "engine/platform/Camera.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <algorithm>

namespace engine {
namespace {

// `source` cropped to the shape of width x height from its middle and scaled to it (nearest pixel).
PixelImage CoverCrop(const PixelImage& source, int width, int height) {
    PixelImage out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // The larger ratio makes the source cover the whole target, and the excess is cut equally from
    // both sides. For 1000x500 into 640x480 the ratios are 0.64 and 0.96; with 0.96 about 667
    // columns are used, starting near 167, and all 500 rows.
    const double scale = std::max(static_cast<double>(width) / source.width, static_cast<double>(height) / source.height);
    const double left = (source.width - width / scale) / 2, bottom = (source.height - height / scale) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The half samples at the middle of the target pixel, and the clamp keeps rounding
            // from leaving the source.
            const int sx = std::clamp(static_cast<int>(left + (x + 0.5) / scale), 0, source.width - 1);
            const int sy = std::clamp(static_cast<int>(bottom + (y + 0.5) / scale), 0, source.height - 1);
            std::copy_n(source.Pixel(sx, sy), 4, out.Pixel(x, y));
        }
    return out;
}

}  // namespace

DeviceCamera::DeviceCamera(const CameraSettings& settings, int requestedWidth, int requestedHeight)
    : settings(settings), requestedWidth(requestedWidth), requestedHeight(requestedHeight) {}

bool DeviceCamera::StartDevice() {
    std::string error;
    if (!device.Open(settings.device, requestedWidth, requestedHeight, &error)) {
        Log("camera: device {} not used ({})", settings.device, error);
        return false;
    }
    active = CameraFeed::Device;
    // Sized by what the opened device reports, which may differ from the request, and zeroed until
    // a frame is read.
    frame = PixelImage{device.width(), device.height(), std::vector<std::uint8_t>(static_cast<std::size_t>(device.width()) * device.height() * 4, 0)};
    return true;
}

bool DeviceCamera::StartImage() {
    if (settings.imageFile.empty()) return false;
    std::string error;
    std::optional<PixelImage> image;
    if (auto bytes = ReadBinaryFile(settings.imageFile, MAX_PICTURE_FILE_BYTES, &error)) image = DecodeImage(*bytes, &error);
    if (!image) {
        LogError("camera: image {} not used ({})", settings.imageFile, error);
        return false;
    }
    frame = std::move(*image);
    active = CameraFeed::Image;
    imageDelivered = false;
    return true;
}

void DeviceCamera::FallBackToImage() {
    // Read before StartImage, which replaces the frame and its size.
    const int width = frame.width, height = frame.height;
    if (!StartImage()) {
        active = CameraFeed::None;
        playing = false;
        return;
    }
    Log("camera: the device stopped; showing the image {}", settings.imageFile);
    if (width > 0 && height > 0 && (frame.width != width || frame.height != height)) frame = CoverCrop(frame, width, height);
}

bool DeviceCamera::Start() {
    if (playing) return true;
    // After Pause the feed is still set, so playing resumes without opening anything again. With
    // Auto the image is tried only when the device does not start.
    if (active == CameraFeed::None) {
        const bool tryDevice = settings.source == CameraSource::Auto || settings.source == CameraSource::Device;
        const bool tryImage = settings.source == CameraSource::Auto || settings.source == CameraSource::Image;
        if (!(tryDevice && StartDevice()) && !(tryImage && StartImage())) {
            Log("camera: no camera available");
            return false;
        }
    }
    playing = true;
    return true;
}

void DeviceCamera::Pause() { playing = false; }

void DeviceCamera::Stop() {
    playing = false;
    device.Close();
    active = CameraFeed::None;
}

bool DeviceCamera::Update() {
    // Cleared first, so didUpdateThisFrame is false after a call made while paused. A still image
    // counts as an update once per StartImage, so after a fallback the next call reports it.
    updated = false;
    if (!playing) return false;
    if (active == CameraFeed::Device) {
        updated = device.ReadFrame(frame);
        // The device closed itself (the person said no, or it went away): the image stands in, at
        // the size the frames had, so whoever shows them keeps going.
        if (!device.isOpen() && settings.source != CameraSource::Device) FallBackToImage();
    } else if (active == CameraFeed::Image && !imageDelivered) updated = imageDelivered = true;
    return updated;
}

}  // namespace engine
