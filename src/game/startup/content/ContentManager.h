#pragma once

#include "game/startup/content/RemoteFileManifest.h"

namespace kelvos {

class WebManager;

KELVOS_ENUM(ContentManagerMode, Local, Remote);

struct ContentManagerOptions {
    // The query that ends every content address; empty without a token.
    std::string TokenParam() const;

    ContentManagerMode Mode = ContentManagerMode::Local;
    int32_t ManifestVersion = 0;
    std::string ManifestPath;
    std::string ContentBaseUrl;
    std::string AccessToken;
    std::string Env;
};

// Turns the path of a content file into the address and number of its current version.
class ContentManager final : public Object {
public:
    using ManagerLoadDelegate = Delegate<void(ContentManager*)>;

    explicit ContentManager(ContentManagerOptions options);

    // In remote mode this fetches the manifest, with up to three attempts.
    void Load(ManagerLoadDelegate onSuccess, ManagerLoadDelegate onFailure, WebManager* webManager);

    // A file that the manifest lacks is logged, and gives an empty address and version 0.
    std::string GetFileUrl(const std::string& relativePath) const;
    int32_t GetFileVersion(const std::string& relativePath) const;
    int32_t GetManifestVersion() const { return Options.ManifestVersion; }
    const std::string& GetManifestEnvironment() const { return Options.Env; }
    void SetAccessToken(const std::string& token) { Options.AccessToken = token; }

    ContentManagerOptions Options;

private:
    static constexpr int32_t MAX_LOAD_ATTEMPTS = 3;
    static constexpr float LOAD_ATTEMPT_INTERVAL = 0.2f;
    static constexpr float CAP_LOAD_ATTEMPT_INTERVAL = 10.0f;

    void AttemptManifestRequest();
    void OnManifestFetched(const Cookie& asset, const std::string& error, const Cookie& cookie);
    void Finish(bool success);
    const RemoteFileManifest::File* FindFile(const std::string& relativePath) const;

    ManagerLoadDelegate onSuccess;
    ManagerLoadDelegate onFailure;
    Ref<WebManager> webManager;
    int32_t loadRetryCounter = 0;
    RemoteFileManifest fileManifest;
};

}  // namespace kelvos
