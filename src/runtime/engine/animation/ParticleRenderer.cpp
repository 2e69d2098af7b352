/*
 * Draws a ParticleSystem's live particles as one mesh of quads, rebuilt on each Submit. AxesOf
 * gives each quad its orientation from the system's Facing, and ColorAt its tint from the share of
 * life already passed. The vertices are placed relative to the object's position, and the
 * translation passed to SubmitMesh moves them back into the world. The renderer only reads the
 * system, which moves its particles elsewhere.
 */
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos::engine {

namespace {

// The half-width and half-height vectors of a particle's quad, for a size of 2.
struct QuadAxes {
    Vec3 across;
    Vec3 along;
};

// Turns both axes together within their plane: at 90 degrees `across` becomes the old up and
// `along` the old right reversed.
QuadAxes TurnedAxes(Vec3 right, Vec3 up, float degrees) {
    const float cosine = std::cos(degrees * DEG_TO_RAD);
    const float sine = std::sin(degrees * DEG_TO_RAD);
    return {right * cosine + up * sine, up * cosine - right * sine};
}

QuadAxes AxesOf(const ParticleSystem& system, const ParticleSystem::Particle& particle, const QuadAxes& view,
                const Mat4& toWorld) {
    // Uses the world's axes, so the quad stays flat however the camera or the emitter is turned.
    if (system.Facing == ParticleFacing::Ground) {
        return TurnedAxes(Vec3::Right(), Vec3::Forward(), particle.angle);
    }
    if (system.Facing == ParticleFacing::Stretched) {
        // The velocity is in the same frame as the position, so it has to be turned into the world
        // before it is compared with the camera's axes.
        const Vec3 flight = toWorld.MultiplyVector(particle.velocity).Normalized();
        const Vec3 along = flight == Vec3::Zero() ? system.GetTransform()->Forward() : flight;
        // The inner product is the camera's viewing axis. Crossing the flight with it gives a
        // width at right angles to both, so the streak turns around its flight to show its broad
        // side. The particle's angle is not used here.
        return {Cross(along, Cross(view.across, view.along)).Normalized(), along * system.Stretch};
    }
    return TurnedAxes(view.across, view.along, particle.angle);
}

Color ColorAt(const ParticleSystem& system, float life) {
    if (system.ColorOverLife.keys.empty()) {
        // Stays at 1 until half of the life, then falls: at 0.75 the alpha is 0.5.
        return Color::White().WithAlpha(Clamp01(2.0f - 2.0f * life));
    }
    return system.ColorOverLife.Evaluate(life);
}

}  // namespace

Bounds ParticleRenderer::WorldBounds() const {
    Bounds bounds = Renderer::WorldBounds();
    if (const ParticleSystem* system = GetComponent<ParticleSystem>()) {
        for (const ParticleSystem::Particle& particle : system->Particles()) {
            // Particles in the object's frame are brought into the world first, as the bounds are
            // in world units.
            const Vec3 position =
                system->WorldSpace ? particle.position : GetTransform()->TransformPoint(particle.position);
            bounds.Encapsulate(Bounds(position, Vec3::One() * particle.size));
        }
    }
    return bounds;
}

void ParticleRenderer::Submit(const Camera& camera, std::vector<DrawCall>& calls) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) {
        return;
    }
    const Mat4 toWorld = system->WorldSpace ? Mat4::Identity() : GetTransform()->LocalToWorld();
    const QuadAxes view{camera.GetTransform()->Right(), camera.GetTransform()->Up()};
    // The x scale stands for all axes, and its absolute value keeps a mirrored object from turning
    // the quads inside out.
    const float objectScale = std::abs(GetTransform()->WorldScale().x);
    // The mesh is built around the emitter, which keeps its numbers small far from the origin.
    const Vec3 origin = GetTransform()->Position();

    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Color32> colors;
    std::vector<int32_t> triangles;
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        // A lifetime of 0 counts as fully lived, which avoids dividing by zero.
        const float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
        // For example, size 0.2 at scale 2 with EndSizeFactor 0 gives 0.2 at birth and 0.1 halfway
        // through life.
        const float halfSize = 0.5f * objectScale * particle.size * Lerp(1.0f, system->EndSizeFactor, life);
        const QuadAxes axes = AxesOf(*system, particle, view, toWorld);
        const Vec3 center = toWorld.MultiplyPoint(particle.position) - origin;
        const Vec3 across = axes.across * halfSize;
        const Vec3 along = axes.along * halfSize;

        // Taken before the corners are added, so the indices point at this particle's own four:
        // the second particle starts at 4 and uses 4, 6, 5 and 4, 7, 6.
        const int32_t first = CountOf(vertices);
        vertices.insert(vertices.end(), {center - across - along, center + across - along, center + across + along,
                                         center - across + along});
        uv.insert(uv.end(), {Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 1.0f)});
        colors.insert(colors.end(), 4, particle.color * ColorAt(*system, life));
        triangles.insert(triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }

    if (!quads) {
        quads = New<Mesh>();
    }
    quads->SetVertices(std::move(vertices));
    quads->SetUv(std::move(uv));
    quads->SetColors(std::move(colors));
    quads->SetTriangles(std::move(triangles));
    SubmitMesh(quads, Mat4::Translation(origin), calls);
}

void ParticleRenderer::OnAttached() {
    // A material that was already set is kept.
    if (!SharedMaterial()) {
        SetSharedMaterial(New<Material>(Shader::Find("Particles/Additive")));
    }
}

void ParticleRenderer::OnCloned(const CloneMap& map) {
    Renderer::OnCloned(map);
    // Lets the clone create its own mesh in Submit; with a shared one, each renderer would
    // overwrite the other's quads.
    quads = nullptr;
}

}  // namespace kelvos::engine
