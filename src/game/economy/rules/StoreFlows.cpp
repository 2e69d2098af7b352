/*
 * Carries out the store's crate and item purchases, crate openings and rewards, and looks up the
 * icons, names and levels that its screens show. A purchase is paid for locally first and then
 * sent to the server; the response hands its crate to the reward controller, whose screens end the
 * wait. If nothing is granted, the handlers here end the wait themselves. Counts of unseen
 * inventory items live in shared preferences, and an event announces changes to them. The
 * remaining functions are lookups and screen helpers without state of their own.
 */
#include "game/economy/rules/StoreFlows.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/server/AbstractRequest.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/CrateCommands.h"
#include "game/server/commands/EpisodeCommands.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/Squad.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/CellValues.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/rewards/RewardManager.h"
#include "game/store/screens/StoreScreen.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/armory/EquipmentInfoScreen.h"
#include "game/ui/screens/units/DeployableInfoScreen.h"
#include "game/views/world/AssetMeshData.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::GameUtils {
namespace {

// Shared preferences that count what the player has not yet seen in the prize inventory.
constexpr const char* PREF_UNSEEN_ITEMS = "niinv";
constexpr const char* PREF_UNSEEN_CRATES = "nicrnv";
// This code writes units and currencies as 1, whatever the number received, so each adds one to
// the badge; crates are really counted.
constexpr const char* PREF_UNSEEN_UNITS = "nitnv";
constexpr const char* PREF_UNSEEN_CURRENCIES = "nicunv";

// Announces the crate before its reward is granted, so listeners learn which kind of opening
// follows. A null crate goes straight to the clean-up, as does a grant that returns false.
void GrantReceivedCrate(CrateData* crate, EventId announcement) {
    if (crate) {
        Service::EventManager->SendEvent(announcement);
        if (Service::InventoryCrateRewardController->GrantInventoryCrateReward(GetResolvedSupplyIdList(crate), crate)) {
            return;
        }
    }
    // No opening follows, so no collection screen comes to end the wait of whoever asked for the crate.
    ProcessingScreen::Hide();
    Service::EventManager->SendEvent(EventId::InventoryCrateCollectionClosed, false);
}

void HandleCratePurchaseResponse(CrateDataResponse* response, const Cookie&) {
    GrantReceivedCrate(response->CrateDataTO, EventId::OpeningPurchasedCrate);
}

void HandleEpisodeClaimResponse(EpisodeTaskClaimResponse* response, const Cookie&) {
    GrantReceivedCrate(response->CrateDataTO, EventId::OpeningEpisodeTaskCrate);
}

// The cookie is the crate that OpenCrate set as the command's context. The supplies come from the
// response, not from the crate's own list.
void CrateOpenSuccessCallback(OpenCrateResponse* response, const Cookie& crate) {
    // An opening that grants nothing brings no collection screen to end the wait: it ends here, and the spent crate
    // leaves the inventory's tab.
    if (!Service::InventoryCrateRewardController->GrantInventoryCrateReward(response->SupplyIDs,
                                                                            crate.As<CrateData>())) {
        ProcessingScreen::Hide();
        Service::EventManager->SendEvent(EventId::CrateInventoryUpdated);
    }
}

void CrateOpenFailureCallback(uint32_t, const Cookie& crate) {
    // Takes back the mark that OpenCrate set before sending, since the crate was not opened after
    // all.
    crate.As<CrateData>()->Claimed = false;
    ProcessingScreen::Hide();
    Service::Logger->Error("Failed to inventory open crate");
}

// A template because limited items and crates use different command types that share one response.
// Callers must have taken the payment already.
template <class Command>
void SendCratePurchase(Command* command) {
    ProcessingScreen::Show();
    command->AddSuccessCallback(HandleCratePurchaseResponse);
    Service::ServerAPI->Sync(command);
}

// While the application is still loading, the preferences change without an event.
void AnnounceUnseenItems() {
    if (!IsAppLoading()) {
        Service::EventManager->SendEvent(EventId::NumInventoryItemsNotViewedUpdated);
    }
}

// Gathers the entries into one amount per key, so a key that is listed twice leads to a single
// change in the inventory.
OrderedMap<std::string, int32_t> SumRewardEntries(const std::vector<std::string>& entries) {
    OrderedMap<std::string, int32_t> amounts;
    ListToAdditiveMap(entries, amounts);
    return amounts;
}

// Units and buildings are looked up by icon name plus level: "abc" at level 3 becomes "abc3". Loot
// uses the bare icon name as a currency. The lookups may yield null, which lets
// GetIconVOFromGoalType try another level.
IGeometryVO* FindGoalIcon(GoalType goalType, const std::string& icon, int32_t hqLevel) {
    StaticDataController* staticData = Service::StaticDataController;
    const std::string uid = Concat(icon, hqLevel);
    switch (goalType) {
        case GoalType::Loot:
            return UXUtils::GetDefaultCurrencyIconVO(icon);
        case GoalType::DestroyBuilding:
        case GoalType::DestroyBuildingType:
        case GoalType::DestroyBuildingID:
        case GoalType::ReceiveDonatedTroops:
        case GoalType::DonateTroopType:
        case GoalType::DonateTroopID:
        case GoalType::DonateTroop:
            return staticData->GetOptional<BuildingTypeVO>(uid);
        case GoalType::DeployTroop:
        case GoalType::DeployTroopType:
        case GoalType::DeployTroopID:
        case GoalType::TrainTroop:
        case GoalType::TrainTroopType:
        case GoalType::TrainTroopID:
            return staticData->GetOptional<TroopTypeVO>(uid);
        case GoalType::DeploySpecialAttack:
        case GoalType::DeploySpecialAttackID:
        case GoalType::TrainSpecialAttack:
        case GoalType::TrainSpecialAttackID:
            return staticData->GetOptional<SpecialAttackTypeVO>(uid);
        case GoalType::Invalid:
            Service::Logger->ErrorFormat("Goal type not found for goal {0} {1} {2}", goalType, icon, hqLevel);
            break;
        // Has no icon here and, unlike Invalid, logs nothing at this point.
        case GoalType::EpisodePoint:
            break;
    }
    return nullptr;
}

// The unit that a supply gives whole; null for currencies and shards.
IDeployableVO* WholeUnitOfSupply(const CrateSupplyVO& supply) {
    if (supply.Type() == SupplyType::Troop || supply.Type() == SupplyType::Hero) {
        return Service::StaticDataController->Get<TroopTypeVO>(supply.RewardUid());
    }
    return supply.Type() == SupplyType::SpecialAttack
               ? Service::StaticDataController->Get<SpecialAttackTypeVO>(supply.RewardUid())
               : nullptr;
}

StoreScreen* TopStoreScreen() {
    return Service::ScreenController->GetHighestLevelScreen<StoreScreen>();
}

}  // namespace

