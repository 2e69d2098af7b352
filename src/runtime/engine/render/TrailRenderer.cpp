/*
 * Records where an object has been and turns the record into a camera-facing strip of triangles.
 * The late-frame call ages and drops points and adds the current position; Submit then rebuilds
 * the mesh from them for the given camera. Both depend on the points staying oldest first.
 */
#include "runtime/engine/render/TrailRenderer.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos::engine {

void TrailRenderer::OnLoad(const PropertyBag& properties, LoadContext& context) {
    Renderer::OnLoad(properties, context);
    if (!SharedMaterial()) {
        SetSharedMaterial(New<Material>(Shader::Find("Unlit/Additive")));
    }
    Time = properties.GetFloat("time", Time);
    StartWidth = properties.GetFloat("startWidth", StartWidth);
    EndWidth = properties.GetFloat("endWidth", EndWidth);
    StartColor = properties.GetColor("startColor", StartColor);
    // Falls back to the start colour just read, faded out, so the start colour must be read first.
    EndColor = properties.GetColor("endColor", StartColor.WithAlpha(0.0f));
}

void TrailRenderer::OnCloned(const CloneMap& map) {
    Renderer::OnCloned(map);
    points.clear();
    // The copied handle would still refer to the source's mesh; dropping it makes Submit create
    // one for this copy.
    ribbon = nullptr;
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    points.clear();
}

void TrailRenderer::OnLateFrame(float dt) {
    for (Point& point : points) {
        point.age += dt;
    }
    std::erase_if(points, [this](const Point& point) { return point.age >= Time; });

    const Vec3 position = GetTransform()->Position();
    // An object at rest adds nothing while a point is left, so its trail shrinks to a single
    // point, which is too few to draw.
    if (Time > 0.0f && (points.empty() || !NearlyEqual(points.back().position, position))) {
        points.push_back({position, 0.0f});
    }
}

void TrailRenderer::Submit(const Camera& camera, std::vector<DrawCall>& calls) {
    if (points.size() < 2 || Time <= 0.0f) {
        return;
    }
    const Vec3 viewDirection = camera.GetTransform()->Forward();
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Color32> colors;
    std::vector<int32_t> triangles;
    const int32_t last = CountOf(points) - 1;
    for (int32_t i = 0; i <= last; i++) {
        const float spent = points[i].age / Time;
        const Vec3 along = points[std::min(i + 1, last)].position - points[std::max(i - 1, 0)].position;
        // Half the width goes to each side: with the default widths, a point at half its life gets
        // 0.15 in all, 0.075 each way.
        const Vec3 side = Cross(along, viewDirection).Normalized() * (Lerp(StartWidth, EndWidth, spent) * 0.5f);
        vertices.insert(vertices.end(), {points[i].position - side, points[i].position + side});
        uv.insert(uv.end(), {Vec2(spent, 0.0f), Vec2(spent, 1.0f)});
        colors.insert(colors.end(), 2, Lerp(StartColor, EndColor, spent));
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 1 this gives 0, 1, 2 and 3, 2, 1, the
            // two halves of the quad back to the previous point.
            triangles.insert(triangles.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i + 1, 2 * i, 2 * i - 1});
        }
    }

    if (!ribbon) {
        ribbon = New<Mesh>();
    }
    ribbon->SetVertices(std::move(vertices));
    ribbon->SetUv(std::move(uv));
    ribbon->SetColors(std::move(colors));
    ribbon->SetTriangles(std::move(triangles));
    SubmitMesh(ribbon, Mat4::Identity(), calls);
}

}  // namespace kelvos::engine
