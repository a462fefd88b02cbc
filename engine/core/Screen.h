#pragma once
// The logical screen of the running world, in pixels, origin bottom-left.
#include "engine/core/World.h"

namespace engine {

class Screen {
public:
    static int width() { return World::current()->screenWidth; }
    static int height() { return World::current()->screenHeight; }
    static void SetSize(int w, int h) {
        World::current()->screenWidth = w;
        World::current()->screenHeight = h;
    }
};

}  // namespace engine
