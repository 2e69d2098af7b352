#pragma once

namespace kelvos::engine {
class Material;
class Mesh;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// One layer of a footprint: rectangles at first, then the one mesh made of them.
class FootprintMesh final : public Object {
public:
    explicit FootprintMesh(std::string name);

    void AddQuad(float minX, float minZ, float sizeX, float sizeZ);
    void GenerateMesh();
    // True when the place or the material changed.
    bool MoveTiles(Vec3 position, engine::Material* material);
    void Destroy();

private:
    std::string name;
    std::vector<Rect> quads;
    Ref<engine::Mesh> mesh;
    Ref<engine::SceneObject> tiles;
};

// The flat tiles under buildings in the base editor. Tiles are added, the mesh is generated once,
// and from then on it can only be moved and recoloured.
class Footprint final : public Object {
public:
    static constexpr float TILE_Y_OFFSET = 0.01f;
    static constexpr const char* TILES_NAME = "Tiles";
    static constexpr const char* SECONDARY_TILES_NAME = "Secondary Tiles";

    Footprint(std::string name, float tileSize);

    void AddTiles(float worldX, float worldZ, int width, int depth, bool forWall);
    void GenerateMesh(bool valid, bool lifted, bool allowErrorThrown = true);
    // True when anything changed.
    bool MoveTiles(float worldX, float worldZ, bool valid, bool lifted);
    void DestroyFootprint();

private:
    static constexpr Color32 INVALID_COLOR{204, 0, 0};

    engine::Material* MaterialFor(bool valid, Ref<engine::Material>& validMaterial);

    std::string name;
    float tileSize;
    Ref<FootprintMesh> mesh;
    Ref<FootprintMesh> secondaryMesh;  // the inner squares of walls
    Ref<engine::Material> validOuterMaterial;
    Ref<engine::Material> validInnerMaterial;
    Ref<engine::Material> invalidMaterial;
    bool generated = false;
};

}  // namespace kelvos
