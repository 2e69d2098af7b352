/*
 * Maps bundle names to file paths, and paths to addresses. DeduceAssetPath prefers a shipped file
 * and falls back on the remote folder; the ending it chooses is what IsShipped and InBundle later
 * go by. GetBundleUrl then resolves a shipped path inside the application and asks ContentManager
 * about every other.
 */
#include "game/startup/assets/AssetManifest.h"

#include "game/core/Service.h"
#include "game/startup/assets/ShippedBundles.h"
#include "game/startup/content/ContentManager.h"
#include "runtime/engine/Application.h"

namespace kelvos {

// A bundle's own path has the same ending, so the type has to rule it out.
bool ManifestEntry::InBundle() const {
    return AssetType != kelvos::AssetType::Bundle && AssetPath.ends_with(AssetPaths::ASSETBUNDLE_EXT);
}

std::string AssetPaths::DeduceAssetPath(const std::string& bundleName) {
    // A name on both lists gets the uncompressed file.
    if (Contains(AssetConstants::LOCAL_UNCOMPRESSED_BUNDLE_NAMES, bundleName)) {
        return bundleName + LOCAL_UNCOMPRESSED_BUNDLE_EXT;
    }
    if (Contains(AssetConstants::LOCAL_COMPRESSED_BUNDLE_NAMES, bundleName)) {
        return bundleName + LOCAL_COMPRESSED_BUNDLE_EXT;
    }
    return RemotePath(bundleName);
}

std::string AssetPaths::RemotePath(const std::string& bundleName) {
    return ASSETBUNDLE_PATH_PREFIX + bundleName + ASSETBUNDLE_EXT;
}

bool AssetPaths::IsShipped(std::string_view path) {
    return path.ends_with(LOCAL_COMPRESSED_BUNDLE_EXT) || path.ends_with(LOCAL_UNCOMPRESSED_BUNDLE_EXT);
}

std::string AssetPaths::GetBundleUrl(const std::string& path, int32_t& version) {
    version = 0;
    if (IsShipped(path)) {
        // Downloaded data names bundles, and must not lead out of the shipped folder.
        const bool leavesFolder = path.find_first_of("/\\") != std::string::npos || Text::Contains(path, "..");
        return leavesFolder ? "" : engine::Application::ShippedFolder() + "/" + path;
    }
    const std::string url = Service::ContentManager->GetFileUrl(path);
    // Asking for the version of an unknown file would log the same error again.
    if (!url.empty()) {
        version = Service::ContentManager->GetFileVersion(path);
    }
    return url;
}

}  // namespace kelvos
