/*
 * Reads a glTF file into one list of triangles, in our left-handed space. ReadGltf loads the file
 * and GltfReader walks the default scene's nodes, multiplying matrices on the way down and
 * appending each mesh primitive under its node's matrix. ReadPrimitive gets its numbers through
 * ReadAccessor, which turns any supported component type into floats. Whatever is wrong with the
 * file's structure is thrown as std::out_of_range, which ReadGltf turns into a failure at the file
 * name.
 */
#include <tiny_gltf.h>

#include "packer/YamlValue.h"
#include "packer/models/MeshBuilder.h"

namespace kelvos::packer {
namespace {

// Flattens a glTF scene. Indices in the file are followed with at(), so a bad one throws.
class GltfReader {
public:
    explicit GltfReader(const tinygltf::Model& model) : model(model) {}

    // Moves the result out, so a reader serves for one call.
    Triangles Read() {
        // glTF is right-handed; mirroring x also turns its anticlockwise faces into ours.
        const Mat4 toLeftHanded = Mat4::Scaling({-1, 1, 1});
        // A file that names no default scene has -1 here, which reads as scene 0.
        for (const int node : model.scenes.at(static_cast<size_t>(std::max(model.defaultScene, 0))).nodes) {
            AddNode(node, toLeftHanded, 0);
        }
        return std::move(result);
    }

private:
    static constexpr int MAX_DEPTH = 64;

    static Vec3 ToVec3(const std::vector<double>& n, Vec3 fallback) {
        return n.size() == 3 ? Vec3(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]))
                             : fallback;
    }

    // A node has either a full matrix or separate translation, rotation and scale. glTF stores a
    // matrix column by column, and its 16 numbers are copied in that order. Parts that are not
    // given fall back to no move, no turn and a scale of one.
    static Mat4 LocalMatrix(const tinygltf::Node& node) {
        Mat4 matrix;
        if (node.matrix.size() == matrix.m.size()) {
            std::ranges::copy(node.matrix, matrix.m.begin());
            return matrix;
        }
        const std::vector<float> q(node.rotation.begin(), node.rotation.end());
        const Quat rotation = q.size() == 4 ? Quat(q[0], q[1], q[2], q[3]) : Quat();
        return Mat4::Compose(ToVec3(node.translation, {}), rotation, ToVec3(node.scale, Vec3::One()));
    }

    void AddNode(int index, const Mat4& parent, int depth) {
        // A node listed among its own descendants would recurse without end. The limit also
        // refuses an honest tree with more than 64 levels below a root.
        if (depth > MAX_DEPTH) {
            throw std::out_of_range("its nodes form a circle");
        }
        const tinygltf::Node& node = model.nodes.at(static_cast<size_t>(index));
        // The parent stands on the left, so a point passes through its own node first and the
        // scene's mirroring last.
        const Mat4 matrix = parent * LocalMatrix(node);
        if (node.mesh >= 0) {
            for (const tinygltf::Primitive& primitive : model.meshes.at(static_cast<size_t>(node.mesh)).primitives) {
                result.Append(ReadPrimitive(primitive), matrix);
            }
        }
        for (const int child : node.children) {
            AddNode(child, matrix, depth + 1);
        }
    }

