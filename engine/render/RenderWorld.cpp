#include "engine/render/RenderWorld.h"

namespace engine {

RenderWorld& RenderWorld::Get() { return World::current()->Service<RenderWorld>(); }

}  // namespace engine
