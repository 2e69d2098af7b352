/*
 * Builds the manifest, the table from asset name to type and path that fetching works from.
 * SetupManifest first sorts the asset records into preloadables and lazyloadables, then has
 * ManifestBuilder walk the static data, record type by record type. Each name found goes to
 * AddToManifest, which also enters the bundle holding it and notes the name in bundleContents, so
 * that ExtractAsset can tell when a bundle is used up. The static data must be loaded beforehand,
 * and the current player too, whose faction picks the sticker textures. The remaining methods add
 * single files whose paths are worked out from their names.
 */
#include "game/startup/assets/AssetManager.h"

#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/startup/assets/AssetConstants.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/staticdata/records/missions/RaidRecords.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/CivilianRecords.h"
#include "game/staticdata/records/units/SkinTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"

namespace kelvos {
namespace {

template <class T>
const std::vector<T*>& AllRecords() {
    return Service::StaticDataController->GetAll<T>();
}

// An empty folder gives the bare file name, without a leading slash.
std::string PathInFolder(const std::string& folder, const std::string& file) {
    return folder.empty() ? file : folder + "/" + file;
}

// Registers the assets that the static data names. The order matters: the first registration of a name wins.
class ManifestBuilder {
public:
    explicit ManifestBuilder(AssetManager& assets) : assets(assets) {}

    void AddEverything() {
        AddAll<UITypeVO>(AssetType::UXObject);
        AddAll<CommonAssetVO>(CLONED);
        // The records are dropped once their names are in the manifest, so this has to stay behind
        // the line that reads them.
        Service::StaticDataController->Unload<CommonAssetVO>();
        for (const BattleTypeVO* battle : AllRecords<BattleTypeVO>()) {
            // The path ends in .json, so InBundle is false and the battle is fetched as a file of
            // its own.
            assets.AddToManifest(AssetType::Text, battle->AssetName(), "battles/" + battle->AssetName() + ".json");
        }
        AddPlanets();
        AddBuildings();
        AddEventArt();
        AddUnits();
        AddAll<AudioTypeVO>(AssetType::AudioClip);
        AddBuffs();
        AddAll<EffectsTypeVO>(SHARED);
        AddAll<ShaderTypeVO>(SHARED);
        AddAll<CharacterVO>(TEXTURE);
        AddAll<TextureVO>(TEXTURE);
        AddCampaigns();
        AddAllRemote<MobilizationHologramVO>(SHARED);
        AddRewards();
        AddAllRemote<PlanetAttachmentVO>(SHARED);
        AddStickers();
    }

private:
    static constexpr AssetType CLONED = AssetType::ClonedEngineObject;
    static constexpr AssetType SHARED = AssetType::EngineObject;
    static constexpr AssetType TEXTURE = AssetType::BundledTexture;
    static constexpr int32_t BUFF_ASSET_VARIANTS = 7;

    void Add(AssetType type, const std::string& name, const std::string& bundle) {
        assets.AddToManifest(type, name, AssetPaths::DeduceAssetPath(bundle));
    }
    void AddInOwnBundle(AssetType type, const std::string& name) { Add(type, name, name); }
    void AddIfBundled(AssetType type, const std::string& name, const std::string& bundle) {
        // Without this check an empty name would become the path
        // "assetbundles/android/.assetbundle", which is not empty itself, and AddToManifest would
        // take it.
        if (!bundle.empty()) {
            Add(type, name, bundle);
        }
    }

    template <class T>
    void AddAll(AssetType type) {
        for (const T* record : AllRecords<T>()) {
            Add(type, record->AssetName(), record->BundleName());
        }
    }

    // These are downloaded even if a shipped bundle has the same name.
    template <class T>
    void AddAllRemote(AssetType type) {
        for (const T* record : AllRecords<T>()) {
            // RemotePath skips the shipped lists that DeduceAssetPath looks in first.
            assets.AddToManifest(type, record->AssetName(), AssetPaths::RemotePath(record->BundleName()));
        }
    }

    template <class T>
    void AddModelAndIcon(const T* record) {
        Add(CLONED, record->AssetName(), record->BundleName());
        AddIfBundled(CLONED, record->IconAssetName(), record->IconBundleName());
    }