// A crystal price takes precedence: if it is above 0, the other prices are ignored. True means
// that the price was taken and the request sent, not that the server has agreed.
bool BuyLEI(CurrentPlayer*, LimitedEditionItemVO* item) {
    if (item->Crystals() > 0) {
        if (!SpendCrystals(item->Crystals())) {
            return false;
        }
    } else if (CanAffordCosts(item->Credits(), item->Materials(), item->Contraband())) {
        SpendCurrency(item->Credits(), item->Materials(), item->Contraband(), true);
    } else {
        return false;
    }
    SendCratePurchase(New<BuyLimitedEditionItemCommand>(New<BuyLimitedEditionItemRequest>(item->Uid())));
    return true;
}

// Charges for the crate unless it is free, then sends the purchase. Only a refused payment raises
// the not-enough-currency event; a crate that is not for sale is just logged.
bool BuyCrate(CurrentPlayer* player, CrateVO* crate) {
    if (!crate->Purchasable()) {
        Service::Logger->ErrorFormat("Crate '{0}' is not purchasable", crate->Uid());
        return false;
    }
    // The player's first crate is free whatever its price, and so is one priced at 0 or less.
    const bool isFree = !player->ArmoryInfo->FirstCratePurchased || crate->Crystals() <= 0;
    if (!isFree && !SpendCrystals(crate->Crystals())) {
        Service::EventManager->SendEvent(EventId::CrateStoreNotEnoughCurrency, crate->Uid());
        return false;
    }
    // Set by every purchase, so a crate priced at 0 also uses up the free first one: a following
    // crate at 50 crystals is charged.
    player->ArmoryInfo->FirstCratePurchased = true;
    SendCratePurchase(New<BuyCrateCommand>(New<BuyCrateRequest>(crate->Uid())));
    Service::EventManager->SendEvent(EventId::CrateStorePurchase, crate->Uid());
    return true;
}

