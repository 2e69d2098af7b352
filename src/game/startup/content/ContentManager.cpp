/*
 * Fetches the content's file manifest and uses it to turn relative paths into versioned addresses.
 * Load starts AttemptManifestRequest, whose answer goes to OnManifestFetched; that ends in Finish
 * or sets a timer for another attempt. Until Load has reported success, GetFileUrl has no manifest
 * to look in when the mode is not Local. Local mode needs none, so Load reports success before it
 * returns.
 */
#include "game/startup/content/ContentManager.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"
#include "game/platform/WebManager.h"

namespace kelvos {

std::string ContentManagerOptions::TokenParam() const {
    // Begins with a question mark, so it has to come last in an address.
    return AccessToken.empty() ? "" : Format("?access_token={0}", AccessToken);
}

ContentManager::ContentManager(ContentManagerOptions options) : Options(std::move(options)) {
    Service::ContentManager = this;
}

void ContentManager::Load(ManagerLoadDelegate success, ManagerLoadDelegate failure, WebManager* web) {
    onSuccess = std::move(success);
    onFailure = std::move(failure);
    webManager = web;
    if (Options.Mode == ContentManagerMode::Local) {
        Finish(true);
    } else {
        AttemptManifestRequest();
    }
}

void ContentManager::AttemptManifestRequest() {
    // Counted before the test, so MAX_LOAD_ATTEMPTS requests go out at most; the call after the
    // last failed one reports failure.
    if (++loadRetryCounter > MAX_LOAD_ATTEMPTS) {
        Finish(false);
        return;
    }
    webManager->Fetch(Options.ContentBaseUrl + Options.ManifestPath + Options.TokenParam(),
                      WebAssetType::StandaloneText, 0, Bind(this, &ContentManager::OnManifestFetched));
}

void ContentManager::OnManifestFetched(const Cookie& asset, const std::string& error, const Cookie&) {
    // A manifest that arrives but cannot be used is not fetched again.
    if (error.empty() && asset) {
        Finish(fileManifest.ParseHashes(asset.As<std::string>()));
        return;
    }
    // Logged without the access token.
    const std::string url = Options.ContentBaseUrl + Options.ManifestPath;
    if (error.empty()) {
        Service::Logger->ErrorFormat("Manifest file request [{0}] attempt #{1} yielded an empty manifest.", url,
                                     loadRetryCounter);
    } else {
        Service::Logger->ErrorFormat(
            "Unable to request manifest file [{0}] on attempt #{1} with the following error: {2}", url,
            loadRetryCounter, error);
    }
    // The first retry passes 0, as the counter already stands at 1.
    const double delay =
        GameUtils::GetDelayJitter(CAP_LOAD_ATTEMPT_INTERVAL, LOAD_ATTEMPT_INTERVAL, loadRetryCounter - 1);
    Service::ViewTimerManager->CreateViewTimer(static_cast<float>(delay), false,
                                               Bind(this, &ContentManager::AttemptManifestRequest));
}

void ContentManager::Finish(bool success) {
    // The callback is copied and both members are cleared before the call, so that a callback
    // which calls Load again does not lose its new delegates.
    const ManagerLoadDelegate callback = success ? onSuccess : onFailure;
    onSuccess = onFailure = nullptr;
    callback(this);
}

const RemoteFileManifest::File* ContentManager::FindFile(const std::string& relativePath) const {
    const RemoteFileManifest::File* file = fileManifest.FindFile(relativePath);
    if (!file) {
        Service::Logger->ErrorFormat("Unable to find {0} in the file manifest.", Text::ToLower(relativePath));
    }
    return file;
}

std::string ContentManager::GetFileUrl(const std::string& relativePath) const {
    if (Options.Mode == ContentManagerMode::Local) {
        return Format("{0}/{1}", Options.ContentBaseUrl, relativePath);
    }
    const RemoteFileManifest::File* file = FindFile(relativePath);
    // Base "b/", version text "12" and path "x.json" give "b/12/x.json", with the token after it;
    // an unknown file gives an empty address.
    return file ? Format("{0}{1}/{2}{3}", Options.ContentBaseUrl, file->versionText, file->path, Options.TokenParam())
                : "";
}

int32_t ContentManager::GetFileVersion(const std::string& relativePath) const {
    // Local files have version 0, which makes AssetManager::Fetch ask without the cache.
    const RemoteFileManifest::File* file = Options.Mode == ContentManagerMode::Local ? nullptr : FindFile(relativePath);
    return file ? file->version : 0;
}

}  // namespace kelvos
