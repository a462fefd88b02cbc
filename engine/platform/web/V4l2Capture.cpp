// The browser's camera through getUserMedia, drawn into a canvas of the requested size (cropped to
// its shape) and read back as RGBA rows, bottom row first. Open only starts the request: the
// browser asks the person and answers later; a refusal, or no camera at all, closes the capture on
// the next read, and engine/platform/Camera.cpp then shows the sample photo instead.
#include "engine/platform/V4l2Capture.h"

#include <emscripten.h>

namespace engine {
namespace {

EM_JS(int, nivetta_camera_open, (int width, int height), {
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) return 0;
    var camera = {state : 'starting', width : width, height : height, lastTime : -1, video : document.createElement('video')};
    camera.video.muted = true;
    camera.video.playsInline = true;
    Module.nivettaCamera = camera;
    navigator.mediaDevices.getUserMedia({video : {width : {ideal : width}, height : {ideal : height}, facingMode : 'user'}, audio : false})
        .then(function(stream) {
            camera.stream = stream;
            if (Module.nivettaCamera !== camera) {
                stream.getTracks().forEach(function(track) { track.stop(); });
                return;
            }
            camera.video.srcObject = stream;
            return camera.video.play().then(function() { camera.state = 'playing'; });
        })
        .catch(function(error) {
            console.warn('nivetta: no camera picture (' + error.name + '): the sample photo stands in');
            camera.state = 'failed';
        });
    return 1;
});

// 1: a new frame in `into`; 0: none yet; -1: the camera was refused or is gone.
EM_JS(int, nivetta_camera_read, (unsigned char* into), {
    var camera = Module.nivettaCamera;
    if (!camera || camera.state === 'failed') return -1;
    var video = camera.video;
    if (camera.state !== 'playing' || video.readyState < 2 || video.currentTime === camera.lastTime || !video.videoWidth) return 0;
    camera.lastTime = video.currentTime;
    if (!camera.context) {
        var canvas = document.createElement('canvas');
        canvas.width = camera.width;
        canvas.height = camera.height;
        camera.context = canvas.getContext('2d', {willReadFrequently : true});
    }
    var scale = Math.max(camera.width / video.videoWidth, camera.height / video.videoHeight);
    var w = camera.width / scale, h = camera.height / scale;
    camera.context.drawImage(video, (video.videoWidth - w) / 2, (video.videoHeight - h) / 2, w, h, 0, 0, camera.width, camera.height);
    var pixels = camera.context.getImageData(0, 0, camera.width, camera.height).data;
    var row = camera.width * 4;
    for (var y = 0; y < camera.height; ++y) HEAPU8.set(pixels.subarray(y * row, (y + 1) * row), into + (camera.height - 1 - y) * row);
    return 1;
});

EM_JS(void, nivetta_camera_close, (), {
    var camera = Module.nivettaCamera;
    Module.nivettaCamera = null;
    if (camera && camera.stream) camera.stream.getTracks().forEach(function(track) { track.stop(); });
});

}  // namespace

bool V4l2Capture::Open(const std::string&, int width, int height, std::string* error) {
    Close();
    if (width <= 0 || height <= 0 || !nivetta_camera_open(width, height)) {
        if (error) *error = "this browser gives no camera";
        return false;
    }
    fd = 1;  // one camera per page
    frameWidth = width;
    frameHeight = height;
    bytesPerLine = static_cast<std::size_t>(width) * 4;  // RGBA rows, as the canvas gives them
    return true;
}

void V4l2Capture::Close() {
    if (fd < 0) return;
    nivetta_camera_close();
    fd = -1;
}

bool V4l2Capture::ReadFrame(PixelImage& into) {
    if (fd < 0) return false;
    into.width = frameWidth;
    into.height = frameHeight;
    into.pixels.resize(bytesPerLine * static_cast<std::size_t>(frameHeight));
    const int got = nivetta_camera_read(into.pixels.data());
    if (got < 0) Close();
    return got > 0;
}

}  // namespace engine
