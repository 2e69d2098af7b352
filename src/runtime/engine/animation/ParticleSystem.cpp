/*
 * Runs an emitter and its particles in steps: Advance, or Simulate for a whole stretch at once,
 * calls Step, which first moves the live particles and then lets the emitter add new ones.
 * BeginRun resets the emitter's clock, burst and fraction, and the emitter ends or repeats the run
 * when Duration is over. `emitting` covers only the birth of particles, so a stopped system goes
 * on until the last one dies, while `paused` freezes both. Play, Stop, Clear and Simulate can also
 * reach the systems on child objects.
 */
#include "runtime/engine/animation/ParticleSystem.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/io/Random.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos::engine {

// The systems below are listed first, so that the visit may change the scene. This one alone needs
// no list, and effects play and stop their systems one by one all through a battle.
template <class Visit>
void ParticleSystem::ForEachOfFamily(bool withChildren, Visit visit) {
    if (!withChildren) {
        visit(this);
        return;
    }
    for (ParticleSystem* system : GetSceneObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        visit(system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachOfFamily(withChildren, [](ParticleSystem* system) {
        // Unpauses even a system that is still emitting, which then continues its run instead of
        // beginning a new one.
        system->paused = false;
        if (!system->emitting && system->IsActiveAndEnabled()) {
            system->BeginRun();
        }
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachOfFamily(withChildren, [](ParticleSystem* system) {
        system->emitting = false;
        // Also ends a pause, so that the live particles can age and run out.
        system->paused = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachOfFamily(withChildren, [](ParticleSystem* system) { system->particles.clear(); });
}

void ParticleSystem::Emit(int32_t count) {
    // Stops silently at MaxParticles; the particles that did not fit are not made up for later. A
    // count of 0 or less adds none.
    for (int32_t i = 0; i < count && ParticleCount() < MaxParticles; i++) {
        particles.push_back(MakeParticle());
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
    constexpr float STEP_SECONDS = 1.0f / 30.0f;
    ForEachOfFamily(withChildren, [&](ParticleSystem* system) {
        system->particles.clear();
        system->BeginRun();
        // Short steps keep the result close to playing frame by frame: 0.05 seconds become one
        // step of 1/30 and one of 1/60. Step is called directly, so SimulationSpeed does not apply
        // here.
        for (float left = seconds; left > 0.0f; left -= STEP_SECONDS) {
            system->Step(std::min(left, STEP_SECONDS));
        }
        system->paused = true;
    });
}

void ParticleSystem::BeginRun() {
    emitting = true;
    burstDue = true;
    // The delay is counted as negative time, and RunEmitter emits nothing until it reaches 0.
    runTime = -StartDelay;
    owedParticles = 0.0f;
}

void ParticleSystem::Advance(float dt) {
    if (IsPlaying()) {
        Step(dt * SimulationSpeed);
    }
}

void ParticleSystem::Step(float dt) {
    // Moving comes first, so that a new particle is seen at its birthplace with age 0 before its
    // first move.
    MoveParticles(dt);
    if (emitting) {
        RunEmitter(dt);
    }
}

void ParticleSystem::MoveParticles(float dt) {
    // Particles in the object's frame need "down" turned into that frame; otherwise gravity would
    // tilt along with the object.
    const Vec3 down = WorldSpace ? Vec3::Down() : GetTransform()->Rotation().Inverse() * Vec3::Down();
    const Vec3 pull = down * (Gravity * dt);
    // Drag 2 over 0.1 seconds keeps 0.8 of the speed. The clamp makes a long step stop a particle
    // rather than throw it backward.
    const float keptSpeed = Clamp01(1.0f - Drag * dt);
    for (Particle& particle : particles) {
        particle.age += dt;
        particle.velocity = particle.velocity * keptSpeed + pull;
        particle.position += particle.velocity * dt;
        particle.angle += Spin * dt;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunEmitter(float dt) {
    runTime += dt;
    if (runTime < 0.0f) {
        return;
    }
    if (EmissionEnabled) {
        // In the step that ends the delay only the time after it counts: if runTime has just
        // reached 0.02, a step of 0.1 earns 0.02 seconds of emission.
        owedParticles += EmissionRate * std::min(dt, runTime);
        // The fraction is carried over, so low rates still come out right: 10 per second with
        // steps of 0.25 earns 2.5, emits 2 and keeps 0.5, and the next step emits 3.
        const int32_t due = FloorToInt(owedParticles);
        owedParticles -= static_cast<float>(due);
        Emit(due + (burstDue ? Burst : 0));
    }
    // The burst is used up even while emission is disabled, so enabling it in the middle of a run
    // does not release a late one.
    burstDue = false;
    // Checked after emitting, so even a Duration of 0 gives its burst. A loop begins again at 0,
    // not at -StartDelay, so the delay applies only once, and its next burst comes in the
    // following step.
    if (runTime >= Duration) {
        emitting = Loop;
        burstDue = true;
        runTime = 0.0f;
    }
}

ParticleSystem::Particle ParticleSystem::MakeParticle() const {
    const float turn = Random::Range(0.0f, 2.0f * PI);
    const Vec3 outward(std::cos(turn), 0.0f, std::sin(turn));
    Vec3 place;
    Vec3 direction = Vec3::Up();
    switch (Shape) {
        case EmitterShape::Sphere:
            direction = Random::OnUnitSphere();
            // The distance is drawn evenly, which makes the ball denser toward its centre.
            place = direction * (Radius * Random::Value());
            break;
        case EmitterShape::Cone: {
            // The root spreads the births evenly over the disc. The same number sets the tilt, so
            // particles further out lean further: a draw of 0.25 gives half the Radius and, with
            // ConeAngle 25, a tilt of 12.5 degrees.
            const float spread = std::sqrt(Random::Value());
            const float tilt = ConeAngle * spread * DEG_TO_RAD;
            direction = outward * std::sin(tilt) + Vec3::Up() * std::cos(tilt);
            place = outward * (Radius * spread);
            break;
        }
        case EmitterShape::Ring:
            direction = outward;
            place = outward * Radius;
            break;
        case EmitterShape::Box:
            // Centred on the object, reaching half of BoxSize to each side; the direction stays
            // upward.
            place = BoxSize * (Vec3(Random::Value(), Random::Value(), Random::Value()) - Vec3::One() * 0.5f);
            break;
    }

    // Only ever shortens: with Variation 0.5 a value of 4 ends up between 2 and 4. Each use draws
    // its own number, so speed, size and lifetime vary independently.
    const auto varied = [this](float value) { return value * (1.0f - Variation * Random::Value()); };
    return {
        .position = WorldSpace ? GetTransform()->TransformPoint(place) : place,
        .velocity = (WorldSpace ? GetTransform()->Rotation() * direction : direction) * varied(StartSpeed),
        .color = StartColor,
        .size = varied(StartSize),
        .angle = Variation > 0.0f ? Random::Range(0.0f, 360.0f) : 0.0f,
        .lifetime = varied(StartLifetime),
    };
}

void ParticleSystem::OnAttached() {
    GetSceneObject()->GetOrAddComponent<ParticleRenderer>();
}

void ParticleSystem::OnLoad(const PropertyBag& properties, LoadContext& context) {
    static constexpr std::pair<const char*, float ParticleSystem::*> NUMBERS[] = {
        {"duration", &ParticleSystem::Duration},
        {"startDelay", &ParticleSystem::StartDelay},
        {"simulationSpeed", &ParticleSystem::SimulationSpeed},
        {"emissionRate", &ParticleSystem::EmissionRate},
        {"radius", &ParticleSystem::Radius},
        {"coneAngle", &ParticleSystem::ConeAngle},
        {"startLifetime", &ParticleSystem::StartLifetime},
        {"startSpeed", &ParticleSystem::StartSpeed},
        {"startSize", &ParticleSystem::StartSize},
        {"variation", &ParticleSystem::Variation},
        {"gravity", &ParticleSystem::Gravity},
        {"drag", &ParticleSystem::Drag},
        {"spin", &ParticleSystem::Spin},
        {"endSizeFactor", &ParticleSystem::EndSizeFactor},
        {"stretch", &ParticleSystem::Stretch},
    };
    for (const auto& [key, field] : NUMBERS) {
        // The present value is the fallback, so an absent key changes nothing.
        this->*field = properties.GetFloat(key, this->*field);
    }
    Loop = properties.GetBool("loop", Loop);
    PlayOnActivation = properties.GetBool("playOnActivation", PlayOnActivation);
    WorldSpace = properties.GetBool("worldSpace", WorldSpace);
    EmissionEnabled = properties.GetBool("emissionEnabled", EmissionEnabled);
    MaxParticles = properties.GetInt("maxParticles", MaxParticles);
    Burst = properties.GetInt("burst", Burst);
    Shape = properties.GetEnum("shape", Shape);
    Facing = properties.GetEnum("facing", Facing);
    BoxSize = properties.GetVec3("boxSize", BoxSize);
    StartColor = properties.GetColor("startColor", StartColor);
    ColorOverLife = properties.GetGradient("colorOverLife");
    // The renderer reads the same bag, which is how a `material` given for the system reaches it.
    GetSceneObject()->GetOrAddComponent<ParticleRenderer>()->OnLoad(properties, context);
}

void ParticleSystem::OnCloned(const CloneMap&) {
    // A clone starts without the source's live particles and emits nothing until it is played.
    particles.clear();
    emitting = false;
    paused = false;
    drivenOn = false;
}

void ParticleSystem::OnEnable() {
    PlaybackComponent::OnEnable();
    if (PlayOnActivation) {
        // Without the children, since each child system decides by its own PlayOnActivation.
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    PlaybackComponent::OnDisable();
    Stop(false);
    // Unlike a plain Stop, this removes the live particles at once, so none reappear when the
    // object is switched on again.
    particles.clear();
    // Forgets the driven value, so that a clip still holding "emit" above 0 counts as a new rise
    // after enabling.
    drivenOn = false;
}

void ParticleSystem::OnAnimate(std::string_view property, Vec4 value) {
    const bool on = value.x > 0.0f;
    // Acts only on a change: values of 0, 1, 1, 0 give one Play and one Stop. Without this, each
    // sample above 0 would start a finished run again.
    if (property != "emit" || on == drivenOn) {
        return;
    }
    drivenOn = on;
    if (on) {
        Play();
    } else {
        Stop();
    }
}

}  // namespace kelvos::engine
