#pragma once

namespace kelvos {

// Only a ClonedEngineObject is copied for each caller; every other asset is shared.
KELVOS_ENUM(AssetType, Unknown, Bundle, Text, Bytes, AudioClip, EngineObject, ClonedEngineObject, UXObject,
            BundledTexture);

struct ManifestEntry {
    // Whether the asset is one of a bundle's, as against a file of its own.
    bool InBundle() const;

    kelvos::AssetType AssetType = kelvos::AssetType::Unknown;
    std::string AssetPath;
};

// How bundle names become paths, and paths addresses.
namespace AssetPaths {

inline constexpr const char* ASSETBUNDLE_PATH_PREFIX = "assetbundles/android/";
inline constexpr const char* ASSETBUNDLE_EXT = ".assetbundle";
inline constexpr const char* LOCAL_COMPRESSED_BUNDLE_EXT = ".local.android.assetbundle";
inline constexpr const char* LOCAL_UNCOMPRESSED_BUNDLE_EXT = ".local_uncompressed.android.assetbundle";
inline constexpr const char* RUZ_ASSETBUNDLE_EXT = ".json.android.assetbundle";

// The shipped file for a bundle that comes with the application, else the remote one.
std::string DeduceAssetPath(const std::string& bundleName);
std::string RemotePath(const std::string& bundleName);
bool IsShipped(std::string_view path);
// Empty when there is none. A shipped file has version 0.
std::string GetBundleUrl(const std::string& path, int32_t& version);

}  // namespace AssetPaths

}  // namespace kelvos