// Marks the crate as claimed at once, before the server answers. The failure callback undoes the
// mark; the success callback leaves it.
void OpenCrate(CrateData* crateData) {
    if (!crateData) {
        return;
    }
    crateData->Claimed = true;
    auto* command = New<OpenCrateCommand>(New<OpenCrateRequest>(crateData->UId));
    // Both callbacks receive this as their cookie and read the crate from it, so it has to be set
    // before the command is sent.
    command->Context = crateData;
    command->AddSuccessCallback(CrateOpenSuccessCallback);
    command->AddFailureCallback(CrateOpenFailureCallback);
    ProcessingScreen::Show();
    Service::ServerAPI->Sync(command);
    Service::EventManager->SendEvent(EventId::InventoryCrateOpened, crateData->CrateId + "|" + crateData->UId);
}

// Shows no processing screen, unlike a purchase; the response still goes through
// GrantReceivedCrate like a bought crate.
void ClaimCurrentEpisodeTask() {
    auto* command = New<EpisodeTaskClaimCommand>(New<CurrentPlayerRequest>());
    command->AddSuccessCallback(HandleEpisodeClaimResponse);
    Service::ServerAPI->Sync(command);
}

// Takes the uid of a crate the player holds, not of a crate type. The type is found through that
// crate's CrateId, and if either is missing an error is logged and no screen opens.
void ShowCrateAwardModal(const std::string& awardedCrateUid) {
    const CrateData* crate = GetOr(Service::CurrentPlayer->Prizes->Crates->Available, awardedCrateUid);
    if (!crate) {
        Service::Logger->ErrorFormat("Cannot show crate reward modal, crate Id: {0} doesn't exist in inventory",
                                     awardedCrateUid);
        return;
    }
    auto* crateType = Service::StaticDataController->GetOptional<CrateVO>(crate->CrateId);
    if (!crateType) {
        Service::Logger->ErrorFormat("Cannot show crate reward modal, static data not found for crate Id: {0}",
                                     crate->CrateId);
        return;
    }
    auto* screen = New<CrateRewardModalScreen>(crateType);
    screen->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(screen, true, true);
}

// Keeps the order of the supplies and any repeated ids. The crate must not be null.
std::vector<std::string> GetResolvedSupplyIdList(CrateData* crateData) {
    std::vector<std::string> supplyIds;
    for (const SupplyData* supply : crateData->ResolvedSupplies) {
        supplyIds.push_back(supply->SupplyId);
    }
    return supplyIds;
}

// With expiry times 50, 120 and 200 and a threshold of 100, the crate at 120 is returned. Crates
// that never expire are passed over, the first found wins a tie, and the result is null when none
// qualifies.
CrateData* GetNextInventoryCrateToExpire(InventoryCrates* crates, uint32_t minThresholdTime) {
    CrateData* next = nullptr;
    for (const auto& [uid, crate] : crates->Available) {
        const bool isSooner = !next || crate->ExpiresTimeStamp < next->ExpiresTimeStamp;
        if (crate->DoesExpire && crate->ExpiresTimeStamp >= minThresholdTime && isSooner) {
            next = crate;
        }
    }
    return next;
}

