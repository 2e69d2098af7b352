/*
 * Answers whether a building, troop, starship or piece of equipment is available, and records the
 * unlocks that rewards grant. Buildings are judged by the shared rules over a player's holdings;
 * other records are judged either by the reward levels in the player's LevelMap or by a required
 * building on the board, depending on whether events unlock them. The grants write the same level
 * maps that the reward checks read. CanDeployableBeUpgraded puts both kinds of check together and
 * words the reason for a refusal.
 */
#include "game/economy/UnlockController.h"

#include "game/economy/GameRules.h"
#include "game/economy/shared/BuildingRules.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GamePlayer.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"

namespace kelvos {
namespace {

// Equipment is unlocked by shards, never by a reward, and has no map here.
LevelMap* RewardLevelsOf(const GamePlayer* player, IUpgradeableVO* vo) {
    // The kind of record decides the map. Callers have to expect null, which is what a record of
    // any other kind gets.
    if (Cast<BuildingTypeVO>(vo)) {
        return player->UnlockedLevels->Buildings;
    }
    if (Cast<TroopTypeVO>(vo)) {
        return player->UnlockedLevels->Troops;
    }
    return Cast<SpecialAttackTypeVO>(vo) ? player->UnlockedLevels->Starships.Get() : nullptr;
}

bool IsRequiredBuildingThere(BuildingTypeVO* requirement, BuildingTypeVO*& requiredBuilding) {
    // Set before the lookup, so that the caller learns the requirement whether or not it is met. A
    // non-null requiredBuilding is therefore no sign of a refusal; the returned bool is.
    requiredBuilding = requirement;
    return Service::BuildingLookupController->HasConstructedBuilding(requirement);
}

// The level that a building's requirements are read from: its lowest when one is placed, the one reached otherwise.
const BuildingTypeVO* JudgedLevel(BuildingTypeVO* vo, int32_t buildOrUpgrade) {
    // Asked about placing with a level 5 record, this hands back the group's lowest level, since a
    // new building starts there and must not be held to the demands of level 5.
    return buildOrUpgrade == UnlockController::BUILDING ? Service::BuildingUpgradeCatalog->GetMinLevel(vo) : vo;
}

// The building that a verdict names as missing, or else the last requirement that was looked at.
BuildingTypeVO* RequirementNamed(const Rules::Verdict& verdict, const BuildingTypeVO* judged) {
    std::string uid = verdict.uid;
    if (verdict.Ok()) {
        // When the verdict is good nothing is missing, so the judged level's own requirement is
        // named, the second one if it has one and the first otherwise.
        uid = !judged->BuildingRequirement2().empty() ? judged->BuildingRequirement2() : judged->BuildingRequirement();
    }
    // A missing reward is not a building that the player could put up, so NotUnlocked names none.
    // The empty uid is caught here too, before it reaches the record lookup.
    return verdict.why == Rules::Why::NotUnlocked || uid.empty()
               ? nullptr
               : Service::StaticDataController->Get<BuildingTypeVO>(uid);
}

bool NeedsNoBuilding(const IUpgradeableVO* vo) {
    // A null record counts as needing nothing, so the unit checks below answer true for it.
    return !vo || vo->BuildingRequirement().empty();
}

// An empty cell reads as an empty list: there is nothing to tell then.
template <class Record>
void GrantUnlockRewards(const std::vector<std::string>& uids) {
    if (uids.empty()) {
        return;
    }
    // The event follows the whole list: three uids mean three levels set and one
    // InventoryUnlockUpdated, by which time all three can be read.
    for (const std::string& uid : uids) {
        Service::UnlockController->GrantUnlockByReward(Service::StaticDataController->Get<Record>(uid));
    }
    Service::EventManager->SendEvent(EventId::InventoryUnlockUpdated);
}

std::string UnitClassName(const IDeployableVO* unit) {
    // Takes null, so that the error messages of VerifyUpgradeData can name a missing side.
    return unit ? TypeId::Of(unit).Name() : "null";
}

}  // namespace

UnlockController::UnlockController() {
    Service::UnlockController = this;
}

// Buildings leave through the shared rules, which weigh rewards and requirements in one verdict.
// For other records the path splits: one that events unlock is judged by the given player's
// rewards and leaves requiredBuilding null, while the rest are judged by the buildings on the
// board, where the player argument plays no part.
bool UnlockController::IsUnlocked(GamePlayer* player, IUpgradeableVO* vo, int32_t buildOrUpgrade,
                                  BuildingTypeVO*& requiredBuilding) const {
    requiredBuilding = nullptr;
    if (auto* building = Cast<BuildingTypeVO>(vo)) {
        // A group that events unlock is judged at the level asked for, any other by the level that is built or reached.
        const BuildingTypeVO* judged =
            RequiresUnlockByEventReward(vo) ? building : JudgedLevel(building, buildOrUpgrade);
        const Rules::Content& content = GameRules::Content();
        // The record is looked up again by uid because the rules work on their own form of the
        // content. The result is dereferenced at once, so the judged level has to be in that
        // content.
        const Rules::Verdict verdict =
            Rules::IsUnlocked(content, GameRules::HoldingsOf(player), *content.Building(judged->Uid()));
        requiredBuilding = RequirementNamed(verdict, judged);
        return verdict.Ok();
    }
    return RequiresUnlockByEventReward(vo) ? HasUnlockedByReward(player, vo)
                                           : IsUnlockedByRequirement(vo, buildOrUpgrade, requiredBuilding);
}

bool UnlockController::IsUnlocked(IUpgradeableVO* vo, int32_t buildOrUpgrade, BuildingTypeVO*& requiredBuilding) const {
    return IsUnlocked(Service::CurrentPlayer, vo, buildOrUpgrade, requiredBuilding);
}

bool UnlockController::IsTroopUnlocked(GamePlayer* player, TroopTypeVO* vo) const {
    BuildingTypeVO* requiredBuilding = nullptr;
    return IsUnlocked(player, vo, UPGRADING, requiredBuilding);
}

bool UnlockController::IsSpecialAttackUnlocked(GamePlayer* player, SpecialAttackTypeVO* vo) const {
    BuildingTypeVO* requiredBuilding = nullptr;
    return IsUnlocked(player, vo, UPGRADING, requiredBuilding);
}

bool UnlockController::IsUpgradeableUnlocked(IUpgradeableVO* vo) const {
    BuildingTypeVO* requiredBuilding = nullptr;
    return IsUnlocked(vo, UPGRADING, requiredBuilding);
}

// Tells whether the unit is available at all, whichever of its levels is passed in: a level 4
// troop is answered for by the lowest record of its group. Buildings and equipment get false, as
// neither cast fits them.
bool UnlockController::IsMinLevelUnlocked(IUpgradeableVO* vo) const {
    if (Cast<TroopTypeVO>(vo)) {
        return IsUpgradeableUnlocked(Service::TroopUpgradeCatalog->GetMinLevel(vo));
    }
    return Cast<SpecialAttackTypeVO>(vo) && IsUpgradeableUnlocked(Service::StarshipUpgradeCatalog->GetMinLevel(vo));
}

// Looks at required buildings alone and leaves event rewards out, so a true here is not yet an
// unlock for a record that events unlock. The choice between building and upgrading reaches the
// building check and makes no difference to units or equipment.
bool UnlockController::IsUnlockedByRequirement(IUpgradeableVO* vo, int32_t buildOrUpgrade,
                                               BuildingTypeVO*& requiredBuilding) const {
    requiredBuilding = nullptr;
    if (auto* building = Cast<BuildingTypeVO>(vo)) {
        return IsBuildingUnlockedByRequirement(building, buildOrUpgrade, requiredBuilding);
    }
    if (auto* troop = Cast<TroopTypeVO>(vo)) {
        return IsTroopUnlockedByRequirement(troop, requiredBuilding);
    }
    if (auto* starship = Cast<SpecialAttackTypeVO>(vo)) {
        return IsSpecialAttackUnlockedByRequirement(starship, requiredBuilding);
    }
    auto* equipment = Cast<EquipmentVO>(vo);
    return equipment && IsEquipmentUnlockedByRequirement(equipment, requiredBuilding);
}

bool UnlockController::IsUnlockedByRequirement(IUpgradeableVO* vo, int32_t buildOrUpgrade) const {
    BuildingTypeVO* requiredBuilding = nullptr;
    return IsUnlockedByRequirement(vo, buildOrUpgrade, requiredBuilding);
}

// Unlike IsUnlocked, this uses the current player's holdings and asks for MeetsRequirements, which
// is the question without the reward.
bool UnlockController::IsBuildingUnlockedByRequirement(BuildingTypeVO* vo, int32_t buildOrUpgrade,
                                                       BuildingTypeVO*& requiredBuilding) const {
    const BuildingTypeVO* judged = JudgedLevel(vo, buildOrUpgrade);
    const Rules::Content& content = GameRules::Content();
    const Rules::Verdict verdict =
        Rules::MeetsRequirements(content, GameRules::Holdings(), *content.Building(judged->Uid()));
    requiredBuilding = RequirementNamed(verdict, judged);
    return verdict.Ok();
}

// When no building is needed the lookup is skipped and requiredBuilding keeps what the caller put
// in it. Set it to null before calling this directly, as IsUnlockedByRequirement does; the
// starship and equipment checks below work alike.
bool UnlockController::IsTroopUnlockedByRequirement(TroopTypeVO* vo, BuildingTypeVO*& requiredBuilding) const {
    return NeedsNoBuilding(vo) ||
           IsRequiredBuildingThere(Service::BuildingLookupController->GetTroopUnlockRequirement(vo), requiredBuilding);
}

bool UnlockController::IsSpecialAttackUnlockedByRequirement(SpecialAttackTypeVO* vo,
                                                            BuildingTypeVO*& requiredBuilding) const {
    return NeedsNoBuilding(vo) ||
           IsRequiredBuildingThere(Service::BuildingLookupController->GetStarshipUnlockRequirement(vo),
                                   requiredBuilding);
}

bool UnlockController::IsEquipmentUnlockedByRequirement(EquipmentVO* vo, BuildingTypeVO*& requiredBuilding) const {
    return NeedsNoBuilding(vo) ||
           IsRequiredBuildingThere(Service::BuildingLookupController->GetEquipmentUnlockRequirement(vo),
                                   requiredBuilding);
}

bool UnlockController::RequiresUnlockByEventReward(IUpgradeableVO* vo) const {
    return vo && vo->UnlockedByEvent();
}

bool UnlockController::HasUnlockedByReward(GamePlayer* player, IUpgradeableVO* vo) const {
    return HasUnlockedByReward(vo, RewardLevelsOf(player, vo));
}

// The reward must reach the record's level: with the group at level 3 in the map, the level 3
// record passes and the level 4 record does not. A record that events do not unlock gets false
// even if the map holds its group, and so does one without a map.
bool UnlockController::HasUnlockedByReward(IUpgradeableVO* vo, LevelMap* levels) const {
    return RequiresUnlockByEventReward(vo) && levels && levels->Has(vo) &&
           levels->GetLevel(vo->UpgradeGroup()) >= vo->Lvl();
}

bool UnlockController::HasUnlockedBuildingByReward(BuildingTypeVO* vo) const {
    return HasUnlockedByReward(Service::CurrentPlayer, vo);
}

bool UnlockController::HasUnlockedTroopByReward(TroopTypeVO* vo) const {
    return HasUnlockedByReward(Service::CurrentPlayer, vo);
}

bool UnlockController::HasUnlockedSpecialAttackByReward(SpecialAttackTypeVO* vo) const {
    return HasUnlockedByReward(Service::CurrentPlayer, vo);
}

// Gives 0 both for a record that events do not unlock and for one whose kind has no reward map.
int32_t UnlockController::GetCurrentLevelUnlockedByReward(IUpgradeableVO* vo) const {
    const LevelMap* levels = RewardLevelsOf(Service::CurrentPlayer, vo);
    return RequiresUnlockByEventReward(vo) && levels ? GetOr(levels->Levels(), vo->UpgradeGroup()) : 0;
}

// Writes the level for the current player and sends no event. The list versions below send one
// when they are done, so a caller that grants a single unlock has to announce it itself.
void UnlockController::GrantUnlockByReward(IUpgradeableVO* vo) {
    if (LevelMap* levels = RewardLevelsOf(Service::CurrentPlayer, vo)) {
        levels->SetLevel(vo);
    }
}

void UnlockController::GrantBuildingUnlockReward(const std::vector<std::string>& uids) {
    GrantUnlockRewards<BuildingTypeVO>(uids);
}

void UnlockController::GrantTroopUnlockReward(const std::vector<std::string>& uids) {
    GrantUnlockRewards<TroopTypeVO>(uids);
}

void UnlockController::GrantSpecialAttackUnlockReward(const std::vector<std::string>& uids) {
    GrantUnlockRewards<SpecialAttackTypeVO>(uids);
}

bool UnlockController::CanDeployableBeUpgraded(IDeployableVO* current, IDeployableVO* next,
                                               std::string& requirementText, std::string& shortRequirementText) const {
    // Both texts are emptied first, so that nothing from an earlier question to the same strings
    // is shown with this answer.
    requirementText.clear();
    shortRequirementText.clear();

    if (RequiresUnlockByEventReward(next)) {
        // Ownership is asked of the group's lowest level and not of next itself, which the player
        // has yet to reach.
        const bool isOwned = IsMinLevelUnlocked(next);
        if (isOwned && !VerifyUpgradeData(current, next)) {
            return false;
        }
        if (current->UpgradeShardUid().empty()) {
            Service::Logger->ErrorFormat("Deployable has unlockedByEvent but not upgradeShardUid {0} {1} {2}",
                                         UnitClassName(current), current->UpgradeGroup(), current->Lvl());
        } else {
            // This text is set even if the upgrade then turns out to be possible, so a caller
            // should go by the result and not by whether the text is empty.
            shortRequirementText = LangUtils::GetShardLockedDeployableString(current);
        }
        if (!isOwned) {
            requirementText = Service::Lang->Get("UNLOCK_IN_EVENT_ONLY");
            return false;
        }
    }

    BuildingTypeVO* requiredBuilding = nullptr;
    // An owned event unit has to pass here as well. The first failure stops the test, and each
    // call resets requiredBuilding, so after a refusal it belongs to the record that failed: to
    // current if that one did, otherwise to next.
    if (IsUnlockedByRequirement(current, UPGRADING, requiredBuilding) &&
        IsUnlockedByRequirement(next, UPGRADING, requiredBuilding)) {
        return true;
    }
    // A missing building takes the place of the shard text set above. Without one to name, both
    // texts stay as they are.
    if (requiredBuilding) {
        requirementText = LangUtils::GetBuildingRequirementString(requiredBuilding);
        shortRequirementText = requirementText;
    }
    return false;
}

bool UnlockController::CanDeployableBeUpgraded(IDeployableVO* current, IDeployableVO* next) const {
    std::string requirementText;
    std::string shortRequirementText;
    return CanDeployableBeUpgraded(current, next, requirementText, shortRequirementText);
}

bool UnlockController::VerifyUpgradeData(IDeployableVO* current, IDeployableVO* next) const {
    // Null is dealt with first because the type comparison below needs both records. Groups and
    // levels are not compared, just that both are of one type.
    if (!current || !next) {
        Service::Logger->ErrorFormat("Deployable upgrade data is null '{0}' '{1}'", UnitClassName(current),
                                     UnitClassName(next));
        return false;
    }
    if (TypeId::Of(current) != TypeId::Of(next)) {
        Service::Logger->ErrorFormat("Deployable upgrade type differs from next type: {0} {1} {2} vs {3} {4} {5}",
                                     UnitClassName(current), current->UpgradeGroup(), current->Lvl(),
                                     UnitClassName(next), next->UpgradeGroup(), next->Lvl());
        return false;
    }
    return true;
}

}  // namespace kelvos
