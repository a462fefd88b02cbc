// The browser has no video devices in its file system: the camera takes the sample photo
// (engine/platform/Camera.cpp falls back to the image feed).
#include "engine/platform/V4l2Capture.h"

namespace engine {

bool V4l2Capture::Open(const std::string& device, int, int, std::string* error) {
    if (error) *error = device + ": no video devices in the browser";
    return false;
}

void V4l2Capture::Close() {}

bool V4l2Capture::ReadFrame(PixelImage&) { return false; }

}  // namespace engine
