#pragma once
// A one-shot burst: `burstCount` particles leave the object's position in random directions, fade
// through the colour-over-life gradient and shrink or grow, then the object destroys itself.
#include "engine/core/Math.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {

class ParticleEmitter : public RendererComponent {
public:
    ParticleEmitter() = default;
    ParticleEmitter(const ParticleEmitter& other);
    ENGINE_CLONEABLE(ParticleEmitter)

    SpritePtr sprite;  // null draws plain squares
    int burstCount = 24;
    float lifetimeSeconds = 0.8f;
    float lifetimeRandomness = 0.25f;  // fraction of the lifetime taken off at random
    float speed = 3;                   // world units per second
    float speedRandomness = 0.5f;
    float startSize = 0.25f;           // world units
    float endSize = 0.05f;
    Vector2 gravity{0, -4};            // world units per second squared
    // Colour over life: evenly spaced keys from birth to death (at least one).
    std::vector<Color> colorOverLife{Color::white(), Color{1, 1, 1, 0}};
    float spinDegreesPerSecond = 180;
    bool destroyWhenDone = true;

    // Emits a new burst now (the first one comes by itself on Start).
    void Emit();
    int aliveCount() const { return static_cast<int>(particles.size()); }

    void Start() override;
    void Update() override;
    void EmitQuads(QuadSink& sink, const Matrix4x4& localToWorld) const override;
    void Describe(Json& out) const override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
        float lifetime;
        float angleDegrees;
        float spin;
    };
    Color ColorAt(float life01) const;
    std::vector<Particle> particles;
    bool emitted = false;
};

}  // namespace engine
