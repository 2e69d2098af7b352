#pragma once

#include "runtime/engine/render/GpuCopy.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

class LoadContext;
class Mesh;
class PropertyBag;

// One mesh of a list to merge, with the matrix that places it.
struct CombineInstance {
    Ref<Mesh> mesh;
    Mat4 transform;
};

// Triangles. Front faces run clockwise. Normals, texture coordinates and colours count only when there
// is one per vertex; without colours the mesh is white.
//
// In a bundle: "mesh" with the flat number lists `positions` (x y z), `triangles` (three indices),
// and optionally `normals` (x y z; calculated when absent), `uv` (u v) and `colors` (r g b a, 0 to 1).
class Mesh final : public EngineObject {
public:
    Mesh() = default;

    static EngineObject* Load(const PropertyBag& properties, LoadContext& context);
    Mesh* Clone() const;

    const std::vector<Vec3>& Vertices() const { return vertices; }
    const std::vector<Vec3>& Normals() const { return normals; }
    const std::vector<Vec2>& Uv() const { return uv; }
    const std::vector<Color32>& Colors() const { return colors; }
    const std::vector<int32_t>& Triangles() const { return triangles; }
    int32_t VertexCount() const { return CountOf(vertices); }
    int32_t TriangleCount() const { return CountOf(triangles) / 3; }
    // In the mesh's own coordinates; always up to date.
    Bounds LocalBounds() const;

    void SetVertices(std::vector<Vec3> values);
    void SetNormals(std::vector<Vec3> values);
    void SetUv(std::vector<Vec2> values);
    void SetColors(std::vector<Color32> values);
    void SetTriangles(std::vector<int32_t> values);
    void Clear();
    void RecalculateNormals();
    // Replaces the contents by the given meshes, each moved by its matrix. There is no limit of size.
    void Combine(const std::vector<CombineInstance>& instances);

    // Whether there are triangles and all their indices name vertices.
    bool IsDrawable() const;
    uint32_t Revision() const { return revision; }

    std::unique_ptr<GpuCopy> Gpu;  // The graphics device's own.

private:
    void RefreshSummary() const;

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Color32> colors;
    std::vector<int32_t> triangles;
    uint32_t revision = 1;

    mutable uint32_t summaryRevision = 0;
    mutable Bounds bounds;
    mutable bool drawable = false;
};

}  // namespace kelvos::engine
