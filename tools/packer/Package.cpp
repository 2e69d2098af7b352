/*
 * Collects assets, placements and finished files from the packing stages and turns them into one
 * map from path to bytes. The Add methods and PlaceAsset fill the shared containers; BuildFiles
 * then groups the assets into bundles, encodes these in parallel and joins them with the added
 * files. The manifest comes last, because it holds a checksum of the bytes of each hosted file. A
 * placement's names are looked up only in BuildFiles, so an asset may be placed before it is
 * added.
 */
#include "packer/Package.h"

#include <future>

#include "game/startup/assets/ShippedBundles.h"
#include "runtime/engine/assets/BundleFormat.h"

namespace kelvos::packer {

namespace {

constexpr std::string_view HOSTED = "cdn/";
constexpr std::string_view SHIPPED = "shipped/";
constexpr std::string_view SERVER_ONLY = "server/";

// Where the client looks for a bundle; this follows AssetManager::DeduceAssetPath.
std::string BundlePath(const std::string& name) {
    if (Contains(AssetConstants::LOCAL_UNCOMPRESSED_BUNDLE_NAMES, name)) {
        return Concat(SHIPPED, name, ".local_uncompressed.android.assetbundle");
    }
    if (Contains(AssetConstants::LOCAL_COMPRESSED_BUNDLE_NAMES, name)) {
        return Concat(SHIPPED, name, ".local.android.assetbundle");
    }
    return Concat(HOSTED, "assetbundles/android/", name, ".assetbundle");
}

std::string FileNameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// A file's version follows from its bytes, so the client's cache is renewed exactly when it changes.
std::string ManifestMember(std::string_view path, const std::string& bytes) {
    constexpr size_t VERSION_DIGITS = 7;
    const std::string checksum = Text::ToHex(Crypto::Md5(bytes));
    // Seven hex digits are 28 bits, so the sum always fits in 32 bits, and the 1 keeps the version
    // above zero: a checksum that starts with 000001f gives 31 + 1 = 32.
    const uint32_t version = *ParseHex(checksum.substr(0, VERSION_DIGITS)) + 1;
    return fmt::format(R"("{}":{{"crc":"{}","v":{}}})", path, checksum, version);
}

}  // namespace

void Package::AddAsset(PackedAsset asset) {
    // The test is needed because emplace would keep the first asset and drop the second without a
    // word.
    if (const PackedAsset* earlier = Find(assets, asset.name)) {
        throw ContentError(asset.where,
                           fmt::format("asset '{}' is already defined at {}", asset.name, earlier->where.ToString()));
    }
    const std::string name = asset.name;
    assets.emplace(name, std::move(asset));
}

void Package::PlaceAsset(const std::string& assetName, const std::string& bundleName, const Where& where) {
    placements.push_back({assetName, bundleName, where});
}

void Package::AddSheetFile(const std::string& path, std::string bytes) {
    const std::string bundlePath = Text::ToLower(Text::Replace(path, ".json.ruz", ".json.android.assetbundle"));
    // For "patches/base.json.ruz" the manifest lists both "patches/base.json", with the version of
    // the raw bytes, and "patches/base.json.android.assetbundle". The bytes are copied here, so
    // this must come before they are moved into the bundle.
    versionedOnly[Text::Replace(path, ".json.ruz", ".json")] = bytes;
    engine::BundleContents bundle;
    bundle.name = FileNameOf(bundlePath);
    bundle.AddBytes(FileNameOf(path) + ".bytes", std::move(bytes));
    AddHostedFile(bundlePath, bundle.Encode());
}

void Package::AddHostedFile(const std::string& path, std::string bytes) {
    files[Concat(HOSTED, path)] = std::move(bytes);
}

void Package::AddShippedFile(const std::string& path, std::string bytes) {
    files[Concat(SHIPPED, path)] = std::move(bytes);
}

void Package::AddServerFile(const std::string& path, std::string bytes) {
    files[Concat(SERVER_ONLY, path)] = std::move(bytes);
}

Package::FileSet Package::BuildFiles(Diagnostics& diagnostics) const {
    // Compressing is the slowest step of packing, and the bundles are independent.
    std::map<std::string, std::future<std::string>> encodings;
    for (const auto& [name, members] : AssignBundles(diagnostics)) {
        const std::string path = BundlePath(name);
        // The task gets its own copy of the pointer list, since the map from AssignBundles is gone
        // once this loop ends. The pointers lead into `assets`, which must stay unchanged until
        // the futures are read.
        encodings[path] = std::async(std::launch::async, [path, members = members] {
            engine::BundleContents bundle;
            bundle.name = FileNameOf(path);
            for (const PackedAsset* asset : members) {
                bundle.Add(asset->name, asset->type, asset->properties);
            }
            return bundle.Encode();
        });
    }
    FileSet built = files;
    for (auto& [path, encoding] : encodings) {
        built[path] = encoding.get();
    }
    // The right side of an assignment is evaluated first, so the manifest is not yet in the map
    // and does not list itself.
    built[Concat(HOSTED, MANIFEST_FILE)] = BuildManifest(built);
    return built;
}

Package::Bundles Package::AssignBundles(Diagnostics& diagnostics) const {
    Bundles bundles;
    std::set<std::string> placed;
    for (const Placement& placement : placements) {
        AddWithNeeds(bundles[placement.bundleName], placement.assetName, placement.where, diagnostics);
        // Only the asset named by a placement counts as placed, not its needs: if a placed 'a'
        // needs 'b', 'b' is copied along and still gets a bundle of its own, unless it names
        // another or is partOnly.
        placed.insert(placement.assetName);
    }
    for (const auto& [name, asset] : assets) {
        if (!asset.bundle.empty()) {
            AddWithNeeds(bundles[asset.bundle], name, asset.where, diagnostics);
        } else if (!asset.partOnly && !placed.contains(name)) {
            AddWithNeeds(bundles[name], name, asset.where, diagnostics);
        }
    }
    return bundles;
}

void Package::AddWithNeeds(std::vector<const PackedAsset*>& bundle, const std::string& name, const Where& where,
                           Diagnostics& diagnostics) const {
    const PackedAsset* asset = Find(assets, name);
    if (!asset) {
        diagnostics.Error(where, fmt::format("there is no asset '{}'", name));
        return;
    }
    if (Contains(bundle, asset)) {
        return;
    }
    // The asset goes in before its needs are followed, so that two assets that need each other end
    // at the Contains test above instead of recursing forever.
    bundle.push_back(asset);
    for (const std::string& need : asset->needs) {
        AddWithNeeds(bundle, need, asset->where, diagnostics);
    }
}

// The client scans this text instead of parsing it, so it must stay free of white space.
std::string Package::BuildManifest(const FileSet& built) const {
    std::vector<std::string> members;
    for (const auto& [path, bytes] : built) {
        if (path.starts_with(HOSTED)) {
            members.push_back(ManifestMember(path.substr(HOSTED.size()), bytes));
        }
    }
    for (const auto& [path, bytes] : versionedOnly) {
        members.push_back(ManifestMember(path, bytes));
    }
    return Concat(R"({"paths":{)", Text::Join(members, ","), "}}");
}

}  // namespace kelvos::packer
