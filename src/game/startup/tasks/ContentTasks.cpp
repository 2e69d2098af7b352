/*
 * Holds the startup steps that load content, assets, strings and audio and create the controllers
 * built on them. A task does its work from Start and reports its end through Complete, either
 * directly or from the callback of a load. The content task has to end before the tasks that read
 * GameConstants or StaticDataController, because it sets both up. Around their work most tasks
 * send a start and an end event.
 */
#include "game/startup/tasks/ContentTasks.h"

#include "game/battle/defense/CombatEncounterController.h"
#include "game/combat/damage/HealthController.h"
#include "game/combat/damage/ProjectileController.h"
#include "game/core/Engine.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/events/EpisodeController.h"
#include "game/events/episodes/EpisodeTaskManager.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/SessionCommands.h"
#include "game/squads/SquadServices.h"
#include "game/startup/AppServerEnvironmentController.h"
#include "game/startup/assets/AssetConstants.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/content/ContentManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/ValueObjectController.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/story/AchievementController.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/fx/audio/AudioManager.h"
#include "game/views/fx/scenes/HoloController.h"
#include "game/views/world/DerivedTransformationManager.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/io/WebRequest.h"

namespace kelvos {

void StaticInitStartupTask::Start() {
    New<AppServerEnvironmentController>();
    // The shared GUI bundle is registered as a dependency before it is loaded. The lists given to
    // MultiLoad run in parallel, here with one entry each, and the task ends when the load reports
    // back.
    Service::AssetManager->RegisterDependencyBundle(AssetConstants::GUI_SHARED_ASSET);
    std::vector<AssetHandle> handles = {AssetHandle::Invalid};
    Service::AssetManager->MultiLoad(handles, {AssetConstants::GUI_SHARED_ASSET}, nullptr, nullptr, {Cookie()},
                                     Bind(this, &StartupTask::Complete));
}

// The first link of a chain: the server's answer starts the content manager, that one's success
// starts the patches, and the last patch leads to OnAllPatchesComplete, which ends the task.
void PlayerContentStartupTask::Start() {
    Service::EventManager->SendEvent(EventId::InitialLoadStart);
    auto* request = New<GetContentRequest>();
    request->PlayerId = Service::CurrentPlayer->PlayerId;
    auto* command = New<GetContentCommand>(request);
    command->AddSuccessCallback(Bind(this, &PlayerContentStartupTask::OnCommandComplete));
    Service::ServerAPI->Async(command);
}

void PlayerContentStartupTask::OnCommandComplete(GetContentResponse* response, const Cookie&) {
    const std::optional<int32_t> manifestVersion = ParseInt(response->ManifestVersion);
    const bool hasRoot = !response->CdnRoots.empty() && !response->CdnRoots[0].empty();
    // The content manager needs a root, a manifest path and a numeric version, and the catalog
    // needs patches. A version such as "abc" gives no number and ends here. The task then shows
    // the alert and returns without Complete.
    if (!hasRoot || !manifestVersion || response->ManifestPath.empty() || response->Patches.empty()) {
        Service::Logger->Error("Content is not initialized");
        AlertScreen::ShowModalWithBI(true, std::nullopt, SERVER_FAILED_MESSAGE, "Connection error!");
        return;
    }

    // The strings are the language task's.
    std::ranges::copy_if(response->Patches, std::back_inserter(patchesToLoad),
                         [](const std::string& path) { return !path.starts_with("strings/"); });
    Service::CurrentPlayer->Patches = response->Patches;

    auto* content = New<ContentManager>(ContentManagerOptions{.Mode = ContentManagerMode::Remote,
                                                              .ManifestVersion = *manifestVersion,
                                                              .ManifestPath = response->ManifestPath,
                                                              .ContentBaseUrl = response->CdnRoots[0],
                                                              .Env = response->Environment});
    content->Load(Bind(this, &PlayerContentStartupTask::OnContentManagerLoadSuccess),
                  Bind(this, &PlayerContentStartupTask::OnContentManagerLoadFailure), Service::Engine->WebManager);
}

// As with a bad answer from the server, the alert is shown and Complete is not called.
void PlayerContentStartupTask::OnContentManagerLoadFailure() {
    Service::Logger->Error("Content manager failed to initialize.");
    AlertScreen::ShowModalWithBI(true, std::nullopt, CONTENT_FAILED_MESSAGE, "CONTENT ERROR");
}

void PlayerContentStartupTask::OnContentManagerLoadSuccess() {
    Service::EventManager->SendEvent(EventId::MetaDataLoadStart);
    // Made before the first patch is requested, since ProcessNextPatch takes a null catalog to
    // mean that the work is not under way.
    catalog = New<Catalog>();
    ProcessNextPatch();
}

// Fills the free slots, and finishes once nothing is queued or loading. With a limit of 2 and
// three patches, two start, the third follows when one of them ends, and the last to end finds the
// count at 0. If only string patches were listed, the queue is empty and the work finishes at
// once.
void PlayerContentStartupTask::ProcessNextPatch() {
    while (!patchesToLoad.empty() && numPatchesLoading < NUM_CONCURRENT_PATCHES) {
        const std::string patch = std::move(patchesToLoad.front());
        patchesToLoad.pop_front();
        ++numPatchesLoading;
        catalog->PatchData(patch, Bind(this, &PlayerContentStartupTask::OnPatchComplete));
    }
    // OnAllPatchesComplete empties the catalog. If a patch calls back at once, from within the
    // loop above, the outer call finds it null here and does not finish a second time.
    if (catalog && numPatchesLoading == 0) {
        OnAllPatchesComplete();
    }
}

void PlayerContentStartupTask::OnPatchComplete() {
    // The slot is freed first; otherwise the next patch could not take it and the count would not
    // get back to 0.
    --numPatchesLoading;
    ProcessNextPatch();
}

void PlayerContentStartupTask::OnAllPatchesComplete() {
    New<ValueObjectController>();
    // The exchange gives the catalog away and leaves the field null, which marks the patches as
    // done.
    New<StaticDataController>()->LoadAll(std::exchange(catalog, nullptr));
    New<AchievementController>();
    // The constants are initialized after the static data is loaded and before the keep-alive
    // interval is read from them just below.
    GameConstants::Initialize();
    Service::ServerAPI->SetKeepAlive(New<KeepAliveCommand>(New<KeepAliveRequest>()),
                                     GameConstants::KEEP_ALIVE_DISPATCH_WAIT_TIME);
    Service::EventManager->SendEvent(EventId::MetaDataLoadEnd);
    Service::LeaderboardController->InitLeaderBoardListForPlanet();
    Service::CurrentPlayer->DoPostContentInitialization();
    Complete();
}

void AssetStartupTask::Start() {
    Service::EventManager->SendEvent(EventId::AssetLoadStart);
    // The cache is cleared before the manifest is set up and the shaders are loaded, so that this
    // start already loads without the old bundles.
    CleanBundleCacheIfAsked();
    New<ProjectorManager>();
    Service::AssetManager->SetupManifest(Service::CurrentPlayer->CampaignProgress->FueInProgress);
    Service::AssetManager->LoadGameShaders(Bind(this, [this] {
        Service::EventManager->SendEvent(EventId::AssetLoadEnd);
        Complete();
    }));
}

void AssetStartupTask::CleanBundleCacheIfAsked() {
    constexpr const char* CLEAN_VERSION_KEY = "cacheCleanVersion";
    const int32_t version = GameConstants::ASSET_BUNDLE_CACHE_CLEAN_VERSION;
    // Clears once per version. With 3 stored and a constant of 4, the cache is cleared and 4 is
    // stored; the next start finds 4 >= 4 and returns. The disabling constant wins over the
    // version.
    if (GameConstants::ASSET_BUNDLE_CACHE_CLEAN_DISABLED ||
        engine::Preferences().GetInt(CLEAN_VERSION_KEY) >= version) {
        return;
    }
    engine::WebRequest::ClearCache();
    Service::BILoggingController->TrackAssetBundleCacheClean(version, true);
    // Stored after the clearing, so a start that is cut short before this line clears again next
    // time.
    engine::Preferences().SetInt(CLEAN_VERSION_KEY, version);
}

void PreloadStartupTask::Start() {
    Service::EventManager->SendEvent(EventId::PreloadAssetsStart);
    Service::AssetManager->PreloadAssets(Bind(this, [this] {
        // Complete runs before the end event is sent, so what it sets off directly comes ahead of
        // PreloadAssetsEnd. AssetStartupTask does it the other way round.
        Complete();
        Service::EventManager->SendEvent(EventId::PreloadAssetsEnd);
    }));
}

// Nothing here waits for a load, so the task is complete before Start returns. It keeps no pointer
// to the objects it makes.
void GameDataStartupTask::Start() {
    Service::EventManager->SendEvent(EventId::InitializeGameDataStart);
    New<TroopUpgradeCatalog>();
    New<StarshipUpgradeCatalog>();
    New<BuildingUpgradeCatalog>();
    New<EquipmentUpgradeCatalog>();
    New<CombatEncounterController>();
    New<HoloController>();
    New<EpisodeController>();
    New<EpisodeTaskManager>();
    Complete();
    Service::EventManager->SendEvent(EventId::InitializeGameDataEnd);
}

void AudioStartupTask::Start() {
    Service::EventManager->SendEvent(EventId::InitializeAudioStart);
    New<AudioManager>(Bind(this, [this] {
        // The AssetTypeVO records are unloaded once the audio manager reports back, so code that
        // looks them up in the static data has to run before this.
        Service::StaticDataController->Unload<AssetTypeVO>();
        Complete();
        Service::EventManager->SendEvent(EventId::InitializeAudioEnd);
    }));
}

// Sends no events and waits for nothing; the task ends within Start.
void DamageStartupTask::Start() {
    New<DerivedTransformationManager>();
    New<ProjectileController>();
    New<ProjectileViewManager>();
    New<HealthController>();
    Complete();
}

void LangStartupTask::Start() {
    const auto locale = Service::SharedPlayerPrefs->GetPref<std::string>("locale");
    // A locale the player chose earlier replaces the current one before the strings are requested,
    // so that the right language is loaded. With "de_DE" stored and "en_US" current the switch is
    // made; with no stored locale, or the same one, it is skipped.
    if (!locale.empty() && locale != Service::Lang->Locale()) {
        Service::Lang->SetLocale(locale);
        PlayerSettings::SetLocaleCopy(locale);
        LangUtils::AddLocalStringsData(locale);
    }
    LangUtils::LoadStringData(Bind(this, &LangStartupTask::OnComplete));
    Service::EventManager->SendEvent(EventId::StringsLoadStart);
}

void LangStartupTask::OnComplete() {
    Lang* lang = Service::Lang;
    lang->UnloadAssets();
    // Needs the loaded strings, as the names of the languages come from one of them.
    lang->SetupAvailableLocales(GameConstants::ALL_LOCALES, lang->Get("ALL_LANGUAGES"));
    // Set before LanguageLoaded is sent, so that its observers find the language ready.
    lang->Initialized = true;
    Service::EventManager->SendEvent(EventId::LanguageLoaded);

    // A player without a name gets a localized placeholder, which is why this waits for the
    // strings. The flag tells the placeholder from a real name.
    if (Service::CurrentPlayer->PlayerName().empty()) {
        Service::CurrentPlayer->SetPlayerName(lang->Get("general_none"));
        Service::CurrentPlayer->PlayerNameInvalid = true;
    }
    New<ProfanityController>();
    Complete();
    Service::EventManager->SendEvent(EventId::StringsLoadEnd);
}

}  // namespace kelvos
