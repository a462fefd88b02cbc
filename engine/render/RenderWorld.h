#pragma once
// The world's drawable things, registered while enabled so a frame never walks the hierarchy.
#include "engine/core/World.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class RendererComponent;
class SpriteMask;

class RenderWorld : public WorldService {
public:
    static RenderWorld& Get();

    void Add(RendererComponent* r) { renderers.push_back(r); }
    void Remove(RendererComponent* r) { Erase(renderers, r); }
    void Add(SpriteMask* m) { masks.push_back(m); }
    void Remove(SpriteMask* m) { Erase(masks, m); }
    void Add(Camera* c) { cameras.push_back(c); }
    void Remove(Camera* c) { Erase(cameras, c); }

    // Creation order of renderers: the last tie-break of the draw order.
    uint64_t NextCreationIndex() { return nextCreation++; }

    std::vector<RendererComponent*> renderers;
    std::vector<SpriteMask*> masks;
    std::vector<Camera*> cameras;

private:
    template <typename T> static void Erase(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<long>(i));
                return;
            }
    }
    uint64_t nextCreation = 1;
};

}  // namespace engine
