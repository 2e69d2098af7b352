/*
 * Turns the settings of a terrain into a square grid mesh centred on the origin. Landscape answers
 * for the height and the colour at a place, and BuildTerrain samples it at each grid corner to
 * make a vertex, then joins neighbouring corners into triangles. Heights can be asked for beyond
 * the border too, which the normals at the edge rely on.
 */
#include "packer/Bags.h"
#include "packer/Canvas.h"
#include "packer/YamlValue.h"
#include "packer/models/MeshBuilder.h"

namespace kelvos::packer {
namespace {

// The heights and colours of a landscape, as functions of the place.
class Landscape {
public:
    explicit Landscape(const YamlValue& terrain)
        : size(terrain.Required("size").Number()),
          levelSize(terrain["level"].Number(0)),
          hillHeight(terrain["hills"].Number(0)),
          seed(static_cast<uint32_t>(terrain["seed"].Int(0))),
          soil(ToGradient(terrain.Required("colors"))),
          slopes(ToGradient(terrain["hillColors"] ? terrain["hillColors"] : terrain["colors"])),
          yard(ToGradient(terrain["levelColors"] ? terrain["levelColors"] : terrain["colors"])) {}

    float Size() const { return size; }

    // Zero up to 10 units beyond the edge of the level square, then rising to full strength over
    // the next 45. Noise below 0.42 is cut to flat ground; at full rise a noise of 0.52 gives 0.3
    // times hillHeight.
    float HeightAt(float x, float z) const {
        constexpr float FOOTHILL_WIDTH = 45;
        const float rise = Clamp01((DistanceOutside(x, z) - APRON_WIDTH) / FOOTHILL_WIDTH);
        return hillHeight * rise * std::max(Noise(x, z, 7, 0) - 0.42f, 0.0f) * 3;
    }

    Color ColorAt(float x, float z) const {
        const float patches = 0.5f + (Noise(x, z, 18, 7) - 0.5f) * 2;
        // With patches at 0.5 the yard colours fade out between the edge of the level square and 5
        // units beyond it; other values shift that border and make it ragged.
        const float wild = Clamp01(DistanceOutside(x, z) / APRON_WIDTH * 2 + patches - 0.5f);
        // Flat terrain must not divide by a height of 0; it gives the slope colours no weight.
        const float altitude = hillHeight > 0 ? HeightAt(x, z) / hillHeight : 0;
        return Lerp(Lerp(yard.Evaluate(patches), soil.Evaluate(patches), wild), slopes.Evaluate(altitude),
                    altitude * 6);
    }

private:
    // Level ground between the middle and the first hills.
    static constexpr float APRON_WIDTH = 10;

    float DistanceOutside(float x, float z) const { return std::max(std::abs(x), std::abs(z)) - levelSize / 2; }

    float Noise(float x, float z, int bumps, uint32_t layer) const {
        return TilingNoise({x / size, z / size}, bumps, 3, seed + layer);
    }

    float size;
    float levelSize;
    float hillHeight;
    uint32_t seed;
    Gradient soil;
    Gradient slopes;
    Gradient yard;
};

}  // namespace

Triangles BuildTerrain(const YamlValue& terrain) {
    constexpr int MAX_CELLS = 200;
    terrain.AllowOnly({"size", "cells", "level", "hills", "seed", "colors", "hillColors", "levelColors", "tile"});
    const Landscape landscape(terrain);
    const int cells = Clamp(terrain["cells"].Int(48), 1, MAX_CELLS);
    const float tile = terrain["tile"].Number(landscape.Size());
    const float step = landscape.Size() / static_cast<float>(cells);
    Triangles mesh;
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            const float x = static_cast<float>(column) * step - landscape.Size() / 2;
            const float z = static_cast<float>(row) * step - landscape.Size() / 2;
            // The height differences span 2 units, hence the 2 for y. Flat ground gives (0, 2, 0),
            // which points straight up.
            const Vec3 normal(landscape.HeightAt(x - 1, z) - landscape.HeightAt(x + 1, z), 2,
                              landscape.HeightAt(x, z - 1) - landscape.HeightAt(x, z + 1));
            mesh.vertices.push_back(
                {{x, landscape.HeightAt(x, z), z}, normal.Normalized(), Vec2(x, z) / tile, landscape.ColorAt(x, z)});
            if (row > 0 && column > 0) {
                const auto far = static_cast<uint32_t>(mesh.vertices.size() - 1);
                // With 48 cells a row has 49 vertices, so at row 1, column 1 far is 50 and near is
                // 1, and the triangles are 0, 50, 1 and 0, 49, 50.
                const uint32_t near = far - static_cast<uint32_t>(cells + 1);
                Append(mesh.indices, std::array{near - 1, far, near, near - 1, far - 1, far});
            }
        }
    }
    return mesh;
}

}  // namespace kelvos::packer
