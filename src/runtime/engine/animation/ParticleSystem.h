#pragma once

#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/ComponentSchedule.h"

namespace kelvos::engine {

class Camera;
class CloneMap;
class LoadContext;
class Mesh;
class PropertyBag;

// Where particles are born and which way they fly: from anywhere in a ball outward, upward within
// ConeAngle, from a flat circle outward, or from anywhere in a box upward.
KELVOS_ENUM(EmitterShape, Sphere, Cone, Ring, Box);

// A particle's quad faces the camera, lies on the ground, or is drawn out along its flight or (when it
// is still) along the emitter's +z.
KELVOS_ENUM(ParticleFacing, Camera, Ground, Stretched);

// Emits and moves particles, and brings its own ParticleRenderer.
//
// In a bundle: "ParticleSystem" with the fields below in lower camel case (`duration`, `startSize`,
// `colorOverLife`...) and `material` (additive soft dots when absent). A clip can drive "emit": it
// plays when the value rises above 0 and stops when it falls back.
class ParticleSystem final : public PlaybackComponent {
public:
    struct Particle {
        Vec3 position;  // In the world, or in the object's frame.
        Vec3 velocity;
        Color color;
        float size = 0.0f;
        float angle = 0.0f;
        float age = 0.0f;
        float lifetime = 0.0f;
    };

    float Duration = 1.0f;
    bool Loop = false;
    bool PlayOnActivation = true;
    float StartDelay = 0.0f;
    float SimulationSpeed = 1.0f;
    // Whether particles stay behind when the object moves.
    bool WorldSpace = false;
    int32_t MaxParticles = 200;

    bool EmissionEnabled = true;
    float EmissionRate = 0.0f;  // Per second.
    int32_t Burst = 0;          // At the beginning of each run.
    EmitterShape Shape = EmitterShape::Sphere;
    float Radius = 0.0f;
    float ConeAngle = 25.0f;
    Vec3 BoxSize = Vec3::One();

    float StartLifetime = 1.0f;
    float StartSpeed = 0.0f;
    float StartSize = 1.0f;
    Color StartColor = Color::White();
    // 0 to 1: by how much a particle's lifetime, speed and size may fall short; above 0 it also starts turned at
    // random.
    float Variation = 0.0f;

    float Gravity = 0.0f;  // Units per second squared, downward.
    float Drag = 0.0f;     // Share of the speed lost per second.
    float Spin = 0.0f;     // Degrees per second.
    float EndSizeFactor = 1.0f;
    // Multiplies the start colour. Without keys a particle fades out over the second half of its life.
    Gradient ColorOverLife;
    ParticleFacing Facing = ParticleFacing::Camera;
    float Stretch = 3.0f;  // Length over width when Stretched.

    // Begins a run unless one is emitting. Has no effect on an object that is switched off.
    void Play(bool withChildren = true);
    // Ends the emission; live particles run out.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int32_t count);
    // Restarts, runs for that long at once, and then pauses until Play.
    void Simulate(float seconds, bool withChildren = true);

    // Emitting, or with particles still alive.
    bool IsPlaying() const { return !paused && (emitting || !particles.empty()); }
    bool IsEmitting() const { return emitting; }
    bool IsStopped() const { return !paused && !IsPlaying(); }
    int32_t ParticleCount() const { return CountOf(particles); }
    const std::vector<Particle>& Particles() const { return particles; }

    void Advance(float dt) override;
    void OnAttached() override;
    void OnLoad(const PropertyBag& properties, LoadContext& context) override;
    void OnCloned(const CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimate(std::string_view property, Vec4 value) override;

private:
    template <class Visit>
    void ForEachOfFamily(bool withChildren, Visit visit);
    void BeginRun();
    void Step(float dt);
    void MoveParticles(float dt);
    void RunEmitter(float dt);
    Particle MakeParticle() const;

    std::vector<Particle> particles;
    float runTime = 0.0f;
    float owedParticles = 0.0f;
    bool emitting = false;
    bool paused = false;
    bool burstDue = false;
    bool drivenOn = false;
};

// Draws the particles of the ParticleSystem on its object.
class ParticleRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override;
    void Submit(const Camera& camera, std::vector<DrawCall>& calls) override;
    void OnAttached() override;
    void OnCloned(const CloneMap& map) override;

private:
    Ref<Mesh> quads;
};

}  // namespace kelvos::engine
