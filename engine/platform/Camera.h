#pragma once
// The device camera as a live picture: a V4L2 device when there is one, else the image file named
// in the settings, else nothing. Update() is called once per frame while playing. (Not
// engine::Camera, which is the render camera.)
#include "engine/io/Image.h"
#include "engine/platform/Settings.h"
#include "engine/platform/V4l2Capture.h"

#include <string>

namespace engine {

enum class CameraFeed { None, Device, Image };

class DeviceCamera {
public:
    explicit DeviceCamera(const CameraSettings& settings, int requestedWidth = 640, int requestedHeight = 480);

    // Chooses the feed (see CameraSettings::source) and starts it; false when there is none.
    bool Start();
    void Pause();  // keeps the last frame
    void Stop();   // releases the device
    bool isPlaying() const { return playing; }
    CameraFeed feed() const { return active; }
    int width() const { return frame.width; }
    int height() const { return frame.height; }

    // Takes a new frame when one is ready; true when the picture changed.
    bool Update();
    bool didUpdateThisFrame() const { return updated; }
    const PixelImage& pixels() const { return frame; }

private:
    CameraSettings settings;
    int requestedWidth;
    int requestedHeight;
    V4l2Capture device;
    CameraFeed active = CameraFeed::None;
    bool playing = false;
    bool updated = false;
    bool imageDelivered = false;
    PixelImage frame;

    bool StartDevice();
    bool StartImage();
    void FallBackToImage();
};

}  // namespace engine
