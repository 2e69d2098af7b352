/*
 * Checks the sample game's static data through the services of a started game: display texts,
 * refusal messages, boarding cards, perk effects and loadable assets. The tests collect the names
 * of what fails in a set and compare it with an empty one, so a single run lists the failures
 * together instead of stopping at the first. The text tests and the asset test share the set
 * missing, which is compared after the test body; the card and perk tests keep a local set and
 * compare it themselves. The asset test works the other way round: it starts with all names
 * missing and strikes off those that load.
 */
#include "game/board/BuildingLookupController.h"
#include "game/core/Service.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/perks/PerkUtils.h"
#include "game/squads/records/SquadMsg.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/units/CivilianRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SkinTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/views/world/life/TransportTroopEffect.h"
#include "support/GameHarness.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// The sample game as the running client sees it: what its rows name must be there.
class SampleGame : public HomeBase {
protected:
    // An empty list fails here, because a loop over no records would otherwise pass without having
    // checked anything. The expectation does not end the test, so the remaining record types are
    // still looked at.
    template <class T>
    static const std::vector<T*>& All() {
        EXPECT_FALSE(Service::StaticDataController->GetAll<T>().empty()) << TypeId::Of<T>().Name();
        return Service::StaticDataController->GetAll<T>();
    }

    // A text that still starts like a string id counts as not found: "s_SKIP" is noted, "Skip" is
    // not. Nothing fails at this point; the text only goes into the set that TearDown compares. An
    // empty text passes, since only the start is looked at.
    void Shows(const std::string& text) {
        if (text.starts_with("LANG:") || text.starts_with("s_")) {
            missing.insert(text);
        }
    }

    // The fold over the comma calls add once for each record type in the list, in order. A type
    // can be listed only if its records have AssetName(). Names go into a set, so an asset shared
    // by several records is loaded once.
    template <class... Records>
    void NeedsAssetsOf() {
        const auto add = [this](const auto& records) {
            for (const auto* record : records) {
                assets.insert(record->AssetName());
            }
        };
        (add(All<Records>()), ...);
    }

    // Runs after the body of each test, which is why the text tests and the asset test have no
    // closing expectation of their own.
    void TearDown() override { EXPECT_EQ(missing, std::set<std::string>()); }

    // Asset names to load, without duplicates.
    std::set<std::string> assets;
    // Texts that were still ids, or assets whose load has not called back. Whatever is left here
    // at the end fails the test.
    std::set<std::string> missing;
};

TEST_F(SampleGame, EveryRecordHasItsTexts) {
    const Lang* lang = Service::Lang;
    for (const BuildingTypeVO* building : All<BuildingTypeVO>()) {
        // This branch comes first, so clearables are checked whether or not they are player
        // facing, and for a name only.
        if (building->Type() == BuildingType::Clearable) {
            Shows(LangUtils::GetClearableDisplayName(building));
        } else if (building->PlayerFacing()) {
            Shows(LangUtils::GetBuildingDisplayName(building));
            Shows(LangUtils::GetBuildingDescription(building));
        }
    }
    for (const TroopTypeVO* troop : All<TroopTypeVO>()) {
        if (troop->PlayerFacing()) {
            Shows(LangUtils::GetTroopDisplayName(troop));
            Shows(LangUtils::GetTroopDescription(troop));
            // The key is put together from the record's own value, so a new favourite target in
            // the data needs a matching "target_pref_" text.
            Shows(lang->Get("target_pref_" + troop->FavoriteTargetType()));
        }
    }
    for (const SpecialAttackTypeVO* starship : All<SpecialAttackTypeVO>()) {
        if (starship->PlayerFacing()) {
            Shows(LangUtils::GetStarshipDisplayName(starship));
            Shows(LangUtils::GetStarshipDescription(starship));
            Shows(lang->Get("target_pref_" + starship->FavoriteTargetType()));
        }
    }
    // No filter by PlayerFacing here: the target text is required of all turret records.
    for (const TurretTypeVO* turret : All<TurretTypeVO>()) {
        Shows(lang->Get("target_pref_" + turret->FavoriteTargetType()));
    }
    for (const TroopAbilityVO* ability : All<TroopAbilityVO>()) {
        Shows(LangUtils::GetHeroAbilityDisplayName(ability));
        Shows(LangUtils::GetHeroAbilityDescription(ability));
    }
    for (const EquipmentVO* equipment : All<EquipmentVO>()) {
        Shows(LangUtils::GetEquipmentDisplayName(equipment));
        Shows(LangUtils::GetEquipmentDescription(equipment));
    }
    for (const PlanetVO* planet : All<PlanetVO>()) {
        Shows(LangUtils::GetPlanetDisplayName(planet));
        Shows(LangUtils::GetPlanetDescription(planet));
        // A second description key, made from the uid: a planet with the uid "p1" needs "p1_desc"
        // as well.
        Shows(lang->Get(planet->Uid() + "_desc"));
    }
    for (const CampaignMissionVO* mission : All<CampaignMissionVO>()) {
        Shows(LangUtils::GetMissionTitle(mission));
        Shows(LangUtils::GetMissionDescription(mission));
    }
}