// Units are kept by group: they come out at the level that the player has by then.
void AddRewardToInventory(RewardVO* reward) {
    PrizeInventory* prizes = Service::CurrentPlayer->Prizes;
    StaticDataController* staticData = Service::StaticDataController;
    for (const auto& [currency, amount] : SumRewardEntries(reward->CurrencyRewards())) {
        prizes->ModifyResourceAmount(currency, amount);
    }
    std::vector<std::string> groundUnits = reward->TroopRewards();
    // Heroes are troop records too, so both lists are summed together and stored as troops.
    Append(groundUnits, reward->HeroRewards());
    for (const auto& [uid, amount] : SumRewardEntries(groundUnits)) {
        prizes->ModifyTroopAmount(staticData->Get<TroopTypeVO>(uid)->UpgradeGroup(), amount);
    }
    for (const auto& [uid, amount] : SumRewardEntries(reward->SpecialAttackRewards())) {
        prizes->ModifySpecialAttackAmount(staticData->Get<SpecialAttackTypeVO>(uid)->UpgradeGroup(), amount);
    }
    // Comes last, so that the amounts are already in the inventory when the event goes out.
    IndicateNewInventoryItems(reward);
}

// Raises a flag for currencies and one for units of any kind. The event is sent even when neither
// list had entries.
void IndicateNewInventoryItems(RewardVO* reward) {
    if (!reward->CurrencyRewards().empty()) {
        Service::SharedPlayerPrefs->SetPref(PREF_UNSEEN_CURRENCIES, "1", SharedPrefDispatchTypes::DISPATCH_TYPE_NONE);
    }
    if (!reward->TroopRewards().empty() || !reward->SpecialAttackRewards().empty() || !reward->HeroRewards().empty()) {
        Service::SharedPlayerPrefs->SetPref(PREF_UNSEEN_UNITS, "1", SharedPrefDispatchTypes::DISPATCH_TYPE_NONE);
    }
    AnnounceUnseenItems();
}

// A negative delta takes seen crates off the badge.
void UpdateInventoryCrateBadgeCount(int32_t delta) {
    if (delta == 0) {
        return;
    }
    const int32_t count = Service::SharedPlayerPrefs->GetPref<int32_t>(PREF_UNSEEN_CRATES) + delta;
    // Never stored below zero: a count of 2 with a delta of -5 becomes 0.
    Service::SharedPlayerPrefs->SetPref(PREF_UNSEEN_CRATES, Concat(std::max(count, 0)));
    AnnounceUnseenItems();
}

// Adds up the four preferences: three unseen crates with the unit and currency flags set, and
// nothing under the first key, make 5.
int32_t GetNumInventoryItemsNotViewed() {
    int32_t count = 0;
    for (const char* pref : {PREF_UNSEEN_ITEMS, PREF_UNSEEN_CRATES, PREF_UNSEEN_UNITS, PREF_UNSEEN_CURRENCIES}) {
        count += Service::SharedPlayerPrefs->GetPref<int32_t>(pref);
    }
    return count;
}

bool IsAppLoading() {
    return Service::GameStateMachine->IsIn<ApplicationLoadState>();
}

std::string GetCurrencyIconName(const std::string& currencyName) {
    // Built on the first call and kept. The names must match exactly, in lower case.
    static const std::map<std::string, std::string> ICONS = {
        {"credits", "icoCollectCredit"}, {"materials", "icoMaterials"},   {"contraband", "icoContraband"},
        {"crystals", "icoCrystals"},     {"reputation", "icoReputation"},
    };
    return GetOr(ICONS, currencyName);
}

// Crystals and reputation have no model of their own here and fall to the credit one.
std::string GetSingleCurrencyItemAssetName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Materials:
            return "collectmaterial-ani";
        case CurrencyType::Contraband:
            return "collectcontraband-ani";
        default:
            return "collectcredit-ani";
    }
}

std::string GetSingleCurrencyItemAssetName(const std::string& currencyName) {
    return GetSingleCurrencyItemAssetName(StringUtils::ParseEnum<CurrencyType>(currencyName));
}

