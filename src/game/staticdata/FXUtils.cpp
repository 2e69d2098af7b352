/*
 * Chooses the assets for debris and rubble, makes keys for effects, parses colours and builds flat
 * ring meshes. Destruction assets are found in two steps: the kind of entity and its size in grid
 * cells give a uid, and the static data record under that uid gives the asset name.
 * GetEffectAssetTypes collects records by the same uid patterns, so a changed pattern affects both
 * the lookup and that list.
 */
#include "game/staticdata/FXUtils.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/SizeComponent.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/core/scene/SceneUtils.h"
#include "game/economy/rules/Units.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Both places receive the same number, so size 3 gives "fx_debris_3x3".
constexpr const char* FX_DESTRUCT_DEFAULT_UID = "fx_debris_{0}x{1}";
constexpr const char* FX_VEHICLE_DESTRUCTION_UID = "fx_vehdebris_{0}x{1}";
constexpr const char* FX_WALL_DESTRUCTION_UID = "effect176";
constexpr const char* FX_SHIELD_DESTRUCTION_UID = "fx_debris_6x6";
constexpr const char* FX_RUBBLE_MODEL_UID = "rovuzRubble{0}";
constexpr const char* FX_WALL_RUBBLE_MODEL_UID = "rovuzRubbleWall1";
constexpr int32_t FX_MAX_SIZE = 6;

// The uid may hold the size twice, as "{0}" and "{1}".
std::string DebrisUidFormat(const BuildingTypeVO* building) {
    // The order decides. Shield generators, walls and Crullet turrets get a fixed uid even if
    // their record names an effect of its own; DestructFX counts only for the remaining buildings,
    // with the sized default when it is empty.
    if (building->Type() == BuildingType::ShieldGenerator) {
        return FX_SHIELD_DESTRUCTION_UID;
    }
    const bool isCrulletTurret =
        building->Type() == BuildingType::Turret && building->Faction() == FactionType::Crullet;
    if (isCrulletTurret || building->Type() == BuildingType::Wall) {
        return FX_WALL_DESTRUCTION_UID;
    }
    return building->DestructFX().empty() ? FX_DESTRUCT_DEFAULT_UID : building->DestructFX();
}

// Lies in the ground plane at height 0: 0 degrees is on the positive x axis and 90 degrees on the
// positive z axis.
Vec3 PointOnRing(float radius, float degrees) {
    return {radius * std::cos(degrees * DEG_TO_RAD), 0.0f, radius * std::sin(degrees * DEG_TO_RAD)};
}

}  // namespace

// The entity's ID keeps the same attachment on two entities apart: "smoke" on entity 42 becomes
// "smoke|42".
std::string FXUtils::MakeAssetKey(const std::string& attachmentKey, const Entity* entity) {
    return Concat(attachmentKey, "|", entity->ID);
}

// Coordinates are rounded to one decimal, so nearby positions can share a key: x of 0.98 and of
// 1.02 both become 1.0.
std::string FXUtils::MakeAssetKey(const std::string& assetName, Vec3 worldPos) {
    return Format("{0}|({1:F1}, {2:F1}, {3:F1})", assetName, worldPos.x, worldPos.y, worldPos.z);
}

// Walls have one rubble model whatever their size. For other buildings only the width counts, so a
// width of 3 grid cells gives "rovuzRubble3". The entity needs a building component, and a size
// component too unless it is a wall.
std::string FXUtils::GetRubbleAssetNameForEntity(SmartEntity* entity) {
    const std::string uid = entity->BuildingComp->BuildingType->Type() == BuildingType::Wall
                                ? FX_WALL_RUBBLE_MODEL_UID
                                : Format(FX_RUBBLE_MODEL_UID, Units::BoardToGridX(entity->SizeComp->Width));
    return Service::StaticDataController->Get<BuildingTypeVO>(uid)->AssetName();
}

std::string FXUtils::GetDebrisAssetNameForEntity(SmartEntity* entity, bool isBuilding) {
    // Debris effects are square, so the shorter side is used: a footprint of 3 by 5 gets the
    // effect for 3 by 3.
    const int32_t size =
        std::min(Units::BoardToGridX(entity->SizeComp->Width), Units::BoardToGridZ(entity->SizeComp->Depth));
    // The building component is read only for buildings, so a vehicle needs just its size
    // component.
    const std::string format =
        isBuilding ? DebrisUidFormat(entity->BuildingComp->BuildingType) : FX_VEHICLE_DESTRUCTION_UID;
    return Service::StaticDataController->Get<EffectsTypeVO>(Format(format, size, size))->AssetName();
}

