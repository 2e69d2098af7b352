#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos::engine {
class Mesh;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// Wears the ground under buildings by reddening the vertex colours of the inner terrain mesh.
class TerrainBlendController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* TERRAIN_MESH_NAME = "terrainInnerMesh";

    TerrainBlendController();

    // Notes which vertices lie near which cell. The index lasts as long as this ground does.
    void IndexTerrainMesh(engine::SceneObject* ground);
    void ResetTerrain();
    // Traps and clearables leave no mark.
    void PaintTerrainPlacedArea(SmartEntity* building);
    void ResetTerrainArea(SmartEntity* building);
    void RefreshTerrainBlendingNewMap();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    // The table reaches one cell beyond the board.
    static constexpr int32_t TABLE_START = -24;
    static constexpr int32_t TABLE_SIZE = 48;

    // Drops the index of a ground that has been destroyed.
    bool HasIndex();
    // With repeats: a vertex is near up to nine cells.
    std::vector<int32_t> VerticesUnder(SmartEntity* building) const;
    void Paint(SmartEntity* building);

    Ref<engine::SceneObject> terrainObject;
    Ref<engine::Mesh> currentTerrainMesh;
    std::vector<Color32> originalVertexColors;
    std::vector<Color32> targetColors;
    std::vector<std::vector<int32_t>> vertexTable;  // Row by x, column by z.
};

}  // namespace kelvos