// Crystals have their own icon here; reputation still falls to the credit icon.
std::string GetSingleCurrencyIconAssetName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Materials:
            return "currencyicon_neu-mod_alloy";
        case CurrencyType::Contraband:
            return "currencyicon_neu-mod_contraband";
        case CurrencyType::Crystals:
            return "currencyicon_neu-mod_crystal";
        default:
            return "currencyicon_neu-mod_credit";
    }
}

std::string GetSingleCurrencyIconAssetName(const std::string& currencyName) {
    return GetSingleCurrencyIconAssetName(StringUtils::ParseEnum<CurrencyType>(currencyName));
}

// Returns the asset name and fills config and supplyName beside it. A supply type that is neither
// currency, equipment shard nor whole unit, such as a unit shard, yields an empty name and a null
// config.
std::string GetInventorySupplyIconAssetName(CrateSupplyVO* supply, IGeometryVO*& config, std::string& supplyName,
                                            int32_t hqLevel) {
    // Both outputs are reset before the first return, so nothing from a caller's earlier use
    // remains in them.
    config = nullptr;
    supplyName.clear();
    if (!supply || supply->RewardUid().empty()) {
        return {};
    }
    const std::string& uid = supply->RewardUid();
    std::string assetName;
    if (supply->Type() == SupplyType::Currency) {
        config = Service::StaticDataController->Get<CurrencyIconVO>(uid);
        assetName = GetSingleCurrencyIconAssetName(uid);
    } else if (supply->Type() == SupplyType::Shard) {
        // The equipment may be unknown. Then config stays null and the asset name is empty, but
        // the supply name is still made.
        config = ArmoryUtils::GetCurrentEquipmentDataByID(uid);
        assetName = config ? config->IconAssetName() : "";
    } else if (IDeployableVO* unit = WholeUnitOfSupply(*supply)) {
        config = unit;
        assetName = unit->AssetName();
    } else {
        return {};
    }
    // The displayed name comes from a reward generated for this headquarters level, so the level
    // passed in can change the text.
    RewardVO* reward = Service::InventoryCrateRewardController->GenerateRewardFromSupply(supply, hqLevel);
    supplyName = Service::RewardManager->GetRewardString(reward, Service::Lang->Get("SupplyRewardFormat"));
    return assetName;
}

IGeometryVO* GetIconVOFromObjective(ObjectiveVO* objective, int32_t objectiveHq) {
    return GetIconVOFromGoalType(Service::ObjectiveManager->GetGoalType(objective), objective->ObjIcon(), objectiveHq);
}

IGeometryVO* GetIconVOFromGoalType(GoalType goalType, const std::string& icon, int32_t objectiveHq) {
    IGeometryVO* record = FindGoalIcon(goalType, icon, objectiveHq);
    // Falls back to level 1 when the level has no icon: "abc7" is tried first, then "abc1". At
    // level 1 the second try would only repeat the first.
    if (!record && objectiveHq != 1) {
        record = FindGoalIcon(goalType, icon, 1);
    }
    if (!record) {
        Service::Logger->ErrorFormat("No icon found for goal {0} {1} {2}", goalType, icon, objectiveHq);
    }
    return record;
}

std::string GetTournamentPointIconName(const std::string& planetId) {
    const auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(planetId);
    return planet ? planet->MedalIconName() : std::string();
}

// Replaces what follows the last dash with the planet's abbreviation: "big-rock-abc" on a planet
// "xyz" becomes "big-rock-xyz". Without a dash, rfind gives npos, which wraps to 0 after the + 1,
// and the abbreviation alone is left.
std::string GetClearableAssetName(BuildingTypeVO* building, PlanetVO* planet) {
    const std::string& assetName = building->AssetName();
    return assetName.substr(0, assetName.rfind('-') + 1) + planet->Abbreviation();
}

// Null when the object is null, has no mesh data or the name is empty, so callers need not test
// these first.
engine::SceneObject* FindAssetMetaDataTransform(engine::SceneObject* viewObject, const std::string& searchName) {
    const auto* meshData = viewObject ? viewObject->GetComponent<AssetMeshData>() : nullptr;
    return meshData && !searchName.empty() ? meshData->FindOther(searchName) : nullptr;
}

