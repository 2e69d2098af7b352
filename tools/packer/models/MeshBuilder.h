#pragma once

namespace kelvos::packer {

class YamlValue;

// Triangles with a colour at each vertex. Front faces wind clockwise.
struct Triangles {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
        Color color = Color::White();
    };

    // Appends a transformed copy. A mirroring matrix keeps the faces outward.
    void Append(const Triangles& other, const Mat4& matrix = {});
    // One flat, convex face; nothing when it has no area.
    void AddFace(std::span<const Vec3> corners);

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// Turns a list of parts (docs/content.md, "Parts") into one mesh. Meshes read from glTF files are
// looked for under `folder`.
Triangles BuildParts(const YamlValue& parts, const std::string& folder);

// The triangles of every mesh in a glTF file's default scene, with their base colours.
Triangles ReadGltf(const YamlValue& fileName, const std::string& folder);

// A rolling, coloured grid around a level middle.
Triangles BuildTerrain(const YamlValue& terrain);

}  // namespace kelvos::packer
