/*
 * Throws bursts of particles and moves them until they reach the system's lifetime. Play appends
 * particles, LateUpdate passes the frame's time to Simulate, which ages, moves and drops them, and
 * the renderer reads the survivors through All and Particles. Enabled systems share one list, kept
 * by OnEnable, OnDisable and the destructor.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
void Forget(ParticleSystem* s) {
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}
constexpr float kGravity = 9.81f;
} // namespace

void ParticleSystem::Describe(FieldSet<ParticleSystem>& f) {
    f.Field("count", &ParticleSystem::count)
        .Field("speed", &ParticleSystem::speed)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("size", &ParticleSystem::size)
        .Field("color", &ParticleSystem::color)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("playOnAwake", &ParticleSystem::playOnAwake);
}

ParticleSystem::~ParticleSystem() { Forget(this); }
void ParticleSystem::OnEnable() { Registry().push_back(this); }
void ParticleSystem::OnDisable() { Forget(this); }
const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::LateUpdate() { Simulate(Time::DeltaTime()); }

float ParticleSystem::NextUnit() {
    // xorshift32: cheap, and the same bursts on every run.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but not 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    if (count <= 0 || lifetime <= 0.0f) return;
    Vector3 origin = transform().Position();
    particles_.reserve(particles_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Uniform over the upper half of the sphere: a burst that fountains up and out.
        float y = NextUnit();
        float a = NextUnit() * 6.28318531f;
        // Completes a unit vector: y = 0.6 leaves a horizontal radius of 0.8. The max guards the
        // root against rounding below zero.
        float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        Vector3 dir(r * std::cos(a), y, r * std::sin(a));
        // Between 60% and 100% of the speed, so a speed of 3 gives 1.8 to 3.
        float s = speed * (0.6f + 0.4f * NextUnit());
        particles_.push_back({origin, dir * s, 0.0f});
    }
}

void ParticleSystem::Stop() { particles_.clear(); }

float ParticleSystem::SizeOf(const Particle& p) const {
    // Shrinks linearly: halfway through its lifetime a particle has half its edge length.
    return size * std::max(0.0f, 1.0f - p.age / lifetime);
}

void ParticleSystem::Simulate(float dt) {
    if (particles_.empty()) return;
    Vector3 g(0.0f, -kGravity * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts in the first step: from rest,
        // dt = 0.1 gives -0.981 m/s and a drop of 0.0981.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    // Ages are compared with the current lifetime field, so changing it also affects particles in
    // flight.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [&](const Particle& p) { return p.age >= lifetime; }),
                     particles_.end());
}

} // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::ParticleSystem, "ParticleSystem")
