/*
 * Builds flat tile meshes and then moves and recolours them as a whole. Footprint turns tile
 * positions into rectangles for one layer, or two when walls are present, and each FootprintMesh
 * turns its rectangles into a single mesh and scene object. The calls must come in the order
 * AddTiles, GenerateMesh, MoveTiles; the generated flag enforces this, and DestroyFootprint clears
 * it so that the cycle can start again.
 */
#include "game/views/world/editing/Footprint.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

FootprintMesh::FootprintMesh(std::string name) : name(std::move(name)) {}

// The rectangle lies on the ground, so its y and height hold world z and depth.
void FootprintMesh::AddQuad(float minX, float minZ, float sizeX, float sizeZ) {
    quads.emplace_back(minX, minZ, sizeX, sizeZ);
}

void FootprintMesh::GenerateMesh() {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int32_t> triangles;
    // Sizes the arrays from the quad count, so it must run before the loop below empties the list.
    SceneUtils::SetupVerticesForQuads(CountOf(quads), vertices, uv, triangles);
    int index = 0;
    for (const Rect& quad : std::exchange(quads, {})) {
        SceneUtils::SetQuadVertices(quad.x, quad.y, quad.XMax(), quad.YMax(), index++, vertices);
    }
    mesh = SceneUtils::CreateMeshWithVertices(std::move(vertices), std::move(uv), std::move(triangles));
    tiles = New<engine::SceneObject>(name);
    SceneUtils::SetupMeshMaterial(tiles, mesh, nullptr);
}

bool FootprintMesh::MoveTiles(Vec3 position, engine::Material* material) {
    auto* renderer = tiles->GetComponent<engine::Renderer>();
    // Compared before the writes below, which happen either way; a shift small enough to count as
    // nearly equal is still applied but not reported.
    const bool changed = !NearlyEqual(tiles->Position(), position) || renderer->SharedMaterial() != material;
    tiles->SetPosition(position);
    renderer->SetSharedMaterial(material);
    return changed;
}

void FootprintMesh::Destroy() {
    SceneUtils::DestroyMesh(std::exchange(mesh, nullptr));
    engine::Destroy(std::exchange(tiles, nullptr));
    quads.clear();
}

Footprint::Footprint(std::string name, float tileSize) : name(std::move(name)), tileSize(tileSize) {}

void Footprint::AddTiles(float worldX, float worldZ, int width, int depth, bool forWall) {
    if (generated) {
        Service::Logger->Error("Cannot add tiles after mesh has been generated");
        return;
    }
    if (!mesh) {
        mesh = New<FootprintMesh>(name + " " + TILES_NAME);
    }
    // Take a tile size of 2 and a position of 10 on both axes. A single tile covers 10 to 12, and
    // a 2 by 2 block is shifted by half a tile to cover 9 to 13. A 1 by 1 wall gets an inner
    // square from 10 to 12 and an outer one from 9 to 13, both centred on 11.
    const float half = tileSize / 2;
    const float sizeX = static_cast<float>(width) * tileSize;
    const float sizeZ = static_cast<float>(depth) * tileSize;
    if (forWall) {
        if (!secondaryMesh) {
            secondaryMesh = New<FootprintMesh>(name + " " + SECONDARY_TILES_NAME);
        }
        secondaryMesh->AddQuad(worldX, worldZ, sizeX, sizeZ);
        // Twice as large, so that the tiles of neighbouring walls join into a band.
        mesh->AddQuad(worldX - half, worldZ - half, 2 * sizeX, 2 * sizeZ);
    } else if (width == 1 && depth == 1) {
        mesh->AddQuad(worldX, worldZ, sizeX, sizeZ);
    } else {
        mesh->AddQuad(worldX - half, worldZ - half, sizeX, sizeZ);
    }
}

// Without tiles this does nothing; allowErrorThrown only decides whether that is logged.
void Footprint::GenerateMesh(bool valid, bool lifted, bool allowErrorThrown) {
    if (!mesh) {
        if (allowErrorThrown) {
            Service::Logger->Error("Must Addtiles() before generating mesh");
        }
        return;
    }
    mesh->GenerateMesh();
    if (secondaryMesh) {
        secondaryMesh->GenerateMesh();
    }
    // Must be set before MoveTiles, which refuses to run without it. That first move gives the
    // tiles their material and height.
    generated = true;
    MoveTiles(0, 0, valid, lifted);
}

// The coordinates are an offset from where the tiles were added, since those positions are already
// part of the mesh; 0, 0 leaves them in place.
bool Footprint::MoveTiles(float worldX, float worldZ, bool valid, bool lifted) {
    constexpr float LIFTED_HEIGHT = 0.02f;
    constexpr float REFUSED_HEIGHT = 0.05f;  // above every valid tile
    constexpr float INNER_RISE = 0.02f;
    if (!generated) {
        Service::Logger->Error("Must GenerateMesh() before moving tiles");
        return false;
    }
    const float y = !lifted ? TILE_Y_OFFSET : (valid ? LIFTED_HEIGHT : REFUSED_HEIGHT);
    bool changed = mesh->MoveTiles({worldX, y, worldZ}, MaterialFor(valid, validOuterMaterial));
    if (secondaryMesh) {
        // Inner squares sit above the outer ones so that both colours show, at most at 0.02 + 0.02
        // = 0.04, still below a refused tile. When refused, both layers share one material and
        // need no rise.
        changed |= secondaryMesh->MoveTiles({worldX, valid ? y + INNER_RISE : y, worldZ},
                                            MaterialFor(valid, validInnerMaterial));
    }
    return changed;
}

// Creates each material on first use. The refused one is shared by both layers, in which case
// validMaterial is left untouched.
engine::Material* Footprint::MaterialFor(bool valid, Ref<engine::Material>& validMaterial) {
    Ref<engine::Material>& material = valid ? validMaterial : invalidMaterial;
    if (!material) {
        material = valid ? SceneUtils::CreateBuildingColorMaterial() : SceneUtils::CreateColorMaterial(INVALID_COLOR);
    }
    return material;
}

void Footprint::DestroyFootprint() {
    for (Ref<FootprintMesh>* layer : {&mesh, &secondaryMesh}) {
        if (*layer) {
            std::exchange(*layer, nullptr)->Destroy();
        }
    }
    for (Ref<engine::Material>* material : {&validOuterMaterial, &validInnerMaterial, &invalidMaterial}) {
        SceneUtils::DestroyMaterial(std::exchange(*material, nullptr));
    }
    generated = false;
}

}  // namespace kelvos