// Whatever the server refuses of a squad or a war, the player reads why in words, not a string id.
TEST_F(SampleGame, EveryRefusalOfASquadOrWarActionHasItsText) {
    // Three single statuses and two ranges of 23, both ends included, make 49 to try against each
    // action.
    std::vector<uint32_t> statuses = {0, 14, 701};
    for (uint32_t status = 2300; status <= 2322; ++status) {
        statuses.push_back(status);
    }
    for (uint32_t status = 2400; status <= 2422; ++status) {
        statuses.push_back(status);
    }
    for (const SquadAction action : EnumValues<SquadAction>()) {
        for (const uint32_t status : statuses) {
            Shows(Service::Lang->Get(SquadUtils::GetMessageForServerActionFailure(action, status)));
        }
    }
    for (const uint32_t status : statuses) {
        for (const bool pvp : {true, false}) {
            // An empty id is passed over and not looked up. Both values of pvp are tried because
            // the id may depend on it.
            if (const std::string id = SquadUtils::GetFailureStringIdByStatus(status, pvp); !id.empty()) {
                Shows(Service::Lang->Get(id));
            }
        }
    }
}

// Trained infantry walks to a starport and boards its shuttle under a card of its own.
TEST_F(SampleGame, EveryInfantryUnitHasItsBoardingCard) {
    std::set<std::string> without;
    for (const TroopTypeVO* troop : All<TroopTypeVO>()) {
        // The card's uid is the fixed prefix followed by the troop id, so a new infantry troop
        // needs a texture record of exactly that name.
        const std::string card = TransportTroopEffect::TROOP_ASSET + troop->TroopID();
        if (troop->Type() == TroopType::Infantry && !Service::StaticDataController->GetOptional<TextureVO>(card)) {
            without.insert(troop->TroopID());
        }
    }
    EXPECT_EQ(without, std::set<std::string>());
}

// A perk does what its card says: each effect reaches the kind of building that it is for, and a time perk the
// troops that such a building trains.
TEST_F(SampleGame, EveryPerkEffectReachesTheBuildingsItIsFor) {
    // Each effect is tried alone, in a list holding just its own uid, so that a working effect
    // cannot hide one that does nothing.
    const auto reaches = [](const PerkEffectVO* effect) {
        const std::vector<std::string> ids = {effect->Uid()};
        if (effect->Type() == "relocation") {
            return RelocationCostPerkUtils::GetRelocationCostDiscount(ids) > 0;
        }
        if (effect->Type() == "troopRequestTime") {
            return TroopRequestPerkUtils::GetTroopRequestPerkTimeReduction(ids) > 0;
        }
        if (effect->Type() == "contractTime") {
            // One troop whose training building gets faster is enough. A multiplier of 0.9 passes,
            // while 1 would leave the time as it was.
            return std::ranges::any_of(All<TroopTypeVO>(), [&ids](TroopTypeVO* troop) {
                BuildingTypeVO* trainer = Service::BuildingLookupController->GetMinBuildingRequirement(troop);
                return ContractTimePerkUtils::GetTimeReductionMultiplier(trainer, ids) < 1;
            });
        }
        // The other types must at least name a building type that has a record. For contractCost
        // the first building of that type must also get cheaper. The test against end() comes
        // first, so the iterator is not dereferenced when nothing was found.
        const auto& buildings = All<BuildingTypeVO>();
        const auto named = std::ranges::find(buildings, effect->PerkBuilding(), &BuildingTypeVO::Type);
        return named != buildings.end() && (effect->Type() != "contractCost" ||
                                            ContractCostPerkUtils::GetDiscountedCostMultiplier(*named, ids) < 1);
    };
    std::set<std::string> reachNothing;
    for (const PerkEffectVO* effect : All<PerkEffectVO>()) {
        if (!reaches(effect)) {
            reachNothing.insert(effect->Uid());
        }
    }
    EXPECT_EQ(reachNothing, std::set<std::string>());
}

TEST_F(SampleGame, EveryAssetThatARecordNamesLoads) {
    NeedsAssetsOf<AudioTypeVO, BuildingTypeVO, CivilianTypeVO, CurrencyIconVO, EffectsTypeVO, MobilizationHologramVO,
                  PlanetVO, SkinTypeVO, SpecialAttackTypeVO, TextureVO, TransportTypeVO, TroopTypeVO, UITypeVO>();
    for (const PlanetVO* planet : All<PlanetVO>()) {
        // Planets name further assets besides AssetName(), and one name is built from the
        // abbreviation.
        assets.insert({planet->GalaxyAssetName(), planet->LoadingScreenAssetName(), planet->TimeOfDayAsset(),
                       planet->FooterTexture(), "planet_loading_" + planet->Abbreviation()});
    }
    // A record without an asset adds an empty name, which is nothing to load.
    assets.erase("");

    // Filled before the first Load, so that a callback finds its name whenever it comes. The loop
    // below runs over assets, not missing, as the callbacks erase from missing.
    missing = assets;
    std::vector<AssetHandle> handles;
    for (const std::string& name : assets) {
        Service::AssetManager->Load(handles.emplace_back(AssetHandle::Invalid), name,
                                    Callback([this, name] { missing.erase(name); }));
    }
    // Loads get ten seconds of game time to call back; a name still in missing after that is
    // reported by TearDown.
    game.Advance(10s);
    for (const AssetHandle handle : handles) {
        Service::AssetManager->Unload(handle);
    }
}

}  // namespace
}  // namespace kelvos