// Replaces the shader only if the name of the current one is listed. A material without a shader
// is logged and left as it is.
void SwapShaderIfNeeded(const std::vector<std::string>& shaderNames, engine::Shader* shader,
                        engine::Material* material) {
    if (!material->GetShader()) {
        Service::Logger->Warn("Material Shader NULL: " + material->Name());
    } else if (Contains(shaderNames, material->GetShader()->Name())) {
        material->SetShader(shader);
    }
}

std::string GetSquadLevelUIDFromLevel(int32_t level) {
    return Concat("SquadLevel", level);
}

// A null squad is treated as level 1, after a warning.
std::string GetSquadLevelUIDFromSquad(Squad* squad) {
    if (!squad) {
        Service::Logger->Warn("GameUtils.GetSquadLevelUIDFromSquad called with null Squad");
    }
    return GetSquadLevelUIDFromLevel(squad ? squad->Level : 1);
}

// Level 1 reads the first number. With the limits "100 200 300", level 2 gives 200, while levels 0
// and 4 give 0, as does an entry without a value.
int32_t GetReputationCapacityForLevel(int32_t squadCenterLevel) {
    const std::vector<std::optional<int32_t>> capacities =
        CellReaders::ListedNumbers(GameConstants::SQUADPERK_REPUTATION_MAX_LIMIT, ' ');
    const bool isListed = squadCenterLevel >= 1 && squadCenterLevel <= CountOf(capacities);
    return isListed ? capacities[squadCenterLevel - 1].value_or(0) : 0;
}

// Climbs from level 1 until a threshold lies above the invested reputation, so thresholds are
// expected to rise with the level. With 0, 100 and 300, an investment of 150 reaches level 2. The
// result is 0 if even the first threshold is out of reach.
int32_t GetSquadLevelFromInvestedRep(int32_t investedRep) {
    StaticDataController* staticData = Service::StaticDataController;
    // Without a perk manager the number of level records serves as the maximum, which relies on
    // levels being numbered from 1 without gaps.
    const int32_t maxLevel =
        Service::PerkManager ? Service::PerkManager->SquadLevelMax : CountOf(staticData->GetAll<SquadLevelVO>());
    int32_t reached = 0;
    for (int32_t level = 1; level <= maxLevel; ++level) {
        const auto* record = staticData->Get<SquadLevelVO>(GetSquadLevelUIDFromLevel(level));
        if (record->RepThreshold() > investedRep) {
            break;
        }
        reached = record->Level();
    }
    return reached;
}

// Group "abc" at tier 2 is looked up as "perk_abc2"; null when there is no such record.
PerkVO* GetPerkByGroupAndTier(const std::string& perkGroup, int32_t perkTier) {
    return Service::StaticDataController->GetOptional<PerkVO>(Concat("perk_", perkGroup, perkTier));
}

// Two refusals are excused. Every other status, including one added later, counts as fatal.
bool IsPerkCommandStatusFatal(uint32_t status) {
    return status != ServerConstants::STATUS_CODE_CANNOT_UNLOCK_ALREADY_AVAILABLE_PERK &&
           status != ServerConstants::STATUS_CODE_CANNOT_UPGRADE_PERK_NONSEQUENTIALLY;
}

bool ConflictStartsInBadgePeriod(TournamentVO* tournament) {
    // Widened to 64 bits so that a start in the past gives a negative number.
    const int64_t secondsToStart = int64_t{tournament->StartTimestamp()} - ServerTime::Time();
    // With a setting of 24 hours the limit is 86400 seconds: a conflict one hour away qualifies,
    // one exactly 24 hours away does not. A conflict that has already started also qualifies, as
    // this tests no lower bound.
    return secondsToStart < GameConstants::TOURNAMENT_HOURS_SHOW_BADGE * DateUtils::SECONDS_IN_HOUR;
}

bool HasUserFactionFlipped(CurrentPlayer* player) {
    return player->NumIdentities > 1;
}