    Triangles ReadPrimitive(const tinygltf::Primitive& primitive) const {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            throw std::out_of_range("only triangle lists can be read");
        }
        // POSITION is required: at() throws when it is absent. The other attributes fall back to
        // index -1, which reads as an empty list, as does a primitive without indices.
        const std::vector<Vec4> positions = ReadAccessor(primitive.attributes.at("POSITION"));
        const std::vector<Vec4> normals = ReadAccessor(GetOr(primitive.attributes, "NORMAL", -1));
        const std::vector<Vec4> uvs = ReadAccessor(GetOr(primitive.attributes, "TEXCOORD_0", -1));
        const std::vector<Vec4> colors = ReadAccessor(GetOr(primitive.attributes, "COLOR_0", -1));
        const std::vector<Vec4> indices = ReadAccessor(primitive.indices);
        const Color base = BaseColor(primitive.material);
        Triangles mesh;
        const size_t count = indices.empty() ? positions.size() : indices.size();
        // One or two corners left over at the end are ignored: 7 corners make two triangles.
        for (size_t first = 0; first + 2 < count; first += 3) {
            const auto corner = [&](size_t i) {
                return indices.empty() ? first + i : TruncateToInt<uint32_t>(indices[first + i].x);
            };
            const Vec3 origin = positions.at(corner(0)).Xyz();
            // Worked out in the file's own right-handed space, where anticlockwise faces make it
            // point outward. Append mirrors it later along with the positions.
            const Vec3 faceNormal =
                Cross(positions.at(corner(1)).Xyz() - origin, positions.at(corner(2)).Xyz() - origin);
            for (const size_t i : {corner(0), corner(1), corner(2)}) {
                const Vec4 tint = colors.empty() ? Vec4(1, 1, 1, 1) : colors.at(i);
                // Every corner gets a vertex of its own, even where the file shares them, so that
                // a mesh without normals can have flat faces.
                mesh.indices.push_back(static_cast<uint32_t>(mesh.vertices.size()));
                // The unchecked index was already checked by at() for the same three corners.
                // Texture v is turned over, so 0.25 becomes 0.75, and the vertex colour is
                // multiplied by the material's.
                mesh.vertices.push_back({positions[i].Xyz(),
                                         normals.empty() ? faceNormal.Normalized() : normals.at(i).Xyz(),
                                         uvs.empty() ? Vec2() : Vec2(uvs.at(i).x, 1 - uvs.at(i).y),
                                         base * Color(tint.x, tint.y, tint.z, tint.w)});
            }
        }
        return mesh;
    }

    Color BaseColor(int material) const {
        if (material < 0) {
            return Color::White();
        }
        const std::vector<double>& factor =
            model.materials.at(static_cast<size_t>(material)).pbrMetallicRoughness.baseColorFactor;
        const std::vector<float> c(factor.begin(), factor.end());
        return {c.at(0), c.at(1), c.at(2), c.at(3)};
    }

    template <class T>
    static float ReadNumber(const unsigned char* bytes, bool normalized) {
        // Copied byte by byte, since a number may start at an address that does not suit its type.
        // When normalized, the type's largest value maps to 1, so a byte of 255 reads as 1 and 51
        // as 0.2.
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return static_cast<float>(value) / (normalized ? static_cast<float>(std::numeric_limits<T>::max()) : 1.0f);
    }

    static float ReadComponent(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return ReadNumber<float>(bytes, false);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return ReadNumber<uint8_t>(bytes, accessor.normalized);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return ReadNumber<uint16_t>(bytes, accessor.normalized);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                return ReadNumber<uint32_t>(bytes, false);
            default:
                throw std::out_of_range("it uses a signed integer attribute");
        }
    }

    // None for a negative index. A missing fourth component reads as 1.
    std::vector<Vec4> ReadAccessor(int index) const {
        if (index < 0) {
            return {};
        }
        const tinygltf::Accessor& accessor = model.accessors.at(static_cast<size_t>(index));
        // An accessor without a buffer view has -1 here. As a size_t that is a huge index, which
        // at() refuses.
        const tinygltf::BufferView& view = model.bufferViews.at(static_cast<size_t>(accessor.bufferView));
        const std::vector<unsigned char>& buffer = model.buffers.at(static_cast<size_t>(view.buffer)).data;
        // The clamp keeps wide types such as 4x4 matrices within the four numbers of a Vec4, and
        // turns the -1 of an unknown type into 1.
        const auto components =
            static_cast<size_t>(Clamp(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)), 1, 4));
        // An unknown component type has size -1, raised to 1 here; ReadComponent then refuses the
        // type itself.
        const auto size = static_cast<size_t>(
            std::max(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType)), 1));
        const auto stride = static_cast<size_t>(std::max(accessor.ByteStride(view), 1));
        std::vector<Vec4> values;
        for (size_t i = 0; i < accessor.count; ++i) {
            const size_t start = view.byteOffset + accessor.byteOffset + i * stride;
            // The first test keeps the subtraction from wrapping below zero. With three floats per
            // value and a 36-byte buffer, a start of 24 leaves just the 12 bytes needed, and a
            // start of 36 throws.
            if (start > buffer.size() || buffer.size() - start < components * size) {
                throw std::out_of_range("an accessor runs past its buffer");
            }
            std::array<float, 4> n{0, 0, 0, 1};
            for (size_t component = 0; component < components; ++component) {
                n[component] = ReadComponent(&buffer[start + component * size], accessor);
            }
            values.emplace_back(n[0], n[1], n[2], n[3]);
        }
        return values;
    }

    // Held by reference, so the model has to outlive the reader.
    const tinygltf::Model& model;
    Triangles result;
};

}  // namespace

Triangles ReadGltf(const YamlValue& fileName, const std::string& folder) {
    const std::string path = folder + "/" + fileName.Text();
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error;
    std::string warning;
    const bool loaded = path.ends_with(".glb") ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                                               : loader.LoadASCIIFromFile(&model, &error, &warning, path);
    // A file the loader rejects skips the return and keeps the loader's message; a mistake found
    // while reading replaces it. Both end in the one Fail below.
    try {
        if (loaded) {
            return GltfReader(model).Read();
        }
    } catch (const std::out_of_range& mistake) {
        error = mistake.what();
    }
    fileName.Fail(fmt::format("cannot read '{}': {}", fileName.Text(), Text::Trim(error)));
}

}  // namespace kelvos::packer
