/*
 * Holds triangle geometry and the work done on it: loading, copying, computing normals and
 * merging. Changes raise a revision number, and RefreshSummary recomputes the bounds and the
 * drawable flag only when that number has moved on. Code that follows indices into the vertices
 * asks IsDrawable first, because the setters accept lists of any length and content.
 */
#include "runtime/engine/render/Mesh.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::engine {

namespace {

// Reads a flat list of numbers as values of several numbers each.
template <class T>
std::vector<T> GroupNumbers(const PropertyBag::Numbers& numbers) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0);
    // Numbers that do not fill a whole value are dropped: 7 floats read as Vec3 give 7 * 4 / 12 =
    // 2 values, and the last float is ignored.
    std::vector<T> values(numbers.size() * sizeof(float) / sizeof(T));
    std::copy_n(reinterpret_cast<const char*>(numbers.data()), values.size() * sizeof(T),
                reinterpret_cast<char*>(values.data()));
    return values;
}

// A mesh's values if it has one per vertex, else that many defaults.
template <class T>
void AppendPerVertex(std::vector<T>& merged, const std::vector<T>& values, size_t vertexCount, T absent) {
    // A list of the wrong length is treated like a missing one.
    if (values.size() == vertexCount) {
        Append(merged, values);
    } else {
        merged.insert(merged.end(), vertexCount, absent);
    }
}

}  // namespace

EngineObject* Mesh::Load(const PropertyBag& properties, LoadContext&) {
    Mesh* mesh = New<Mesh>();
    mesh->vertices = GroupNumbers<Vec3>(properties.GetNumbers("positions"));
    mesh->normals = GroupNumbers<Vec3>(properties.GetNumbers("normals"));
    mesh->uv = GroupNumbers<Vec2>(properties.GetNumbers("uv"));
    // Read as float colours from 0 to 1, then stored as Color32.
    Append(mesh->colors, GroupNumbers<Color>(properties.GetNumbers("colors")));
    for (const float index : properties.GetNumbers("triangles")) {
        mesh->triangles.push_back(TruncateToInt(index));
    }
    // The lists above were written without raising the revision, so the summary may be asked for
    // only once all of them are in place. A mesh without triangles still loads; one whose index is
    // out of range, such as 3 with three vertices, does not.
    if (!mesh->triangles.empty() && !mesh->IsDrawable()) {
        return nullptr;
    }
    if (mesh->normals.empty()) {
        mesh->RecalculateNormals();
    }
    return mesh;
}

// The copy starts with its own revision and without a GPU copy.
Mesh* Mesh::Clone() const {
    Mesh* copy = New<Mesh>();
    copy->SetName(Name());
    copy->vertices = vertices;
    copy->normals = normals;
    copy->uv = uv;
    copy->colors = colors;
    copy->triangles = triangles;
    return copy;
}

Bounds Mesh::LocalBounds() const {
    RefreshSummary();
    return bounds;
}

bool Mesh::IsDrawable() const {
    RefreshSummary();
    return drawable;
}

// Like the other setters, it checks nothing; the new revision makes the cached summary stale.
void Mesh::SetVertices(std::vector<Vec3> values) {
    vertices = std::move(values);
    revision++;
}

void Mesh::SetNormals(std::vector<Vec3> values) {
    normals = std::move(values);
    revision++;
}

void Mesh::SetUv(std::vector<Vec2> values) {
    uv = std::move(values);
    revision++;
}

void Mesh::SetColors(std::vector<Color32> values) {
    colors = std::move(values);
    revision++;
}

void Mesh::SetTriangles(std::vector<int32_t> values) {
    triangles = std::move(values);
    revision++;
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    revision++;
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(vertices.size());
    // An undrawable mesh skips the loop, so bad indices are not followed and all its normals point
    // up. Indices after the last full triangle are left out.
    const size_t indexCount = IsDrawable() ? static_cast<size_t>(TriangleCount()) * 3 : 0;
    for (size_t i = 0; i < indexCount; i += 3) {
        const Vec3 corner = vertices[triangles[i]];
        // Left unnormalised, so that large faces count for more.
        const Vec3 faceNormal = Cross(vertices[triangles[i + 1]] - corner, vertices[triangles[i + 2]] - corner);
        // Corners that share a vertex add to the same sum, which smooths the shading across their
        // faces.
        for (size_t j = i; j < i + 3; j++) {
            sums[triangles[j]] += faceNormal;
        }
    }
    for (Vec3& sum : sums) {
        const float length = sum.Length();
        // The sum is zero for a vertex that no face uses, or where faces cancel out; dividing by
        // its length would give NaN.
        sum = length > 0.0f ? sum / length : Vec3::Up();
    }
    SetNormals(std::move(sums));
}

// Clear raises the revision once for the whole merge. Nothing in the loop may ask for this mesh's
// own summary, or a half-filled state would be cached under that revision.
void Mesh::Combine(const std::vector<CombineInstance>& instances) {
    Clear();
    for (const auto& [mesh, matrix] : instances) {
        // This mesh was just emptied, so it cannot be one of its own sources.
        if (!mesh || mesh == this || !mesh->IsDrawable()) {
            continue;
        }
        const size_t first = vertices.size();
        const size_t count = mesh->vertices.size();
        Append(vertices, mesh->vertices);
        // Missing values are filled in so that the lists stay parallel: a mesh of 4 vertices
        // without colours adds 4 white ones, and the next mesh's colours still meet their
        // vertices.
        AppendPerVertex(normals, mesh->normals, count, Vec3::Up());
        AppendPerVertex(uv, mesh->uv, count, Vec2::Zero());
        AppendPerVertex(colors, mesh->colors, count, Color32::White());
        for (size_t i = first; i < vertices.size(); i++) {
            vertices[i] = matrix.MultiplyPoint(vertices[i]);
            normals[i] = matrix.MultiplyVector(normals[i]).Normalized();
        }

        // A mirror would turn the faces inside out.
        const bool mirrored = matrix.Determinant() < 0.0f;
        // After a first mesh of 4 vertices, index 2 of the second becomes 6.
        const auto offset = static_cast<int32_t>(first);
        for (int32_t triangle = 0; triangle < mesh->TriangleCount(); triangle++) {
            const int32_t* corners = &mesh->triangles[triangle * 3];
            triangles.push_back(offset + corners[0]);
            // Swapping two corners turns 0, 1, 2 into 0, 2, 1 and restores the winding.
            triangles.push_back(offset + corners[mirrored ? 2 : 1]);
            triangles.push_back(offset + corners[mirrored ? 1 : 2]);
        }
    }
}

// The revision starts at 1 and the summary's at 0, so the first call always computes.
void Mesh::RefreshSummary() const {
    if (summaryRevision == revision) {
        return;
    }
    summaryRevision = revision;

    // Starts from a real vertex; starting from zero would stretch each box to the origin.
    Vec3 min = vertices.empty() ? Vec3::Zero() : vertices.front();
    Vec3 max = min;
    for (const Vec3& vertex : vertices) {
        min = ComponentMin(min, vertex);
        max = ComponentMax(max, vertex);
    }
    bounds = Bounds::FromMinMax(min, max);

    const int32_t count = VertexCount();
    drawable = TriangleCount() > 0;
    // Covers all indices, including those after the last full triangle.
    for (const int32_t index : triangles) {
        drawable = drawable && index >= 0 && index < count;
    }
}

}  // namespace kelvos::engine
