#include "engine/platform/Camera.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"


namespace engine {

DeviceCamera::DeviceCamera(const CameraSettings& settings, int requestedWidth, int requestedHeight)
    : settings(settings), requestedWidth(requestedWidth), requestedHeight(requestedHeight) {}

bool DeviceCamera::StartDevice() {
    std::string error;
    if (!device.Open(settings.device, requestedWidth, requestedHeight, &error)) {
        Log("camera: device {} not used ({})", settings.device, error);
        return false;
    }
    active = CameraFeed::Device;
    frame = PixelImage{device.width(), device.height(), std::vector<std::uint8_t>(static_cast<std::size_t>(device.width()) * device.height() * 4, 0)};
    return true;
}

bool DeviceCamera::StartImage() {
    if (settings.imageFile.empty()) return false;
    std::string error;
    std::optional<PixelImage> image;
    if (auto bytes = ReadBinaryFile(settings.imageFile, MAX_PICTURE_FILE_BYTES, &error)) image = DecodePng(*bytes, &error);
    if (!image) {
        LogError("camera: image {} not used ({})", settings.imageFile, error);
        return false;
    }
    frame = std::move(*image);
    active = CameraFeed::Image;
    imageDelivered = false;
    return true;
}

bool DeviceCamera::Start() {
    if (playing) return true;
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
    updated = false;
    if (!playing) return false;
    if (active == CameraFeed::Device) updated = device.ReadFrame(frame);
    else if (active == CameraFeed::Image && !imageDelivered) updated = imageDelivered = true;
    return updated;
}

}  // namespace engine
