/*
 * Tints the ground red under buildings by changing the vertex colours of the terrain mesh.
 * IndexTerrainMesh has to come first: it saves the mesh's colours and lists, for each cell of the
 * table, the vertices near it. Events then paint or restore the ground under one building, or
 * paint it under all of them once the world has loaded. Changes gather in targetColors and reach
 * the mesh only through SetColors.
 */
#include "game/views/fx/lighting/TerrainBlendController.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr float TERRAIN_BLEND_OPACITY_MIN = 0.1f;
constexpr float TERRAIN_BLEND_OPACITY_MAX = 0.8f;
constexpr Color32 TERRAIN_PLACEMENT_COLOR{255, 0, 0, 255};

constexpr float TERRAIN_CELL_SIZE = 3.0f;
// A vertex belongs to every cell whose centre is no farther than this along both axes.
constexpr float RADIUS_OF_INFLUENCE = 3.0f;

}  // namespace

TerrainBlendController::TerrainBlendController() {
    Service::TerrainBlendController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::WorldLoadComplete, EventId::UserLiftedBuilding, EventId::UserLoweredBuilding,
               EventId::UserStashedBuilding, EventId::BuildingPlacedOnBoard});
}

// The colours the mesh has at this moment are the ones every later reset returns to, so it must
// not be painted yet.
void TerrainBlendController::IndexTerrainMesh(engine::SceneObject* ground) {
    terrainObject = ground->FindDescendant(TERRAIN_MESH_NAME);
    const auto* filter = terrainObject ? terrainObject->GetComponent<engine::MeshFilter>() : nullptr;
    currentTerrainMesh = filter ? filter->SharedMesh() : nullptr;
    if (!HasIndex()) {
        return;
    }
    const std::vector<Vec3>& vertices = currentTerrainMesh->Vertices();
    originalVertexColors = currentTerrainMesh->Colors();
    // A mesh with fewer colours than vertices gets white for the rest, so that a vertex number is
    // a valid index into the colours too.
    originalVertexColors.resize(vertices.size(), Color32{255, 255, 255, 255});
    targetColors = originalVertexColors;

    // The rows or columns of the table that a world coordinate is near, both ends included.
    const auto reach = [](float coordinate) {
        // Cell centres lie at multiples of 3. A coordinate of 4 gives first = ceil(1/3) = 1 and
        // last = floor(7/3) = 2, the cells centred on 3 and 6, before TABLE_START is taken off. A
        // coordinate of exactly 3 reaches three cells: 0, 1 and 2.
        const int32_t first = CeilToInt((coordinate - RADIUS_OF_INFLUENCE) / TERRAIN_CELL_SIZE) - TABLE_START;
        const int32_t last = FloorToInt((coordinate + RADIUS_OF_INFLUENCE) / TERRAIN_CELL_SIZE) - TABLE_START;
        return std::pair(std::max(first, 0), std::min(last, TABLE_SIZE - 1));
    };
    vertexTable.assign(TABLE_SIZE * TABLE_SIZE, {});
    for (int32_t vertex = 0; vertex < CountOf(vertices); ++vertex) {
        const Vec3 point = terrainObject->TransformPoint(vertices[vertex]);
        const auto [firstRow, lastRow] = reach(point.x);
        const auto [firstColumn, lastColumn] = reach(point.z);
        for (int32_t row = firstRow; row <= lastRow; ++row) {
            for (int32_t column = firstColumn; column <= lastColumn; ++column) {
                vertexTable[row * TABLE_SIZE + column].push_back(vertex);
            }
        }
    }
}

// More than a question: when the terrain object or its mesh is gone, it also drops both and
// empties the table. After that, ResetTerrain has no mesh left to restore.
bool TerrainBlendController::HasIndex() {
    if (!engine::IsAlive(terrainObject) || !currentTerrainMesh) {
        terrainObject = nullptr;
        currentTerrainMesh = nullptr;
        vertexTable.clear();
    }
    return currentTerrainMesh != nullptr;
}

