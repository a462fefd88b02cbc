/*
 * Simulates bursts of particles on the CPU and draws each particle as one quad. Emit adds
 * particles at the object's position, Update moves them and removes the expired, and EmitQuads
 * draws those left. Positions are in world space from birth, so live particles don't follow the
 * object when it moves; only their depth is taken from its matrix.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteBatcher.h"

#include <cmath>

namespace engine {

// A copy starts with no particles of its own and bursts on its own Start.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : RendererComponent(other),
      sprite(other.sprite),
      burstCount(other.burstCount),
      lifetimeSeconds(other.lifetimeSeconds),
      lifetimeRandomness(other.lifetimeRandomness),
      speed(other.speed),
      speedRandomness(other.speedRandomness),
      startSize(other.startSize),
      endSize(other.endSize),
      gravity(other.gravity),
      colorOverLife(other.colorOverLife),
      spinDegreesPerSecond(other.spinDegreesPerSecond),
      destroyWhenDone(other.destroyWhenDone) {}

void ParticleEmitter::Start() {
    // A burst already asked for through Emit counts as the first one.
    if (!emitted) Emit();
}

void ParticleEmitter::Emit() {
    emitted = true;
    const Vector2 origin = static_cast<Vector2>(transform()->position());
    // Without the max, a negative count would become a huge size_t; the loop then simply emits
    // nothing.
    particles.reserve(particles.size() + static_cast<size_t>(std::max(0, burstCount)));
    for (int i = 0; i < burstCount; ++i) {
        const float angle = Random::Range(0.0f, 2 * PI);
        // Randomness only slows: speed 3, randomness 0.5 and a random value of 0.5 give 3 × 0.75 =
        // 2.25.
        const float s = speed * (1 - speedRandomness * Random::value());
        const float life = lifetimeSeconds * (1 - lifetimeRandomness * Random::value());
        // The floor on the lifetime keeps EmitQuads from dividing by zero. Spin goes either way:
        // at 180 degrees per second, a random value of 0.25 gives −90.
        particles.push_back({origin, {std::cos(angle) * s, std::sin(angle) * s}, 0, std::max(life, 1e-3f),
                             Random::Range(0.0f, 360.0f), spinDegreesPerSecond * (Random::value() * 2 - 1)});
    }
}

void ParticleEmitter::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.angleDegrees += p.spin * dt;
    }
    // Runs after ageing, so what remains is younger than its lifetime and EmitQuads gets a life
    // fraction below 1.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // Without the `emitted` test, an emitter still waiting for its first burst would destroy its
    // object.
    if (emitted && particles.empty() && destroyWhenDone) Destroy(gameObject());
}

Color ParticleEmitter::ColorAt(float t) const {
    if (colorOverLife.empty()) return Color::white();
    if (colorOverLife.size() == 1) return colorOverLife.front();
    const float scaled = Mathf::Clamp01(t) * static_cast<float>(colorOverLife.size() - 1);
    // The cap keeps key i + 1 in range at t = 1: with three keys, scaled is 2, i is 1 and the
    // blend is 1, which gives the last key. At t = 0.75, scaled is 1.5, halfway between the last
    // two.
    const size_t i = std::min(static_cast<size_t>(scaled), colorOverLife.size() - 2);
    return Color::Lerp(colorOverLife[i], colorOverLife[i + 1], scaled - static_cast<float>(i));
}

void ParticleEmitter::EmitQuads(QuadSink& sink, const Matrix4x4& localToWorld) const {
    const Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
    const Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
    const float z = localToWorld.m[14];
    for (const Particle& p : particles) {
        const float life = p.age / p.lifetime;
        const float half = Mathf::LerpUnclamped(startSize, endSize, life) * 0.5f;
        const Matrix4x4 m = Matrix4x4::TRS({p.position.x, p.position.y, z}, Quaternion::Euler(0, 0, p.angleDegrees), Vector3::one());
        sink.AddQuad(texture, m, {-half, -half}, {half, half}, uv, Color32::From(ColorAt(life)));
    }
}

void ParticleEmitter::Describe(Json& out) const { out["particles"] = aliveCount(); }

}  // namespace engine
