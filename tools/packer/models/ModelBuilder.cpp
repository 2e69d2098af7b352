/*
 * Builds a model asset as a tree of property bags, one for each object in its description.
 * BuildObject descends through the children, adding renderers and components and noting by path
 * which objects have a special role. The shadow and the AssetMeshData rest on those notes, so
 * Build makes them only after the whole tree is done, the shadow first. Each name of a material or
 * texture that the builder comes across as a `material` is gathered in `needs` for the finished
 * asset.
 */
#include "packer/models/ModelBuilder.h"

#include "packer/Bags.h"
#include "packer/YamlValue.h"
#include "packer/models/Animations.h"
#include "packer/models/CastShadow.h"
#include "packer/models/MeshBuilder.h"
#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::packer {

namespace {

using engine::PropertyBag;

// The lists run in step, one entry per vertex: three numbers each for position and normal, two for
// uv and four for colour. The indices in `triangles` count vertices, not numbers.
PropertyBag MeshBag(const Triangles& mesh) {
    PropertyBag::Numbers positions;
    PropertyBag::Numbers normals;
    PropertyBag::Numbers uvs;
    PropertyBag::Numbers colors;
    for (const auto& [position, normal, uv, color] : mesh.vertices) {
        Append(positions, std::array{position.x, position.y, position.z});
        Append(normals, std::array{normal.x, normal.y, normal.z});
        Append(uvs, std::array{uv.x, uv.y});
        Append(colors, std::array{color.r, color.g, color.b, color.a});
    }
    PropertyBag bag;
    bag.Set("positions", std::move(positions)).Set("normals", std::move(normals));
    bag.Set("uv", std::move(uvs)).Set("colors", std::move(colors));
    bag.Set("triangles", PropertyBag::Numbers(mesh.indices.begin(), mesh.indices.end()));
    return bag;
}

// Less light reaches the foot of a wall; baking that in seats a model on the ground.
void DarkenNearGround(Triangles& mesh, const Mat4& toModel) {
    constexpr float SHADE_AT_GROUND = 0.7f;
    constexpr float SHADED_HEIGHT = 1.2f;
    for (Triangles::Vertex& vertex : mesh.vertices) {
        // Height is measured from the model's ground, hence `toModel`. A wall vertex 0.6 up gets
        // openness 0.5 and keeps 0.85 of its colour; a face that looks straight up at ground level
        // gets 1 and is not darkened.
        const float openness =
            toModel.MultiplyPoint(vertex.position).y / SHADED_HEIGHT + std::max(vertex.normal.y, 0.0f);
        // The shade scales the alpha as well, so the old alpha is put back.
        vertex.color = (vertex.color * Lerp(SHADE_AT_GROUND, 1, openness)).WithAlpha(vertex.color.a);
    }
}

// Searches every level below the object by bare name, not by path. The object itself does not
// count.
bool HasDescendant(const YamlValue& object, const std::string& name) {
    return std::ranges::any_of(object["children"].Members(), [&](const YamlValue::Member& child) {
        return child.first == name || HasDescendant(child.second, name);
    });
}

PropertyBag LightingBag(const YamlValue& lighting) {
    PropertyBag bag;
    bag.Set("type", "PlanetaryLightingData");
    // The outer keys are passed on as they are; only the four segments inside are checked. Each
    // segment's colours become one gradient.
    for (const auto& [list, segments] : lighting.Members()) {
        segments.AllowOnly({"Sunrise", "Day", "Sunset", "Night"});
        PropertyBag gradients;
        for (const auto& [segment, colors] : segments.Members()) {
            gradients.Set(segment, ToGradient(colors));
        }
        bag.Set(list, std::move(gradients));
    }
    return bag;
}

// Builds one model, noting on the way what its AssetMeshData and its shadow need.
class ModelBuilder {
public:
    explicit ModelBuilder(std::string folder) : folder(std::move(folder)) {}

    PackedAsset Build(const std::string& name, const YamlValue& root) {
        // Has to come first: it fills the solid points that the shadow is cast from and the lists
        // that MeshDataBag writes out.
        PropertyBag bag = BuildObject(name, root, "", {});
        if (const YamlValue& shadow = root["shadow"]) {
            bag.Add("children", BuildShadow(shadow));
        }
        if (root["entity"].Flag()) {
            bag.Add("components", MeshDataBag());
        }
        return {.type = "object", .properties = std::move(bag), .needs = needs};
    }

private:
    static constexpr const char* SHADOW_NAME = "shadowMesh";

    PropertyBag BuildObject(const std::string& name, const YamlValue& object, const std::string& path,
                            const Mat4& parent) {
        object.AllowOnly({"at", "turn", "scale", "active", "layer", "parts", "material", "solid", "particles", "trail",
                          "camera", "collider", "clips", "animator", "lighting", "components", "children", "entity",
                          "shadow"});
        const Vec3 position = object["at"].AsVec3();
        const Vec3 rotation = object["turn"].AsVec3();
        const Vec3 scale = object["scale"].AsVec3(Vec3::One());
        // Carries this object's points into the model's space, through all its parents.
        const Mat4 toModel = parent * Mat4::Compose(position, Quat::Euler(rotation), scale);
        PropertyBag bag;
        bag.Set("name", name).Set("position", position).Set("rotation", rotation).Set("scale", scale);
        bag.Set("active", object["active"].Flag(true));
        if (object["layer"]) {
            bag.Set("layer", object["layer"].Int());
        }
        // The root is called "." in the notes, but its children build on its empty path, which
        // gives "/turret" and then "/turret/barrel".
        const std::string ownPath = path.empty() ? "." : path;
        NoteRole(name, object, ownPath);
        if (object["parts"]) {
            bag.Add("components", BuildRenderer(object, ownPath, toModel));
        }
        AddComponents(bag, object);
        for (const auto& [childName, child] : object["children"].Members()) {
            bag.Add("children", BuildObject(childName, child, path + "/" + childName, toModel));
        }
        return bag;
    }

