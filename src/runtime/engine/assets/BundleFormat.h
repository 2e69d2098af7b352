#pragma once

#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::engine {

// One asset of a bundle file. Its type names a factory of AssetTypes; the engine's own are:
//   "object"    a tree of scene objects, see below      "texture"   see Texture2D
//   "mesh"      see Mesh                                "material"  see Material
//   "shader"    see Shader                              "clip"      see AnimationClip
//   "animator"  see AnimatorController                  "sound"     see AudioClip
//   "bytes"     see TextAsset
//
// An "object" is the bag of its root node. A node has `name`, `position`, `rotation` (Euler degrees),
// `scale`, `active`, `layer` (by default its parent's), `children` (nodes) and `components`: bags
// with a `type`, an optional `enabled`, and whatever that component's header lists.
//
// Where a bag wants an asset it gives either the asset's name or the asset's own bag in its place.
// A name is looked up in the same bundle, then in the other bundles that are or were loaded.
// Where it wants a node it gives a path from the component's own node ("." for that node), a path
// from the root ("/arm/hand"), or just a name that occurs somewhere in the tree.
struct BundleEntry {
    std::string name;
    std::string type;
    PropertyBag properties;
};

// The contents of a bundle file. The packer fills one and writes Encode().
struct BundleContents {
    std::string name;       // By convention the file's name.
    std::string mainAsset;  // Empty for the first entry.
    std::vector<BundleEntry> entries;

    void Add(std::string assetName, std::string type, PropertyBag properties);
    void AddBytes(std::string assetName, std::string bytes);

    // "KVB1", the unpacked size (32 bits, little-endian), and a zlib stream. The same contents always
    // give the same bytes.
    std::string Encode() const;
    // Nothing for a damaged file.
    static std::optional<BundleContents> Decode(std::string_view bytes);
};

// Decodes a bundle file, all at once or a slice at a time, so that a big one can be spread over several frames.
// All at once, the contents are read as the file is inflated, so that its unpacked bytes are never held whole
// beside them; in slices, the unpacked bytes are kept until the last slice. The file's bytes must outlive it.
class BundleUnpacker {
public:
    explicit BundleUnpacker(std::string_view bytes);
    ~BundleUnpacker();
    BundleUnpacker(const BundleUnpacker&) = delete;
    BundleUnpacker& operator=(const BundleUnpacker&) = delete;

    // Unpacks up to `sliceBytes` more of the file's contents; true once it is done, whether it was
    // sound or not.
    bool Advance(size_t sliceBytes);
    // Once done: the contents, or nothing for a damaged file.
    std::optional<BundleContents> Take();

private:
    struct Stream;

    void Finish();

    std::unique_ptr<char[]> body;
    size_t bodySize = 0;
    std::unique_ptr<Stream> stream;
    std::optional<BundleContents> contents;
    bool done = false;
};

}  // namespace kelvos::engine