// An unknown uid gives an empty name, which callers have to allow for.
std::string FXUtils::GetEffectsAssetName(const std::string& effectsUid) {
    const EffectsTypeVO* effect = Service::StaticDataController->GetOptional<EffectsTypeVO>(effectsUid);
    return effect != nullptr ? effect->AssetName() : std::string();
}

std::vector<IAssetVO*> FXUtils::GetEffectAssetTypes() {
    StaticDataController* data = Service::StaticDataController;
    std::vector<IAssetVO*> assets = {data->Get<BuildingTypeVO>(FX_WALL_RUBBLE_MODEL_UID),
                                     data->Get<EffectsTypeVO>(FX_WALL_DESTRUCTION_UID)};
    // The upper bound is exclusive, so sizes 1 to 5 add two records each and the list ends up with
    // 12 entries.
    for (int32_t size = 1; size < FX_MAX_SIZE; ++size) {
        assets.push_back(data->Get<EffectsTypeVO>(Format(FX_DESTRUCT_DEFAULT_UID, size, size)));
        assets.push_back(data->Get<BuildingTypeVO>(Format(FX_RUBBLE_MODEL_UID, size)));
    }
    return assets;
}

Color FXUtils::ConvertHexStringToColorObject(const std::string& hexColor) {
    constexpr size_t COLOR_DIGITS = 6;

    // Exactly six characters are accepted, without a leading "#": "#ff0000" has seven and ends up
    // grey with a warning, as do six characters that do not parse.
    const std::optional<Color> color = hexColor.size() == COLOR_DIGITS ? Color::FromHex(hexColor) : std::nullopt;
    if (!color) {
        Service::Logger->Warn("FXUtils: Invalid hex color: " + hexColor);
    }
    return color.value_or(Color::Gray());
}

// Builds a flat ring from radius out to radius plus ringWidth. A mesh that the filter already has
// is refilled in place, so anything else that shares it changes as well.
void CircleMeshUtils::AddCircleMesh(engine::SceneObject* sceneObject, float radius, float ringWidth, float uvProp) {
    constexpr int32_t MIN_SEGMENTS = 16;

    engine::MeshFilter* filter = sceneObject->GetOrAddComponent<engine::MeshFilter>();
    sceneObject->GetOrAddComponent<engine::MeshRenderer>();
    if (filter->SharedMesh() == nullptr) {
        filter->SetSharedMesh(SceneUtils::CreateMesh());
        filter->SharedMesh()->SetName("Mesh_" + sceneObject->Name());
    }

    const float outerRadius = radius + ringWidth;
    // Larger rings get more segments, but never fewer than 16. An outer radius of 5.5 would give
    // 10 and is raised to 16, while 20.7 gives 40 segments of 9 degrees.
    const int32_t segments = std::max(MIN_SEGMENTS, 2 * TruncateToInt(outerRadius));
    const float step = 360.0f / static_cast<float>(segments);
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int32_t> triangles;
    float angle = 0.0f;
    // Each segment has four vertices of its own, inner pair first, so the texture starts afresh on
    // each one; 16 segments make 64 vertices. Counting segments instead of comparing angles keeps
    // rounding from adding or losing one.
    for (int32_t segment = 0; segment < segments; ++segment, angle += step) {
        const int32_t first = CountOf(vertices);
        vertices.insert(vertices.end(), {PointOnRing(radius, angle), PointOnRing(radius, angle + step),
                                         PointOnRing(outerRadius, angle), PointOnRing(outerRadius, angle + step)});
        uv.insert(uv.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, uvProp}, {1.0f, uvProp}});
        // Both triangles wind the same way, so they face the same side. With first at 4 they are
        // 4, 5, 6 and 5, 7, 6.
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
    }

    // The mesh takes its bounds from these vertices, so they cover the whole ring.
    std::vector<Vec3> normals(vertices.size(), Vec3::Up());
    engine::Mesh* mesh = filter->SharedMesh();
    // Old triangles could point past the end of a shorter vertex list, so the mesh is cleared
    // first, and the vertices go in before the triangles that index them.
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
}

}  // namespace kelvos
