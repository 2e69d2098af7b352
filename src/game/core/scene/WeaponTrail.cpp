/*
 * Records where both ends of a weapon have been and turns that path into a strip mesh, rebuilt on
 * each late frame that has a main camera. Such a frame samples the ends while emitting, drops
 * entries older than lifeTime and builds the mesh from smoothedPoints. That list holds the path of
 * points cut finer, both oldest first. OnStart must come before OnLateFrame, since it makes the
 * mesh that BuildMesh clears.
 */
#include "game/core/scene/WeaponTrail.h"

#include "game/core/scene/SceneUtils.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

// The steps spread evenly from age 0 to age 1.
template <class T>
T BlendByAge(const std::vector<T>& steps, float age) {
    // Needs at least one step, so callers test for an empty list first. With three steps and age
    // 0.75, position is 1.5 and the result lies halfway between the second and third.
    const int32_t last = CountOf(steps) - 1;
    const float position = Clamp01(age) * static_cast<float>(last);
    const int32_t lower = FloorToInt(position);
    return Lerp(steps[lower], steps[std::min(lower + 1, last)], position - static_cast<float>(lower));
}

}  // namespace

void WeaponTrail::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    emit = properties.GetBool("emit", emit);
    material = context.GetAsset<engine::Material>(properties, "material", "material");
    lifeTime = properties.GetFloat("lifeTime", lifeTime);
    const std::vector<float> channels = properties.GetNumbers("colors");
    for (size_t i = 0; i + 4 <= channels.size(); i += 4) {
        colors.emplace_back(channels[i], channels[i + 1], channels[i + 2], channels[i + 3]);
    }
    sizes = properties.GetNumbers("sizes");
    minVertexDistance = properties.GetFloat("minVertexDistance", minVertexDistance);
    maxVertexDistance = properties.GetFloat("maxVertexDistance", maxVertexDistance);
    maxAngle = properties.GetFloat("maxAngle", maxAngle);
    // A negative value would break the entry count in Sample and the division by slices + 1 in the
    // spline.
    subdivisions = Clamp(properties.GetInt("subdivisions", subdivisions), 0, 64);
    weaponBase = context.GetNode(properties, "base");
    weaponTip = context.GetNode(properties, "tip");
}

// A clone must not write into the ribbon of its source, so its runtime state starts empty. With
// isSetUp false, Restart does nothing until OnStart has made a mesh.
void WeaponTrail::OnCloned(const engine::CloneMap& map) {
    map.Remap(weaponBase);
    map.Remap(weaponTip);
    points.clear();
    smoothedPoints.clear();
    trailObject = nullptr;
    trailMesh = nullptr;
    isSetUp = false;
}

void WeaponTrail::OnStart() {
    trailMesh = New<engine::Mesh>();
    SetUp();
}

void WeaponTrail::Restart() {
    if (isSetUp && !trailObject) {
        SetUp();
    }
}

// OnDisable gives up the ribbon object but keeps the mesh, so Restart can come here without making
// a new one.
void WeaponTrail::SetUp() {
    isSetUp = true;
    lastPosition = GetTransform()->Position();
    trailObject = New<engine::SceneObject>("Trail");
    trailMesh->SetName(Name() + "TrailMesh");
    SceneUtils::SetupMeshMaterial(trailObject, trailMesh, material);
}

void WeaponTrail::OnDisable() {
    engine::Destroy(std::exchange(trailObject, nullptr));
}

void WeaponTrail::OnLateFrame(float) {
    if (!engine::Camera::Main()) {
        return;
    }
    // With emission off, ageing and rebuilding still go on below, so the ribbon already laid fades
    // out.
    if (emit && weaponBase && weaponTip) {
        Sample();
    }
    const auto isTooOld = [&](const Point& point) { return engine::Time::GameTime() - point.TimeCreated > lifeTime; };
    std::erase_if(points, isTooOld);
    std::erase_if(smoothedPoints, isTooOld);
    BuildMesh();
}

void WeaponTrail::Sample() {
    const Vec3 position = GetTransform()->Position();
    const Point now{engine::Time::GameTime(), weaponBase->Position(), weaponTip->Position()};
    if (!NeedsNewPoint(Distance(lastPosition, position))) {
        // The two lists age separately, so either may be empty.
        for (std::vector<Point>* list : {&points, &smoothedPoints}) {
            if (!list->empty()) {
                // The end of the ribbon sticks to the weapon but keeps its age, so a weapon held
                // still loses its ribbon after lifeTime.
                list->back() = {list->back().TimeCreated, now.BasePosition, now.TipPosition};
            }
        }
        return;
    }
    points.push_back(now);
    lastPosition = position;
    // Adds as many entries as one spline segment yields, all at the new spot until smoothing
    // spreads them. With 4 subdivisions, four samples give 1 + 3 * 5 = 16 entries, the length of a
    // curve through four nodes.
    smoothedPoints.insert(smoothedPoints.end(), points.size() == 1 ? 1 : subdivisions + 1, now);
    if (points.size() >= 4) {
        SmoothNewestSegments();
    }
}

