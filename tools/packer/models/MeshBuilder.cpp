/*
 * Builds one coloured triangle mesh from a list of parts. BuildParts starts AddParts, which goes
 * through the list, calls itself for groups and otherwise has BuildShape pick a builder by the
 * part's keys. Many of the solids are stacks of level outlines that Loft joins face by face
 * through AddFace. Each shape is painted, placed, mirrored and repeated around the vertical axis
 * before it joins the mesh, and each of these copies goes through Triangles::Append, which keeps
 * normals and winding right.
 */
#include "packer/models/MeshBuilder.h"

#include "packer/Canvas.h"
#include "packer/YamlValue.h"

namespace kelvos::packer {
namespace {

// A level outline, clockwise from above. A solid is a stack of them with equal numbers of points.
using Section = std::vector<Vec3>;

// The radius reaches to the corners, not to the flat sides: 4 sides at radius 1 give a square with
// corners at about 0.71 on x and z.
Section CircleSection(float radius, float y, int sides) {
    Section section;
    for (int i = 0; i < sides; ++i) {
        // Half a step round, so that a flat side faces the front.
        const float angle = 2 * PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        section.emplace_back(std::sin(angle) * radius, y, std::cos(angle) * radius);
    }
    return section;
}

Section BoxSection(Vec2 size, float bevel, Vec3 center) {
    const float x = size.x / 2;
    const float z = size.y / 2;
    // An oversized bevel stops at half the shorter side: 3 on a 2 by 2 box cuts 1 and leaves a
    // diamond.
    const float cut = std::min({bevel, x, z});
    // The choice hangs on `bevel`, not on `cut`. A box top shrunk to nothing thus still has eight
    // points, as many as the base, which Loft needs.
    Section section = bevel > 0 ? Section{{x - cut, 0, z},  {x, 0, z - cut},  {x, 0, cut - z},  {x - cut, 0, -z},
                                          {cut - x, 0, -z}, {-x, 0, cut - z}, {-x, 0, z - cut}, {cut - x, 0, z}}
                                : Section{{x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {-x, 0, z}};
    for (Vec3& point : section) {
        point += center;
    }
    return section;
}

// Sides between the sections, and a lid on top unless `open`.
Triangles Loft(const std::vector<Section>& sections, bool open = false) {
    // Sections run from bottom to top. With their clockwise order this makes the sides face
    // outward; listed from the top down, they would face inward.
    Triangles solid;
    const size_t count = sections.front().size();
    for (size_t level = 1; level < sections.size(); ++level) {
        const Section& low = sections[level - 1];
        const Section& high = sections[level];
        for (size_t i = 0; i < count; ++i) {
            const size_t next = (i + 1) % count;
            solid.AddFace(std::array{low[i], low[next], high[next], high[i]});
        }
    }
    // Both ends are closed or left off together. The top section faces up as it stands, and the
    // bottom one is reversed to face down.
    if (!open) {
        solid.AddFace(sections.back());
        solid.AddFace(Section(sections.front().rbegin(), sections.front().rend()));
    }
    return solid;
}

Triangles Box(const YamlValue& part) {
    const Vec3 size = part["box"].AsVec3();
    const Vec2 base(size.x, size.z);
    const Vec2 shift = part["shift"].AsVec2();
    const float bevel = part["bevel"].Number(0);
    // `top` is the size of the upper outline and `shift` moves it sideways. A box of 2, 3, 2 with
    // top 1, 1 and shift 0.5, 0 has its top at height 3, from 0 to 1 along x.
    return Loft({BoxSection(base, bevel, {}), BoxSection(part["top"].AsVec2(base), bevel, {shift.x, size.y, shift.y})});
}

int SidesOf(const YamlValue& part, int fallback) {
    constexpr int MAX_SIDES = 128;
    // Fewer than three sides would enclose nothing.
    return Clamp(part["sides"].Int(fallback), 3, MAX_SIDES);
}

// The pair is radius and height, and `top` is the upper radius. A top of 0 makes a cone: its upper
// points coincide, and AddFace leaves out the triangles and the lid that have no area.
Triangles Cylinder(const YamlValue& part) {
    const Vec2 size = part["cylinder"].AsVec2();
    const int sides = SidesOf(part, 10);
    return Loft({CircleSection(size.x, 0, sides), CircleSection(part["top"].Number(size.x), size.y, sides)},
                part["open"].Flag());
}

// Takes a flat list of numbers two by two. `fewest` counts pairs, so 2 asks for at least four
// numbers.
std::vector<Vec2> ReadPairs(const YamlValue& list, size_t fewest) {
    const std::vector<float> numbers = list.Numbers();
    if (numbers.size() < 2 * fewest || numbers.size() % 2 != 0) {
        list.Fail(fmt::format("expected at least {} pairs of numbers", fewest));
    }
    std::vector<Vec2> pairs;
    for (size_t i = 0; i < numbers.size(); i += 2) {
        pairs.emplace_back(numbers[i], numbers[i + 1]);
    }
    return pairs;
}

Triangles Lathe(const YamlValue& part) {
    std::vector<Section> sections;
    // Each pair is a radius and a height, listed from the bottom up so that the faces look
    // outward.
    for (const Vec2 point : ReadPairs(part["lathe"], 2)) {
        sections.push_back(CircleSection(point.x, point.y, SidesOf(part, 12)));
    }
    return Loft(sections, part["open"].Flag());
}

// A ball from this latitude up to its pole, wrapped once in its texture.
Triangles Ball(const YamlValue& part, Vec3 radii, float firstLatitude) {
    const int sides = SidesOf(part, 10);
    // Bands come out about as tall as the sides are wide: with 12 sides, a sphere gets 6 bands and
    // a dome 3. A dome has no floor.
    const int bands = std::max(RoundToInt(static_cast<float>(sides) * (PI / 2 - firstLatitude) / (2 * PI)), 2);
    Triangles ball;
    for (int band = 0; band <= bands; ++band) {
        const float v = static_cast<float>(band) / static_cast<float>(bands);
        const float latitude = firstLatitude + (PI / 2 - firstLatitude) * v;
        // Each ring has one vertex more than it has sides. The last lies on the first but has the
        // other end of the texture, without which the final side would squeeze the whole picture
        // in backwards.
        for (int side = 0; side <= sides; ++side) {
            const float u = static_cast<float>(side) / static_cast<float>(sides);
            const Vec3 normal(std::sin(2 * PI * u) * std::cos(latitude), std::sin(latitude),
                              std::cos(2 * PI * u) * std::cos(latitude));
            ball.vertices.push_back({normal * radii, normal, {1 - u, v}});
            // `high` is the vertex just added and `low` the one beneath it, a full ring of sides +
            // 1 earlier. The square reaches back to the previous side and band, so the first of
            // each adds none. Vertices are shared, which makes the shading smooth, unlike Loft's.
            if (band > 0 && side > 0) {
                const auto high = static_cast<uint32_t>(ball.vertices.size() - 1);
                const uint32_t low = high - static_cast<uint32_t>(sides + 1);
                Append(ball.indices, std::array{low - 1, low, high, low - 1, high, high - 1});
            }
        }
    }
    return ball;
}

// A ball of few, uneven faces.
Triangles Rock(const YamlValue& part) {
    constexpr int NOISE_PERIOD = 64;
    const Vec3 radii = part["rock"].AsVec3();
    const auto seed = static_cast<uint32_t>(part["seed"].Int(0));
    std::vector<Section> sections;
    // Radius and height of each level as shares of `radii`. The lowest level lies a little under
    // the origin, so that the rock sits in the ground.
    for (const Vec2 profile : {Vec2(0.95f, -0.1f), Vec2(1, 0.45f), Vec2(0.55f, 0.95f)}) {
        Section& section = sections.emplace_back(CircleSection(profile.x, profile.y, SidesOf(part, 6)));
        for (Vec3& point : section) {
            // Height is mixed into the noise position so that the levels differ in shape. Only x
            // and z bulge, which keeps each section level.
            const float bulge = 0.7f + 0.55f * TilingNoise({point.x + point.y, point.z}, NOISE_PERIOD, 1, seed);
            point = Vec3(point.x * bulge, point.y, point.z * bulge) * radii;
        }
    }
    return Loft(sections);
}

Triangles Ring(const YamlValue& part) {
    const Vec2 size = part["ring"].AsVec2();
    std::vector<Section> sections;
    // Walks round the tube's four-cornered cross-section and ends where it began, to close it.
    // Ring 2, 0.5 has radii 2, 2.5, 2, 1.5 and 2. The ends meet, so lids would only lie hidden
    // inside; hence `open`.
    for (const Vec2 corner : {Vec2(0, -1), Vec2(1, 0), Vec2(0, 1), Vec2(-1, 0), Vec2(0, -1)}) {
        sections.push_back(CircleSection(size.x + corner.x * size.y, corner.y * size.y, SidesOf(part, 16)));
    }
    return Loft(sections, true);
}

Triangles Rod(const YamlValue& part) {
    const std::vector<float> n = part["rod"].Numbers(6);
    const Vec3 from(n[0], n[1], n[2]);
    const Vec3 along = Vec3(n[3], n[4], n[5]) - from;
    const float radius = part["radius"].Number(0.1f);
    const int sides = SidesOf(part, 4);
    Triangles rod;
    // Built upright at the origin, as long as the distance between the two ends, then tilted and
    // moved to `from`.
    rod.Append(
        Loft({CircleSection(radius, 0, sides), CircleSection(part["top"].Number(radius), along.Length(), sides)}),
        Mat4::Compose(from, Quat::FromToRotation(Vec3::Up(), along), Vec3::One()));
    return rod;
}

Triangles Prism(const YamlValue& part) {
    const std::vector<Vec2> outline = ReadPairs(part["prism"], 3);
    float winding = 0;
    Vec2 middle;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 next = outline[(i + 1) % outline.size()];
        // Adds up to twice the outline's area, positive when it runs clockwise from above: (0,0),
        // (0,1), (1,1), (1,0) gives 2.
        winding += outline[i].y * next.x - outline[i].x * next.y;
        middle += outline[i] / static_cast<float>(outline.size());
    }
    std::vector<Section> sections(2);
    for (const Vec2 point : outline) {
        // The top is scaled about the average of the corners, not about the origin, so an outline
        // off to one side narrows in place.
        const Vec2 top = middle + (point - middle) * part["top"].Number(1);
        sections[0].emplace_back(point.x, 0, point.y);
        sections[1].emplace_back(top.x, part["height"].Number(1), top.y);
    }
    // The outline may be given either way round. Both sections are reversed together, so that
    // their points still pair up. The lids are fans from one corner, which calls for a convex
    // outline.
    if (winding < 0) {
        std::ranges::for_each(sections, [](Section& section) { std::ranges::reverse(section); });
    }
    return Loft(sections);
}

// A level face whose texture spans `size` around the origin, `tiles` times over.
Triangles Flat(const YamlValue& part, const Section& outline, Vec2 size) {
    Triangles flat;
    flat.AddFace(outline);
    for (Triangles::Vertex& vertex : flat.vertices) {
        // On a plane 4 wide with one tile, x from -2 to 2 maps to 0 to 1.
        vertex.uv = Vec2(vertex.position.x / size.x + 0.5f, vertex.position.z / size.y + 0.5f) *
                    part["tiles"].AsVec2(Vec2::One());
    }
    return flat;
}

// With `fade`, the colour runs from the part's own at the bottom to that one at the top.
void PaintPart(Triangles& shape, Color color, const YamlValue& fade) {
    float low = std::numeric_limits<float>::max();
    float high = -low;
    for (const Triangles::Vertex& vertex : shape.vertices) {
        low = std::min(low, vertex.position.y);
        high = std::max(high, vertex.position.y);
    }
    const Color topColor = fade.AsColor(color);
    for (Triangles::Vertex& vertex : shape.vertices) {
        // Multiplies rather than replaces, so colours that a shape brings along, such as those of
        // a glTF file, are tinted. A level shape has no height to fade over and takes the part's
        // own colour.
        vertex.color = vertex.color * Lerp(color, topColor, high > low ? (vertex.position.y - low) / (high - low) : 0);
    }
}

Triangles BuildShape(const YamlValue& part, const std::string& folder) {
    using Builder = Triangles (*)(const YamlValue&);
    static const std::pair<std::string_view, Builder> SHAPES[] = {
        {"box", Box},
        {"cylinder", Cylinder},
        {"lathe", Lathe},
        {"sphere", [](const YamlValue& p) { return Ball(p, p["sphere"].AsVec3(), -PI / 2); }},
        {"dome", [](const YamlValue& p) { return Ball(p, p["dome"].AsVec3(), 0); }},
        {"rock", Rock},
        {"ring", Ring},
        {"rod", Rod},
        {"prism", Prism},
        {"plane",
         [](const YamlValue& p) { return Flat(p, BoxSection(p["plane"].AsVec2(), 0, {}), p["plane"].AsVec2()); }},
        {"disc",
         [](const YamlValue& p) {
             // `disc` is a radius, so the texture spans twice that.
             return Flat(p, CircleSection(p["disc"].Number(), 0, SidesOf(p, 16)), p["disc"].AsVec2() * 2);
         }},
        {"terrain", [](const YamlValue& p) { return BuildTerrain(p["terrain"]); }},
    };
    // The first name in the table that the part has wins. glTF comes after the table because it
    // also needs the folder, which a Builder does not take.
    for (const auto& [name, build] : SHAPES) {
        if (part[name]) {
            return build(part);
        }
    }
    if (!part["gltf"]) {
        part.Fail("a part needs a shape, such as box, cylinder, sphere or group");
    }
    return ReadGltf(part["gltf"], folder);
}

void AddParts(Triangles& mesh, const YamlValue& parts, Color inheritedColor, const std::string& folder) {
    for (const YamlValue& part : parts.OneOrMany()) {
        part.AllowOnly({"box",   "cylinder", "lathe", "sphere",  "dome",   "rock",   "ring",  "rod",
                        "prism", "plane",    "disc",  "terrain", "gltf",   "group",  "top",   "shift",
                        "bevel", "sides",    "open",  "radius",  "height", "tiles",  "seed",  "color",
                        "fade",  "at",       "turn",  "yaw",     "scale",  "mirror", "around"});
        // A group's colour goes down to the parts inside it that name none of their own. The group
        // is not painted again afterwards, which would tint it twice.
        const Color color = part["color"].AsColor(inheritedColor);
        Triangles shape;
        if (part.Has("group")) {
            AddParts(shape, part["group"], color, folder);
        } else {
            shape = BuildShape(part, folder);
            PaintPart(shape, color, part["fade"]);
        }

        // The right-hand turn applies first, so `yaw` swings the already tilted part about the
        // vertical axis.
        const Quat turn = Quat::Euler(0, part["yaw"].Number(0), 0) * Quat::Euler(part["turn"].AsVec3());
        Triangles placed;
        placed.Append(shape, Mat4::Compose(part["at"].AsVec3(), turn, part["scale"].AsVec3(Vec3::One())));
        for (const char axis : part["mirror"].Text("")) {
            if (axis != 'x' && axis != 'z') {
                part["mirror"].Fail("mirror takes x, z or xz");
            }
            // Mirrors after placing, so across the middle of the enclosing group and not the
            // part's own. The copy is needed because Append would otherwise loop over the list it
            // is growing. With xz the second pass mirrors both halves, giving four.
            placed.Append(Triangles(placed), Mat4::Scaling(axis == 'x' ? Vec3(-1, 1, 1) : Vec3(1, 1, -1)));
        }
        // Copies are spread evenly round the vertical axis: 4 stand at 0, 90, 180 and 270 degrees.
        // With 0 the part is left out.
        const int copies = part["around"].Int(1);
        for (int i = 0; i < copies; ++i) {
            const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(copies);
            mesh.Append(placed, Mat4::Compose({}, Quat::Euler(0, yaw, 0), Vec3::One()));
        }
    }
}

}  // namespace

void Triangles::Append(const Triangles& other, const Mat4& matrix) {
    // Taken before any vertex is added: the other mesh's indices count from its own first vertex
    // and are shifted by this much.
    const auto first = static_cast<uint32_t>(vertices.size());
    const bool mirrors = matrix.Determinant() < 0;
    // Normals go through the cofactors, which keeps them upright on a stretched surface.
    const float side = mirrors ? -1.0f : 1.0f;
    // A mirroring matrix would turn the cofactors' normals inward, which `side` undoes. Mirrored
    // in x, a normal along x flips to -x, while one pointing up stays up.
    const Vec3 normalX = Cross(matrix.Column(1), matrix.Column(2)) * side;
    const Vec3 normalY = Cross(matrix.Column(2), matrix.Column(0)) * side;
    const Vec3 normalZ = Cross(matrix.Column(0), matrix.Column(1)) * side;
    for (Vertex vertex : other.vertices) {
        vertex.position = matrix.MultiplyPoint(vertex.position);
        vertex.normal =
            (normalX * vertex.normal.x + normalY * vertex.normal.y + normalZ * vertex.normal.z).Normalized();
        vertices.push_back(vertex);
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(first + other.indices[i]);
        // Mirroring reverses the winding, so the last two corners trade places to keep the front
        // in front.
        indices.push_back(first + other.indices[mirrors ? i + 2 : i + 1]);
        indices.push_back(first + other.indices[mirrors ? i + 1 : i + 2]);
    }
}

void Triangles::AddFace(std::span<const Vec3> corners) {
    constexpr float LEAST_AREA = 1e-7f;
    const auto first = static_cast<uint32_t>(vertices.size());
    Vec3 normal;
    for (uint32_t i = 2; i < corners.size(); ++i) {
        // The face is a fan from its first corner. The cross product is twice the triangle's area
        // long, so larger triangles weigh more in the normal. Slivers are skipped.
        const Vec3 area = Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
        if (area.Length() > LEAST_AREA) {
            normal += area;
            kelvos::Append(indices, std::array{first, first + i - 1, first + i});
        }
    }
    // In a convex face the triangles all point the same way, so a zero sum means that none was
    // kept and no index waits for a vertex.
    if (normal == Vec3()) {
        return;
    }
    // Every face brings its own vertices with one shared normal, which gives hard edges between
    // faces.
    for (const Vec3 corner : corners) {
        vertices.push_back({corner, normal / normal.Length(), {}});
    }
}

Triangles BuildParts(const YamlValue& parts, const std::string& folder) {
    Triangles mesh;
    // Colours are multiplied down the tree, and starting from white leaves the first ones
    // unchanged.
    AddParts(mesh, parts, Color::White(), folder);
    return mesh;
}

}  // namespace kelvos::packer