// Call it only after HasIndex has returned true, since the table is empty otherwise. A vertex near
// several of the building's cells is returned once for each of them.
std::vector<int32_t> TerrainBlendController::VerticesUnder(SmartEntity* building) const {
    std::vector<int32_t> vertices;
    if (!building->TransformComp || !building->SizeComp) {
        return vertices;
    }
    const int32_t firstRow = building->TransformComp->X - TABLE_START;
    const int32_t firstColumn = building->TransformComp->Z - TABLE_START;
    // Only the part of the building on the table counts: a first row of -1 and a width of 3 give
    // an end of 2, so rows 0 and 1 are read.
    const int32_t endRow = std::min(firstRow + building->SizeComp->Width, TABLE_SIZE);
    const int32_t endColumn = std::min(firstColumn + building->SizeComp->Depth, TABLE_SIZE);
    for (int32_t row = std::max(firstRow, 0); row < endRow; ++row) {
        for (int32_t column = std::max(firstColumn, 0); column < endColumn; ++column) {
            const std::vector<int32_t>& cell = vertexTable[row * TABLE_SIZE + column];
            vertices.insert(vertices.end(), cell.begin(), cell.end());
        }
    }
    return vertices;
}

void TerrainBlendController::ResetTerrain() {
    // Also when the ground has just gone: its mesh is the asset's, and may serve the next world.
    if (currentTerrainMesh) {
        targetColors = originalVertexColors;
        currentTerrainMesh->SetColors(targetColors);
    }
}

// Needs a BuildingComp, and changes targetColors alone, so that a caller can paint many buildings
// and update the mesh once. Traps and clearables leave no mark on the ground.
void TerrainBlendController::Paint(SmartEntity* building) {
    const BuildingType type = building->BuildingComp->BuildingType->Type();
    if (type == BuildingType::Trap || type == BuildingType::Clearable) {
        return;
    }
    for (int32_t vertex : VerticesUnder(building)) {
        const float opacity = Service::Rand->ViewRangeFloat(TERRAIN_BLEND_OPACITY_MIN, TERRAIN_BLEND_OPACITY_MAX);
        // A vertex listed more than once is blended again each time, starting from the last
        // result. Two blends at 0.5 leave a quarter of the earlier colour, so ground near several
        // of the building's cells tends to turn redder than its rim.
        targetColors[vertex] = Lerp(targetColors[vertex], TERRAIN_PLACEMENT_COLOR, opacity);
    }
}

void TerrainBlendController::PaintTerrainPlacedArea(SmartEntity* building) {
    if (building && building->BuildingComp && HasIndex()) {
        Paint(building);
        currentTerrainMesh->SetColors(targetColors);
    }
}

void TerrainBlendController::ResetTerrainArea(SmartEntity* building) {
    if (!building || !HasIndex()) {
        return;
    }
    for (int32_t vertex : VerticesUnder(building)) {
        targetColors[vertex] = originalVertexColors[vertex];
    }
    currentTerrainMesh->SetColors(targetColors);
}

// Paints over what targetColors already holds, without going back to the original colours first.
void TerrainBlendController::RefreshTerrainBlendingNewMap() {
    if (!HasIndex()) {
        return;
    }
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        Paint(building);
    }
    currentTerrainMesh->SetColors(targetColors);
}

// Lifting or stashing a building restores its ground, and setting one down paints the ground at
// its new place. The cookie is read as the building for these events, but not for
// WorldLoadComplete.
EatResponse TerrainBlendController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::BuildingPlacedOnBoard:
        case EventId::UserLoweredBuilding:
            PaintTerrainPlacedArea(cookie.As<SmartEntity>());
            break;
        case EventId::UserLiftedBuilding:
        case EventId::UserStashedBuilding:
            ResetTerrainArea(cookie.As<SmartEntity>());
            break;
        case EventId::WorldLoadComplete:
            RefreshTerrainBlendingNewMap();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
