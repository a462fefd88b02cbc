#pragma once
// The world's drawable things, registered while enabled so a frame never walks the hierarchy.
#include "engine/core/World.h"
#include "engine/render/SpriteBatcher.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class RendererComponent;
class SpriteMask;
class Transform;

class RenderWorld : public WorldService {
public:
    static RenderWorld& Get();

    void Add(RendererComponent* r);
    // Leaves a hole (null) in `renderers`, so tearing down a scene is not quadratic; holes close up
    // on the next Add or CloseHoles, keeping the order of the rest.
    void Remove(RendererComponent* r);
    void CloseHoles();
    void Add(SpriteMask* m) { masks.push_back(m); }
    void Remove(SpriteMask* m) { Erase(masks, m); }
    void Add(Camera* c) { cameras.push_back(c); }
    void Remove(Camera* c) { Erase(cameras, c); }

    // Creation order of renderers: the last tie-break of the draw order.
    uint64_t NextCreationIndex() { return nextCreation++; }
    // Counts changes to what the renderers draw: registrations, and records the batcher made
    // again. A batcher that saw the same count last build has nothing new to sort or place.
    uint64_t changeCount() const { return changes; }
    void NoteChange() { ++changes; }

    std::vector<RendererComponent*> renderers;  // in order of registration; may hold nulls
    // The transform of each renderer, at the same index: a frame reads them without going through
    // the objects, and can fetch ahead of its use.
    std::vector<const Transform*> rendererTransforms;
    // What the batcher last made of each renderer, at the same index.
    std::vector<DrawRecord> records;
    std::vector<PlacedQuad> placed;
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
    uint64_t changes = 1;
    bool hasHoles = false;
};

}  // namespace engine