// Counts full days since the first login, rounded down: 47 hours give 1.
uint32_t GetDaysSinceInstall() {
    return (ServerTime::Time() - Service::CurrentPlayer->FirstLoginTime) / DateUtils::SECONDS_IN_DAY;
}

// Two different objects with the same uid count as equal. Two nulls are equal too, but a null
// never equals a record.
bool SafeVOEqualityValidation(IValueObject* a, IValueObject* b) {
    return a == b || (a && b && a->Uid() == b->Uid());
}

void TryAndOpenAppropriateStorePage() {
    engine::Application::OpenUrl(engine::Setting("STORE_PAGE_URL"));
}

// An open store blocks unless its shard shop modal is visible, the case in which
// CanShardUnlockCelebrationPlayImmediately returns true. The prize inventory and a running or
// pending crate animation block regardless.
bool IsUnlockBlockingScreenOpen() {
    const StoreScreen* store = TopStoreScreen();
    return (store && !store->IsShardShopModalVisible()) ||
           Service::ScreenController->GetHighestLevelScreen<PrizeInventoryScreen>() ||
           Service::InventoryCrateRewardController->IsCrateAnimationShowingOrPending;
}

bool CanShardUnlockCelebrationPlayImmediately() {
    const StoreScreen* store = TopStoreScreen();
    return store && store->IsShardShopModalVisible();
}

// Closes at most one screen: the prize inventory is considered only when no store is open.
void CloseStoreOrInventoryScreen() {
    if (StoreScreen* store = TopStoreScreen()) {
        store->Close({});
    } else if (auto* prizes = Service::ScreenController->GetHighestLevelScreen<PrizeInventoryScreen>()) {
        prizes->Close({});
    }
}

// Opens the information screen for what a supply gives and returns whether there was one to open.
// Currencies give false.
bool HandleCrateSupplyRewardClicked(CrateSupplyVO* supply, bool showUpgrade) {
    SmartEntity* lab = Service::BuildingLookupController->GetAvailableTroopResearchLab();
    if (supply->Type() == SupplyType::Shard) {
        EquipmentVO* equipment = ArmoryUtils::GetCurrentEquipmentDataByID(supply->RewardUid());
        if (equipment) {
            Service::ScreenController->AddScreen(
                New<EquipmentInfoScreen>(equipment, std::vector<Ref<EquipmentVO>>(), lab, showUpgrade));
        }
        return equipment != nullptr;
    }

    IDeployableVO* unit = WholeUnitOfSupply(*supply);
    // WholeUnitOfSupply returns null for unit shards, so the unit is found through the shard
    // record instead.
    if (IsUnitShardSupply(supply->Type())) {
        unit = Service::DeployableShardUnlockController->GetDeployableVOFromShard(
            Service::StaticDataController->Get<ShardVO>(supply->RewardUid()));
    }
    if (!unit) {
        return false;
    }
    Service::EventManager->SendEvent(EventId::LootTableUnitInfoTapped, unit->Uid());
    // The caller's wish is not enough to show the upgrade controls; the unit must qualify as well.
    // The list is empty because the unit is shown on its own.
    ShowDeployableInfoScreen(New<TroopUpgradeTag>(unit, true), {},
                             showUpgrade && UXUtils::ShouldShowUpgradeControls(unit), lab);
    return true;
}

// The cast gives null for a special attack, which therefore gets the general screen, as do all
// troops other than creatures.
void ShowDeployableInfoScreen(TroopUpgradeTag* tag, const std::vector<Ref<TroopUpgradeTag>>& tagList,
                              bool showUpgradeControls, SmartEntity* building) {
    const auto* troop = Cast<TroopTypeVO>(tag->Troop);
    if (troop && troop->Type() == TroopType::Creature) {
        Service::ScreenController->AddScreen(New<CreatureInfoScreen>(tag, tagList, showUpgradeControls, building));
    } else {
        Service::ScreenController->AddScreen(New<DeployableInfoScreen>(tag, tagList, showUpgradeControls, building));
    }
}

}  // namespace kelvos::GameUtils