    void AddPlanets() {
        for (const PlanetVO* planet : AllRecords<PlanetVO>()) {
            Add(CLONED, planet->AssetName(), planet->BundleName());
            // The same ending goes on both names, so this model is looked for in a bundle apart
            // from the planet's main one.
            Add(CLONED, planet->AssetName() + AssetConstants::LOD1_EXTENSION,
                planet->BundleName() + AssetConstants::LOD1_EXTENSION);
            Add(AssetType::UXObject, planet->LoadingScreenAssetName(), planet->LoadingScreenBundleName());
            AddIfBundled(CLONED, planet->IconAssetName(), planet->IconBundleName());
            Add(CLONED, planet->GalaxyAssetName(), planet->GalaxyBundleName());
            // An abbreviation of "abc" gives "planet_loading_abc" for the asset and for its
            // bundle.
            AddInOwnBundle(CLONED, "planet_loading_" + planet->Abbreviation());
            AddInOwnBundle(CLONED, planet->TimeOfDayAsset());
            AddInOwnBundle(CLONED, planet->WarBoardLightingAsset());
            AddInOwnBundle(TEXTURE, planet->FooterTexture());
            AddInOwnBundle(TEXTURE, planet->FooterConflictTexture());
            // Both leaderboard textures come from one bundle, so both names must be extracted
            // before ExtractAsset lets it go.
            Add(TEXTURE, planet->LeaderboardButtonTexture(), planet->LeaderboardAssetBundle());
            Add(TEXTURE, planet->LeaderboardTileTexture(), planet->LeaderboardAssetBundle());
            AddIfBundled(CLONED, planet->WarBoardAssetName(), planet->WarBoardBundleName());
        }
    }

    void AddBuildings() {
        for (BuildingTypeVO* building : AllRecords<BuildingTypeVO>()) {
            AddModelAndIcon(building);
            AddIfBundled(CLONED, building->FillStateAssetName(), building->FillStateBundleName());
            // The variants below are for clearables that face the player; every other building is
            // done here.
            if (building->Type() != BuildingType::Clearable || !building->PlayerFacing()) {
                continue;
            }
            // Every other planet has its own look for the home planet's rocks and plants.
            for (PlanetVO* planet : AllRecords<PlanetVO>()) {
                if (planet->Uid() != Map::HOME_PLANET) {
                    // All of a planet's variants share one bundle: the abbreviation "abc" gives
                    // "models_abc".
                    Add(CLONED, GameUtils::GetClearableAssetName(building, planet), "models_" + planet->Abbreviation());
                }
            }
        }
    }

    void AddEventArt() {
        for (const ObjectiveSeriesVO* series : AllRecords<ObjectiveSeriesVO>()) {
            if (series->SpecialEvent()) {
                Add(TEXTURE, series->EventIcon(), series->BundleName());
                Add(TEXTURE, series->EventPlayArt(), series->BundleName());
                Add(TEXTURE, series->EventDetailsArt(), series->BundleName());
            }
        }
        for (const RaidVO* raid : AllRecords<RaidVO>()) {
            Add(SHARED, raid->BuildingHoloAssetName(), raid->BuildingHoloAssetBundle());
        }
    }

    void AddUnits() {
        for (const TroopTypeVO* troop : AllRecords<TroopTypeVO>()) {
            AddModelAndIcon(troop);
        }
        for (const SkinTypeVO* skin : AllRecords<SkinTypeVO>()) {
            AddModelAndIcon(skin);
        }
        AddAll<CivilianTypeVO>(CLONED);
        AddAll<TransportTypeVO>(CLONED);
        for (const SpecialAttackTypeVO* starship : AllRecords<SpecialAttackTypeVO>()) {
            AddModelAndIcon(starship);
            AddIfBundled(CLONED, starship->DropoffAttachedAssetName(), starship->DropoffAttachedBundleName());
        }
        for (const BuildingConnectorTypeVO* connector : AllRecords<BuildingConnectorTypeVO>()) {
            // A connector has three models, each with its own asset and bundle name.
            Add(CLONED, connector->AssetNameNE(), connector->BundleNameNE());
            Add(CLONED, connector->AssetNameNW(), connector->BundleNameNW());
            Add(CLONED, connector->AssetNameBoth(), connector->BundleNameBoth());
        }
    }

    void AddBuffs() {
        for (const BuffTypeVO* buff : AllRecords<BuffTypeVO>()) {
            // AssetName is a pattern here: "buff_{0}" gives "buff_1" to "buff_7". The bundle test
            // sits in the loop condition, so a buff without a bundle adds no variants but still
            // reaches the attachments below.
            for (int32_t variant = 1; variant <= BUFF_ASSET_VARIANTS && !buff->BundleName().empty(); ++variant) {
                assets.AddToManifest(SHARED, Format(buff->AssetName(), variant),
                                     AssetPaths::RemotePath(buff->BundleName()));
            }
            // The four names share one bundle. A name that is empty is skipped by AddToManifest,
            // so a buff need not have them all.
            for (const std::string& name : {buff->RovuzMuzzleAssetName(), buff->RovuzImpactAssetName(),
                                            buff->EmpireMuzzleAssetName(), buff->EmpireImpactAssetName()}) {
                AddIfBundled(SHARED, name, buff->ProjectileAttachmentBundle());
            }
        }
    }

