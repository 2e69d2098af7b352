#pragma once

#include "packer/Diagnostics.h"
#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::packer {

// One asset on its way into a bundle.
struct PackedAsset {
    std::string name;
    std::string type;  // as engine::BundleEntry lists them
    engine::PropertyBag properties;
    Where where;
    // Other assets that it refers to by name; each is copied into every bundle that holds this one.
    std::vector<std::string> needs;
    // Empty leaves it to the sheets, and failing those it gets a bundle of its own name.
    std::string bundle;
    // Only ever a part of other assets, so it needs no bundle of its own.
    bool partOnly = false;
};

// What the stages have made, and its way into the files that the client downloads and ships with.
class Package {
public:
    // By path: "cdn/..." is hosted, "shipped/..." comes with the client.
    using FileSet = std::map<std::string, std::string>;

    static constexpr const char* MANIFEST_FILE = "manifest.json";

    // A name that is already taken is a mistake.
    void AddAsset(PackedAsset asset);
    bool HasAsset(const std::string& name) const { return assets.contains(name); }
    const std::map<std::string, PackedAsset>& Assets() const { return assets; }
    // Says that the client looks for this asset in this bundle; `where` is the cell that says so.
    void PlaceAsset(const std::string& assetName, const std::string& bundleName, const Where& where);

    // A sheet file such as "patches/base.json.ruz", wrapped in the bundle where the client seeks it.
    void AddSheetFile(const std::string& path, std::string bytes);
    // A plain file such as "battles/camp.json".
    void AddHostedFile(const std::string& path, std::string bytes);
    void AddShippedFile(const std::string& path, std::string bytes);
    // A file for the local server, which no client is given.
    void AddServerFile(const std::string& path, std::string bytes);

    // Encodes the bundles and adds the manifest. An asset that is asked for but missing is reported.
    FileSet BuildFiles(Diagnostics& diagnostics) const;

private:
    struct Placement {
        std::string assetName;
        std::string bundleName;
        Where where;
    };

    using Bundles = std::map<std::string, std::vector<const PackedAsset*>>;

    Bundles AssignBundles(Diagnostics& diagnostics) const;
    void AddWithNeeds(std::vector<const PackedAsset*>& bundle, const std::string& name, const Where& where,
                      Diagnostics& diagnostics) const;
    std::string BuildManifest(const FileSet& built) const;

    std::map<std::string, PackedAsset> assets;
    std::vector<Placement> placements;
    FileSet files;
    // Paths that are listed only for their version, with the bytes that it follows.
    FileSet versionedOnly;
};

}  // namespace kelvos::packer
