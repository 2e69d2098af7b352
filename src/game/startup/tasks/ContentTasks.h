#pragma once

#include "game/startup/tasks/StartupTask.h"

namespace kelvos {

class Catalog;
class GetContentResponse;

// Chooses the server, and loads the bundle that all layouts share.
class StaticInitStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Finds the content, merges its patches, and fills the static data and the game constants.
class PlayerContentStartupTask final : public StartupTask {
public:
    static constexpr const char* SERVER_FAILED_MESSAGE =
        "The server was unable to deliver content initialization data. Please try again soon.";
    static constexpr const char* CONTENT_FAILED_MESSAGE = "Content Manager failed to initialize.";

    using StartupTask::StartupTask;
    void Start() override;

private:
    static constexpr int32_t NUM_CONCURRENT_PATCHES = 3;

    void OnCommandComplete(GetContentResponse* response, const Cookie& cookie);
    void OnContentManagerLoadSuccess();
    void OnContentManagerLoadFailure();
    void ProcessNextPatch();
    void OnPatchComplete();
    void OnAllPatchesComplete();

    Ref<Catalog> catalog;
    std::deque<std::string> patchesToLoad;
    int32_t numPatchesLoading = 0;
};

// Builds the asset manifest and loads the shaders.
class AssetStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;

private:
    static void CleanBundleCacheIfAsked();
};

// Loads the assets that are flagged for it.
class PreloadStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Makes the catalogs and services that stand on the static data.
class GameDataStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Makes the audio manager, and waits for its first sounds.
class AudioStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Makes the services of projectiles and health.
class DamageStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Loads the texts of the player's locale.
class LangStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;

private:
    void OnComplete();
};

}  // namespace kelvos