bool WeaponTrail::NeedsNewPoint(float distanceMoved) const {
    if (distanceMoved <= minVertexDistance) {
        return false;
    }
    if (points.size() < 3 || distanceMoved > maxVertexDistance) {
        return true;
    }
    // The newest entry follows the tip between samples, so this measures the bend between the
    // segment in progress and the one before it.
    const auto newest = points.rbegin();
    return Angle(newest[1].TipPosition - newest[2].TipPosition, newest[0].TipPosition - newest[1].TipPosition) >
           maxAngle;
}

void WeaponTrail::SmoothNewestSegments() {
    const std::span<const Point> raw = std::span(points).last(4);
    const auto spline = [&](Vec3 Point::* member) {
        return NewCatmullRom(std::array{raw[0].*member, raw[1].*member, raw[2].*member, raw[3].*member}, subdivisions);
    };
    const std::vector<Vec3> bases = spline(&Point::BasePosition);
    const std::vector<Vec3> tips = spline(&Point::TipPosition);

    const int32_t count = CountOf(tips);
    const int32_t first = CountOf(smoothedPoints) - count;
    // Ageing may have left fewer entries than the curve has points: with 14 entries for 16 points,
    // first is -2 and writing starts at j = 2.
    for (int32_t j = std::max(0, -first); j < count; ++j) {
        const float time =
            Lerp(raw[0].TimeCreated, raw[3].TimeCreated, static_cast<float>(j) / static_cast<float>(count));
        smoothedPoints[first + j] = {time, bases[j], tips[j]};
    }
}

void WeaponTrail::BuildMesh() {
    trailMesh->Clear();
    const int32_t count = CountOf(smoothedPoints);
    if (count <= 1) {
        return;
    }
    std::vector<Vec3> vertices;
    std::vector<Color32> vertexColors;
    std::vector<Vec2> uv;
    std::vector<int32_t> triangles;
    for (int32_t i = 0; i < count; ++i) {
        const Point& point = smoothedPoints[i];
        const float age = lifeTime > 0.0f ? (engine::Time::GameTime() - point.TimeCreated) / lifeTime : 1.0f;
        const Color color = colors.empty() ? Lerp(Color::White(), Color::Clear(), age) : BlendByAge(colors, age);
        // A size of 1 moves each end out by half the width, which doubles the ribbon's width.
        const Vec3 widening =
            (point.TipPosition - point.BasePosition) * (sizes.empty() ? 0.0f : BlendByAge(sizes, age) / 2.0f);
        const float along = static_cast<float>(i) / static_cast<float>(count);

        vertices.insert(vertices.end(), {point.BasePosition - widening, point.TipPosition + widening});
        vertexColors.insert(vertexColors.end(), 2, color);
        uv.insert(uv.end(), {{along, 0.0f}, {along, 1.0f}});
        if (i > 0) {
            // Even indices are base points and odd ones tip points; i = 1 gives triangles 0 1 2
            // and 3 2 1.
            triangles.insert(triangles.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i + 1, 2 * i, 2 * i - 1});
        }
    }
    trailMesh->SetVertices(std::move(vertices));
    trailMesh->SetColors(std::move(vertexColors));
    trailMesh->SetUv(std::move(uv));
    trailMesh->SetTriangles(std::move(triangles));
}

std::vector<Vec3> WeaponTrail::NewCatmullRom(std::span<const Vec3> nodes, int32_t slices) {
    if (nodes.size() < 2) {
        return {};
    }
    // Each segment adds its end but not its start, which is already listed, so n nodes give 1 + (n
    // - 1) * (slices + 1) points.
    std::vector<Vec3> positions = {nodes[0]};
    const int32_t last = CountOf(nodes) - 1;
    for (int32_t start = 0; start < last; ++start) {
        for (int32_t step = 1; step <= slices + 1; ++step) {
            positions.push_back(CatmullRom(nodes[std::max(start - 1, 0)], nodes[start], nodes[start + 1],
                                           nodes[std::min(start + 2, last)], static_cast<float>(step),
                                           static_cast<float>(slices + 1)));
        }
    }
    return positions;
}

// At t = 0 only start has weight and at t = 1 only end, so the curve passes through its nodes. The
// duration must not be zero.
Vec3 WeaponTrail::CatmullRom(Vec3 previous, Vec3 start, Vec3 end, Vec3 next, float elapsedTime, float duration) {
    const float t = elapsedTime / duration;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return previous * (-0.5f * t3 + t2 - 0.5f * t) + start * (1.5f * t3 - 2.5f * t2 + 1.0f) +
           end * (-1.5f * t3 + 2.0f * t2 + 0.5f * t) + next * (0.5f * t3 - 0.5f * t2);
}

}  // namespace kelvos