    PropertyBag BuildRenderer(const YamlValue& object, const std::string& path, const Mat4& toModel) {
        Triangles mesh = BuildParts(object["parts"], folder);
        // A solid object is shaded near the ground, can be selected and casts a shadow. The points
        // are kept in the model's space, since objects with different placements share one shadow.
        if (object["solid"].Flag()) {
            DarkenNearGround(mesh, toModel);
            selectable.push_back(path);
            for (const Triangles::Vertex& vertex : mesh.vertices) {
                solidPoints.push_back(toModel.MultiplyPoint(vertex.position));
            }
        }
        return RendererBag(mesh, object.Required("material"));
    }

    PropertyBag RendererBag(const Triangles& mesh, const YamlValue& material) {
        PropertyBag renderer;
        renderer.Set("type", "MeshRenderer").Set("mesh", MeshBag(mesh)).Set("material", material.Text());
        // A material used by two objects is listed twice.
        needs.push_back(material.Text());
        return renderer;
    }

    void AddComponents(PropertyBag& bag, const YamlValue& object) {
        static constexpr std::pair<const char*, const char*> SHORTHANDS[] = {
            {"particles", "ParticleSystem"},
            {"trail", "TrailRenderer"},
            {"camera", "Camera"},
            {"collider", "BoxCollider"},
        };
        // These keys are short for entries under `components`. They are added in the table's
        // order, ahead of the written-out ones.
        for (const auto& [key, type] : SHORTHANDS) {
            if (object[key]) {
                AddComponent(bag, type, object[key]);
            }
        }
        for (const auto& [type, properties] : object["components"].Members()) {
            AddComponent(bag, type, properties);
        }
        // Tracks may name objects at any depth below the one that holds the clips or the animator.
        const ObjectCheck hasObject = [&object](const std::string& name) { return HasDescendant(object, name); };
        if (object["clips"]) {
            bag.Add("components", ClipPlayerBag(object["clips"], hasObject));
        }
        if (object["animator"]) {
            bag.Add("components", AnimatorBag(object["animator"], hasObject));
        }
        if (object["lighting"]) {
            bag.Add("components", LightingBag(object["lighting"]));
        }
    }

    void AddComponent(PropertyBag& bag, const std::string& type, const YamlValue& properties) {
        // Components such as particles can name a material too, which the asset then needs as much
        // as a renderer's.
        if (properties["material"]) {
            needs.push_back(properties["material"].Text());
        }
        bag.Add("components", ToBag(properties).Set("type", type));
    }

    // The game finds a model's special objects by these naming rules.
    void NoteRole(const std::string& name, const YamlValue& object, const std::string& path) {
        // Tested before the wider "locator_", which would match as well: "locator_gun_left" is a
        // gun, "locator_exhaust" a marker.
        if (name.starts_with("locator_gun")) {
            guns.push_back(path);
        } else if (name.starts_with("locator_") || name.starts_with("bnd_") || name == "center_of_mass") {
            markers.push_back(path);
        } else if (name == SHADOW_NAME) {
            meshData.Set("shadow", path);
        } else if (name == "meterMesh") {
            meshData.Set("meter", path);
        }
        // Apart from the chain above, since an object can emit particles and have one of the named
        // roles too.
        if (object["particles"]) {
            particleSystems.push_back(path);
        }
    }

    PropertyBag BuildShadow(const YamlValue& shadow) {
        constexpr float HEIGHT_ABOVE_GROUND = 0.03f;
        shadow.AllowOnly({"material", "slant", "softness", "strength"});
        // Needs the points of all solid objects, so it runs after the whole tree is built. Without
        // any, the mesh is empty.
        const Triangles mesh = CastShadow(solidPoints, shadow["slant"].AsVec2(), shadow["softness"].Number(1),
                                          shadow["strength"].Number(1));
        meshData.Set("shadow", Concat("/", SHADOW_NAME));
        PropertyBag bag;
        // CastShadow lays its patch at height 0; the small lift keeps it from flickering against
        // ground at the same height.
        bag.Set("name", SHADOW_NAME).Set("position", Vec3(0, HEIGHT_ABOVE_GROUND, 0));
        bag.Add("components", RendererBag(mesh, shadow.Required("material")));
        return bag;
    }

    PropertyBag MeshDataBag() {
        // Completes the bag that may already hold the shadow's and the meter's paths. Called last,
        // when the lists are full.
        meshData.Set("type", "AssetMeshData").Set("selectable", selectable).Set("gunLocators", guns);
        return meshData.Set("others", markers).Set("particleSystems", particleSystems);
    }

    std::string folder;
    // Names of the assets this model refers to, in the order met.
    std::vector<std::string> needs;
    // Vertices of every solid object, in the model's space.
    std::vector<Vec3> solidPoints;
    // Filled piece by piece: by NoteRole, then BuildShadow, then MeshDataBag. Written out only for
    // a model marked `entity`.
    PropertyBag meshData;
    PropertyBag::Texts selectable;
    PropertyBag::Texts guns;
    PropertyBag::Texts markers;
    PropertyBag::Texts particleSystems;
};

}  // namespace

PackedAsset BuildModel(const std::string& name, const YamlValue& root, const std::string& folder) {
    return ModelBuilder(folder).Build(name, root);
}

}  // namespace kelvos::packer
