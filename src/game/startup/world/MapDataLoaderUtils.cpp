/*
 * Builds the list of assets to have ready before a battle, from live battle data, from a static
 * battle record or from the record of a replay. Each entry point fills one PreloadList with units,
 * looked up by uid in the static data and repeated by their count. Equipment decides the skins
 * and, for live battles, adds the units it can summon. FinishWithSharedEffects closes the list
 * with the effects common to all battles and moves it out, so it has to be the last call.
 */
#include "game/startup/world/MapDataLoaderUtils.h"

#include "game/battle/BattleDeploymentData.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/startup/world/OrEmpty.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/FXUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SkinTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/SummonRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/fx/effects/CurrencyEffects.h"
#include "game/views/fx/effects/ShieldEffects.h"
#include "game/views/world/SkinController.h"

namespace kelvos {
namespace {

// A preload list in the making.
class PreloadList {
public:
    using Uids = std::vector<std::string>;

    // T is TroopTypeVO or SpecialAttackTypeVO. The equipment chooses the skins.
    template <class T>
    void AddDeployable(const std::string& uid, int32_t amount, const Uids& equipment) {
        // A uid that the static data does not know adds nothing. The check on the amount also
        // matters for the insert below, where a negative count would turn into a huge unsigned
        // one.
        T* unit = Service::StaticDataController->GetOptional<T>(uid);
        if (!unit || amount < 1) {
            return;
        }
        IAssetVO* model = unit;
        // The spawn effect and the planet attachments are added once per call, not once per copy,
        // and a skin takes the place of the unit's own model. Three troops with a spawn effect, a
        // skin and no attachments give four entries: one effect and three times the skin.
        if constexpr (std::is_same_v<T, TroopTypeVO>) {
            AddSpawnEffect(*unit);
            AddPlanetAttachments(*unit);
            if (SkinTypeVO* skin = Service::SkinController->GetApplicableSkin(unit, equipment)) {
                model = skin;
            }
        }
        // The limit holds for one call. An amount of 600 adds 500 entries, but the same unit
        // coming from both the inventory and a deployment can be listed more often than that.
        assets.insert(assets.end(), std::min(amount, MOST_COPIES), model);
    }

    template <class T>
    void AddDeployables(const OrderedMap<std::string, int32_t>& counts, const Uids& equipment) {
        for (const auto& [uid, amount] : counts) {
            AddDeployable<T>(uid, amount, equipment);
        }
    }

    template <class T>
    void AddDeployables(const InventoryStorage& storage, const Uids& equipment) {
        for (const auto& [uid, entry] : storage.GetInternalStorage()) {
            AddDeployable<T>(uid, entry->Amount, equipment);
        }
    }

    void AddDeployment(const BattleDeploymentData* deployment, const Uids& equipment) {
        // Null is allowed, so GetBattlePreloads can pass its BattleVO without a check.
        if (deployment) {
            AddDeployables<TroopTypeVO>(OrEmpty(deployment->TroopData), equipment);
            AddDeployables<SpecialAttackTypeVO>(OrEmpty(deployment->SpecialAttackData), equipment);
            // Heroes and champions are looked up as troops, so they too get spawn effects,
            // attachments and skins.
            AddDeployables<TroopTypeVO>(OrEmpty(deployment->HeroData), equipment);
            AddDeployables<TroopTypeVO>(OrEmpty(deployment->ChampionData), equipment);
        }
    }

    // One copy of each unit that the equipment can summon.
    void AddSummonableVisitors(const Uids& equipment) {
        // Kept apart because a uid does not tell which type of record it belongs to. Any visitor
        // type other than Troop is taken as a starship.
        Uids troops;
        Uids starships;
        for (const SummonDetailsVO* summon : SummonsOf(equipment)) {
            Uids& visitors = summon->VisitorType() == VisitorType::Troop ? troops : starships;
            // The check runs before each single copy, so repeats within one summon are dropped as
            // well as those between summons. Two troop summons with the visitors a, b and b, c
            // leave a, b, c.
            std::ranges::copy_if(summon->VisitorUids(), std::back_inserter(visitors),
                                 [&](const std::string& uid) { return !Contains(visitors, uid); });
        }
        for (const std::string& uid : troops) {
            AddDeployable<TroopTypeVO>(uid, 1, equipment);
        }
        for (const std::string& uid : starships) {
            AddDeployable<SpecialAttackTypeVO>(uid, 1, equipment);
        }
    }

    std::vector<IAssetVO*> FinishWithSharedEffects() {
        Append(assets, CurrencyEffects::GetEffectAssetTypes("setupTypeLooting"));
        Append(assets, ShieldEffects::GetEffectAssetTypes());
        Append(assets, FXUtils::GetEffectAssetTypes());
        // Not part of the list, but needed by the same battles: HomeMapDataLoader::GetPreloads
        // releases this pool on the way home, and this call makes sure that it is there again.
        Service::UXController->MiscElementsManager->EnsureHealthSliderPool();
        // The explicit move is needed because a member is not moved out on return by itself. The
        // list must not be used afterwards.
        return std::move(assets);
    }

private:
    // The counts of a replay come from another player. Units beyond this are loaded when they are deployed.
    static constexpr int32_t MOST_COPIES = 500;

