#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class FieldSet;

// A burst of small cubes thrown out from the object's position, falling under gravity and
// shrinking away over their lifetime. Particles live in world space; they are simulated in
// LateUpdate (headless too) and drawn by the renderer.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
    };

    int count = 20;              // particles per burst
    float speed = 3.0f;          // initial speed, metres per second
    float lifetime = 1.0f;       // seconds
    float size = 0.15f;          // edge of a cube at birth
    Color color{1, 1, 1, 1};
    float gravityModifier = 1.0f; // times 9.81 m/s^2 downwards
    bool playOnAwake = false;

    ~ParticleSystem() override;
    static void Describe(FieldSet<ParticleSystem>& f);

    // Throws a new burst; particles of an earlier burst keep flying.
    void Play();
    // Removes every particle at once.
    void Stop();
    // True while any particle of a burst is alive.
    bool IsPlaying() const { return !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Edge length of a particle's cube now.
    float SizeOf(const Particle& p) const;
    void Simulate(float dt);

    static const std::vector<ParticleSystem*>& All();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float NextUnit(); // 0..1 from the system's own stream, so bursts never shift the game's random numbers

    std::vector<Particle> particles_;
    uint32_t rng_ = 0x9E3779B9u;
};

} // namespace engine