    void AddCampaigns() {
        for (const CampaignVO* campaign : AllRecords<CampaignVO>()) {
            AddIfBundled(SHARED, campaign->AssetName(), campaign->BundleName());
        }
        for (const CampaignMissionVO* mission : AllRecords<CampaignMissionVO>()) {
            AddInOwnBundle(SHARED, mission->RaidBriefingBGTextureName());
        }
    }

    void AddRewards() {
        for (const CrateTierVO* tier : AllRecords<CrateTierVO>()) {
            AddInOwnBundle(CLONED, tier->AssetName());
        }
        for (const CrateVO* crate : AllRecords<CrateVO>()) {
            Add(CLONED, crate->AssetName(), crate->BundleName());
            // The animation is looked for in a bundle named after itself, not in the crate's.
            AddInOwnBundle(CLONED, crate->RewardAnimationAssetName());
        }
        for (const DataCardTierVO* tier : AllRecords<DataCardTierVO>()) {
            AddInOwnBundle(CLONED, tier->AssetName());
        }
        for (const CurrencyIconVO* icon : AllRecords<CurrencyIconVO>()) {
            AddInOwnBundle(CLONED, icon->AssetName());
        }
        AddAllRemote<ShardVO>(CLONED);
    }

    void AddStickers() {
        // The faction is read once, while the manifest is built. Any faction but Rovuz gets the
        // Empire textures.
        const bool isRovuz = Service::CurrentPlayer->Faction() == FactionType::Rovuz;
        for (const StickerVO* sticker : AllRecords<StickerVO>()) {
            if (isRovuz) {
                Add(TEXTURE, sticker->TextureOverrideAssetNameRovuz(), sticker->TextureOverrideAssetBundleRovuz());
            } else {
                Add(TEXTURE, sticker->TextureOverrideAssetNameEmpire(), sticker->TextureOverrideAssetBundleEmpire());
            }
        }
    }

    // Must outlive the builder; SetupManifest passes itself and drops the builder at once.
    AssetManager& assets;
};

}  // namespace

// Does nothing for an empty name or path or a name already known, which is how the first
// registration wins. For asset "x" in "assetbundles/android/y.assetbundle" it adds two entries,
// "x" and the bundle under its own path, and puts "x" in bundleContents for that path.
void AssetManager::AddToManifest(AssetType type, const std::string& assetName, const std::string& assetPath) {
    if (assetName.empty() || assetPath.empty() || IsInManifest(assetName)) {
        return;
    }
    if (AssetPaths::IsShipped(assetPath)) {
        customPreloadables.insert(assetName);
    }
    const ManifestEntry& entry = manifest[assetName] = {type, assetPath};
    if (entry.InBundle()) {
        // The bundle is an asset too, found by its path, so that it can be fetched and tracked
        // like the others. Further assets in the same bundle leave its entry as it is.
        manifest.try_emplace(assetPath, ManifestEntry{AssetType::Bundle, assetPath});
        bundleContents[assetPath].insert(assetName);
    }
}

void AssetManager::AddJsonFileToManifest(const std::string& assetName, const std::string& folder) {
    // A name that has the ending keeps it: "a" and "a.json" both lead to "a.json", yet stay two
    // names in the manifest.
    AddToManifest(AssetType::Text, assetName,
                  PathInFolder(folder, assetName + (assetName.ends_with(".json") ? "" : ".json")));
}

void AssetManager::AddRuzFileToManifest(const std::string& assetName, const std::string& folder) {
    // "Foo.json.ruz" in folder "data" gives "data/foo.json.android.assetbundle"; the folder and
    // the manifest name keep their case. The ending makes InBundle true, so the bytes are
    // extracted from a bundle.
    const std::string file = Text::ToLower(Text::Replace(assetName, ".json.ruz", AssetPaths::RUZ_ASSETBUNDLE_EXT));
    AddToManifest(AssetType::Bytes, assetName, PathInFolder(folder, file));
}

// One name serves to find both the asset and its bundle.
void AssetManager::Add3DModelToManifest(const std::string& assetName) {
    AddToManifest(AssetType::ClonedEngineObject, assetName, DeduceAssetPath(assetName));
}

void AssetManager::SetupManifest(bool fueInProgress) {
    for (const AssetTypeVO* asset : AllRecords<AssetTypeVO>()) {
        const AssetCategory category = asset->Category();
        // The Fue categories count only while fueInProgress is true; otherwise their assets join
        // neither list. The handles start as Invalid, and a repeated name keeps the entry it has.
        if (category == AssetCategory::PreloadStandard || (category == AssetCategory::PreloadFue && fueInProgress)) {
            preloadables.try_emplace(asset->AssetName(), AssetHandle::Invalid);
        } else if (category == AssetCategory::LazyloadStandard ||
                   (category == AssetCategory::LazyloadFue && fueInProgress)) {
            lazyloadables.try_emplace(asset->AssetName(), AssetHandle::Invalid);
        }
    }
    ManifestBuilder(*this).AddEverything();
}

}  // namespace kelvos