    static std::vector<const SummonDetailsVO*> SummonsOf(const Uids& equipment) {
        StaticDataController* data = Service::StaticDataController;
        std::vector<const SummonDetailsVO*> summons;
        for (const std::string& equipmentUid : equipment) {
            for (const std::string& effectUid : data->Get<EquipmentVO>(equipmentUid)->EffectUids()) {
                for (const std::string& buffUid : data->Get<EquipmentEffectVO>(effectUid)->BuffUids()) {
                    // The details of a buff are read as the uid of a summon just for this kind of
                    // buff. The same summon can be found through several pieces of equipment;
                    // AddSummonableVisitors removes the repeats.
                    if (const auto* buff = data->Get<BuffTypeVO>(buffUid); buff->Modify() == BuffModify::Summon) {
                        summons.push_back(data->Get<SummonDetailsVO>(buff->Details()));
                    }
                }
            }
        }
        return summons;
    }

    void AddSpawnEffect(const TroopTypeVO& troop) {
        if (!troop.SpawnEffectUid().empty()) {
            assets.push_back(Service::StaticDataController->Get<EffectsTypeVO>(troop.SpawnEffectUid()));
        }
    }

    void AddPlanetAttachments(const TroopTypeVO& troop) {
        if (troop.PlanetAttachmentId().empty()) {
            return;
        }
        // The planet is that of the transitioner's current loader, so the loader must be set there
        // before a list is made. Without a planet no attachment is added.
        const PlanetVO* planet = Service::WorldTransitioner->GetMapDataLoader()->GetPlanetData();
        for (PlanetAttachmentVO* attachment : Service::StaticDataController->GetAll<PlanetAttachmentVO>()) {
            if (planet && attachment->AttachmentId() == troop.PlanetAttachmentId() &&
                Contains(attachment->Planets(), planet->Uid())) {
                assets.push_back(attachment);
            }
        }
    }

    std::vector<IAssetVO*> assets;
};

}  // namespace

std::vector<IAssetVO*> MapDataLoaderUtils::GetBattlePreloads(BattleInitializationData* battleData) {
    const PreloadList::Uids attackerEquipment = battleData->AttackerEquipment;
    const PreloadList::Uids defenderEquipment = battleData->DefenderEquipment;

    PreloadList list;
    // A battle that overrides the player's units leaves out the inventory and the guild troops of
    // both sides. Without a BattleVO the inventory is used.
    if (!battleData->BattleVO || !battleData->BattleVO->OverridePlayerUnits()) {
        const Inventory* inventory = Service::CurrentPlayer->Inventory;
        list.AddDeployables<TroopTypeVO>(*inventory->Troop, attackerEquipment);
        list.AddDeployables<SpecialAttackTypeVO>(*inventory->SpecialAttack, attackerEquipment);
        list.AddDeployables<TroopTypeVO>(*inventory->Hero, attackerEquipment);
        list.AddDeployables<TroopTypeVO>(*inventory->Champion, attackerEquipment);
        list.AddDeployables<TroopTypeVO>(OrEmpty(battleData->AttackerGuildTroopsAvailable), attackerEquipment);
        // Skins depend on the owner, so these troops go with the defender's equipment, unlike the
        // ones above.
        list.AddDeployables<TroopTypeVO>(OrEmpty(battleData->DefenderGuildTroopsAvailable), defenderEquipment);
    }
    // Units that the battle itself provides are added in both cases, on top of the inventory or
    // instead of it.
    list.AddDeployment(battleData->BattleVO, attackerEquipment);

    // Both sides go into one call, so that a unit which either side can summon is listed once and
    // not twice.
    PreloadList::Uids allEquipment = attackerEquipment;
    Append(allEquipment, defenderEquipment);
    list.AddSummonableVisitors(allEquipment);
    return list.FinishWithSharedEffects();
}

std::vector<IAssetVO*> MapDataLoaderUtils::GetBattleTypePreloads(BattleTypeVO* battle) {
    PreloadList list;
    list.AddDeployment(battle, {});
    return list.FinishWithSharedEffects();
}

std::vector<IAssetVO*> MapDataLoaderUtils::GetBattleRecordPreloads(BattleRecord* record) {
    // The empty list also lacks the shared effects, and the health slider pool is not ensured on
    // this path.
    if (!record) {
        Service::Logger->Error("Battle Record is null in MapDataLoaderUtils.GetBattleRecordPreloads.");
        return {};
    }
    PreloadList list;
    // The counts come from the record and not from the inventory of the player who watches. Each
    // side is listed with its own equipment, and summoned units are not added.
    list.AddDeployment(record->AttackerDeploymentData, OrEmpty(record->AttackerEquipment));
    list.AddDeployables<TroopTypeVO>(OrEmpty(record->AttackerGuildTroops), OrEmpty(record->AttackerEquipment));
    list.AddDeployment(record->DefenderDeploymentData, OrEmpty(record->DefenderEquipment));
    list.AddDeployables<TroopTypeVO>(OrEmpty(record->DefenderGuildTroops), OrEmpty(record->DefenderEquipment));
    return list.FinishWithSharedEffects();
}

}  // namespace kelvos
