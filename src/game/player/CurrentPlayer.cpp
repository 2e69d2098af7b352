/*
 * Keeps the player's state in step with server answers and local actions, and announces many of
 * the changes through events. The constructor publishes the object and its id; Init then makes the
 * map, inventory and progress models, which the currency and planet getters use without a null
 * test, so it has to run before them. JSON updates either merge into containers or swap a whole
 * sub-model. A raid's mission id may arrive before the static data, so it is kept and looked up
 * again in DoPostContentInitialization. Relocation requirements and prices come from the shared
 * rules, while the star count is capped here.
 */
#include "game/player/CurrentPlayer.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/IdentityRules.h"
#include "game/economy/shared/RelocationRules.h"
#include "game/galaxy/Planet.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/IEnvironmentManager.h"
#include "game/platform/PlayerIdentityController.h"
#include "game/player/BattleHistory.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/ModelReading.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/squads/records/PerksInfo.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/story/EpisodeProgressInfo.h"

namespace kelvos {
namespace {

// Numbered packs share one map with free-form keys, so pack 2 is stored under "protection2";
// writing and reading must both build the key here.
std::string ProtectionPackKey(int32_t packNumber) {
    return Concat("protection", packNumber);
}

// Replaces a sub-model, unless the server sent nothing.
template <class T>
void ReplaceSubModel(Ref<T>& model, const Json& raw) {
    // A null leaves the present model in place, which may itself still be null if none was read
    // before.
    if (!raw.IsNull()) {
        model = ReadNew<T>(raw);
    }
}

// A member that cannot be read is logged and the caller goes on, so one gap does not keep the
// other raid fields from being read.
template <class T>
void ReadRaidMember(const Json& raid, std::string_view key, T& target, std::string_view description) {
    if (!raid.Read(key, target)) {
        Service::Logger->Error(Concat("Raid Data Missing ", description));
    }
}

}  // namespace

CurrentPlayer::CurrentPlayer() {
    // Set before the event below, so a listener that reaches for the player through Service
    // already finds it.
    Service::CurrentPlayer = this;
    PlayerId = PlayerCredentials::PlayerId();
    // Without a stored id the device id is used, and the event carries whichever was chosen.
    if (PlayerId.empty()) {
        PlayerId = Service::EnvironmentController->GetDeviceId();
    }
    Service::EventManager->SendEvent(EventId::PlayerIdSet, PlayerId);
}

// Makes new models on each call, so a second call drops what was read into the first ones. Perks,
// armory, episode and donation models are not made here.
void CurrentPlayer::Init() {
    Map = New<kelvos::Map>();
    Inventory = New<kelvos::Inventory>();
    UnlockedLevels = New<UnlockedLevelData>();
    Prizes = New<PrizeInventory>();
    CampaignProgress = New<kelvos::CampaignProgress>();
    TournamentProgress = New<kelvos::TournamentProgress>();
    BattleHistory = New<kelvos::BattleHistory>();
}

void CurrentPlayer::DoPostContentInitialization() {
    // The id may be empty, in which case SetCurrentRaid returns without a lookup.
    SetCurrentRaid(nextRaidId);
}

void CurrentPlayer::SetPlayerName(const std::string& name) {
    GamePlayer::SetPlayerName(name);
    // Cleared before the event, so a listener sees the new name and the ended invalid state
    // together.
    PlayerNameInvalid = false;
    Service::EventManager->SendEvent(EventId::PlayerNameChanged, Faction());
}

void CurrentPlayer::SetAttackRating(int32_t rating) {
    // An answer that repeats the present rating is neither stored nor announced, which spares
    // listeners needless updates.
    if (rating != AttackRating()) {
        // The base setter runs first, so a listener that reads the rating on the event gets the
        // new value.
        GamePlayer::SetAttackRating(rating);
        Service::EventManager->SendEvent(EventId::PvpRatingChanged);
    }
}

void CurrentPlayer::SetDefenseRating(int32_t rating) {
    if (rating != DefenseRating()) {
        GamePlayer::SetDefenseRating(rating);
        Service::EventManager->SendEvent(EventId::PvpRatingChanged);
    }
}

// Unlike the ratings, this sends its event on every call, even when the faction stays the same.
void CurrentPlayer::SetFaction(FactionType value) {
    GamePlayer::SetFaction(value);
    Service::EventManager->SendEvent(EventId::PlayerFactionChanged, value);
}

bool CurrentPlayer::HasNotCompletedFirstFueStep() const {
    // Without the empty test, having no restored quest would count as a match whenever the
    // constant is empty too.
    const bool atFirstQuest = !RestoredQuest.empty() && RestoredQuest == GameConstants::FUE_QUEST_UID;
    // Either sign of a fresh start is enough, but the id must also be the first identity, so a
    // further identity gives false.
    return (FirstTimePlayer || atFirstQuest) && Service::PlayerIdentityController->IsFirstIdentity(PlayerId);
}

bool CurrentPlayer::IsPrestige() const {
    // Decided by capacity and not by the amount held: a player with room for 100 and none stored
    // counts as prestige.
    return MaxPrestigeKobitsAmount() > 0;
}

int32_t CurrentPlayer::CurrentCrystalsAmount() const {
    return Inventory->GetItemAmount(InventoryStorage::INVENTORY_CRYSTALS);
}

int32_t CurrentPlayer::CurrentKobitsAmount() const {
    return Inventory->GetItemAmount(InventoryStorage::INVENTORY_KOBITS);
}

int32_t CurrentPlayer::MaxKobitsAmount() const {
    return Inventory->GetItemCapacity(InventoryStorage::INVENTORY_KOBITS);
}

int32_t CurrentPlayer::CurrentPrestigeKobitsAmount() const {
    return Inventory->GetItemAmount(InventoryStorage::INVENTORY_PRESTIGE_KOBITS);
}

int32_t CurrentPlayer::MaxPrestigeKobitsAmount() const {
    return Inventory->GetItemCapacity(InventoryStorage::INVENTORY_PRESTIGE_KOBITS);
}

void CurrentPlayer::AddProtectionCooldownUntil(const std::string& key, uint32_t time) {
    // The new time overwrites the old one for this key, without comparing which is later.
    ProtectionCooldownUntil[key] = time;
}

void CurrentPlayer::AddProtectionCooldownUntil(int32_t packNumber, uint32_t time) {
    AddProtectionCooldownUntil(ProtectionPackKey(packNumber), time);
}

uint32_t CurrentPlayer::GetProtectionPurchaseCooldown(int32_t packNumber) const {
    return GetOr(ProtectionCooldownUntil, ProtectionPackKey(packNumber));
}

void CurrentPlayer::SetCurrentRaid(const std::string& raidUid) {
    // Kept even when it cannot be resolved yet: without static data the lookup below is skipped,
    // and DoPostContentInitialization repeats it with this id.
    nextRaidId = raidUid;
    if (raidUid.empty() || !Service::StaticDataController) {
        return;
    }
    // An unknown id leaves CurrentRaid null, so whoever uses it has to check.
    CurrentRaid = Service::StaticDataController->GetOptional<CampaignMissionVO>(raidUid);
    if (!CurrentRaid) {
        Service::Logger->Error("Raid mission does not exist: " + raidUid);
    }
}

void CurrentPlayer::UpdateCurrentRaid(const Json& raidsByPlanet) {
    // If the answer has no object for the player's planet, the raid known so far stays.
    if (const Json& raid = raidsByPlanet[PlanetId()]; raid.IsObject()) {
        SetupRaidFromDictionary(raid);
    }
}

void CurrentPlayer::SetupRaidFromDictionary(const Json& raid) {
    // This method is public and can be reached without the test in UpdateCurrentRaid, so it checks
    // the type itself.
    if (!raid.IsObject()) {
        return;
    }
    ReadRaidMember(raid, "startTime", RaidStartTime, "Start Time");
    ReadRaidMember(raid, "nextRaidStartTime", NextRaidStartTime, "Next Start Time");
    ReadRaidMember(raid, "endTime", RaidEndTime, "End Time");
    ReadRaidMember(raid, "raidPoolId", CurrentRaidPoolId, "Pool ID");
    ReadRaidMember(raid, "raidId", CurrentRaidId, "Raid ID");
    ReadRaidMember(raid, "raidMissionId", nextRaidId, "Mission ID");
    // Comes after the members are read, because it needs the new nextRaidId; raidMissionId, not
    // raidId, names the mission record.
    SetCurrentRaid(nextRaidId);
}

const std::string& CurrentPlayer::PlanetId() const {
    return Map->PlanetId();
}

PlanetVO* CurrentPlayer::Planet() const {
    return Map->Planet;
}

void CurrentPlayer::UpdateUnlockedPlanetsFromServer(const Json& list) {
    Append(UnlockedPlanets, list.ToStrings());
    // Home is added when it is not in the list, so GetPlanetStatus cannot report it as locked
    // afterwards.
    if (!IsPlanetUnlocked(Map::HOME_PLANET)) {
        UnlockedPlanets.emplace_back(Map::HOME_PLANET);
    }
}

void CurrentPlayer::AddUnlockedPlanet(const std::string& planetId) {
    if (planetId.empty()) {
        return;
    }
    if (!IsPlanetUnlocked(planetId)) {
        UnlockedPlanets.push_back(planetId);
    }
    // Sent even when the planet was unlocked before, so listeners may get it more than once for
    // one planet.
    Service::EventManager->SendEvent(EventId::PlanetUnlocked, planetId);
}

// Goes by list order and skips home; with only the home planet unlocked the result is empty.
std::string CurrentPlayer::GetFirstPlanetUnlockedUID() const {
    for (const std::string& planetId : UnlockedPlanets) {
        if (planetId != Map::HOME_PLANET) {
            return planetId;
        }
    }
    return {};
}

bool CurrentPlayer::IsPlanetUnlocked(const std::string& planetId) const {
    return Contains(UnlockedPlanets, planetId);
}

bool CurrentPlayer::IsCurrentPlanet(const std::string& planetUid) const {
    // The map's planet can be null, and then no uid matches.
    return Planet() && Planet()->Uid() == planetUid;
}

bool CurrentPlayer::IsCurrentPlanet(PlanetVO* planet) const {
    // Compares the record pointers, so a null argument matches while the map has no planet.
    return planet == Planet();
}

std::string CurrentPlayer::GetPlanetStatus(const std::string& planetUid) const {
    // Asked first, because the current planet may be in the unlocked list too and would then read
    // as "unlocked".
    if (IsCurrentPlanet(planetUid)) {
        return CURRENT;
    }
    return IsPlanetUnlocked(planetUid) ? UNLOCKED : LOCKED;
}

// By the rules of the move, which the server holds the move to, at the headquarters of the player's own base.
int32_t CurrentPlayer::GetRequiredRelocationStars() const {
    const Rules::Holdings holdings = GameRules::RecordedHoldings();
    // The table is indexed by headquarters level minus one, so level 4 looks at index 3. A level
    // the table does not cover only brings a warning; the result still comes from the rules.
    if (!Rules::RelocationTableCovers(GameRules::Content().relocationStars, holdings)) {
        Service::Logger->Warn(
            Concat("StarsPerRelocation index out of bounds! index: ", Rules::HeadquartersLevel(holdings) - 1));
    }
    return Rules::RelocationStarsNeeded(GameRules::Content(), holdings);
}

// Follows the steps of GetRequiredRelocationStars with the crystal table: test, warn, then let the
// rules work out the price.
int32_t CurrentPlayer::GetCrystalRelocationCost() const {
    const Rules::Holdings holdings = GameRules::RecordedHoldings();
    if (!Rules::RelocationTableCovers(GameRules::Content().crystalsPerRelocationStar, holdings)) {
        Service::Logger->Warn(
            Concat("CrystalsPerRelocationStar index out of bounds! index: ", Rules::HeadquartersLevel(holdings) - 1));
    }
    return Rules::RelocationCrystalPrice(GameRules::Content(), holdings);
}

int32_t CurrentPlayer::GetDisplayRelocationStarsCount() const {
    const int32_t required = GetRequiredRelocationStars();
    // A free relocation shows the full requirement, since its marker of -1 would otherwise be
    // clamped to 0. With 5 required, a count of 3 shows 3 and a count of 7 shows 5.
    return IsRelocationFree() ? required : Clamp(RelocationStarsCount, 0, required);
}

bool CurrentPlayer::IsRelocationRequirementMet() const {
    return Rules::HasRelocationStars(GameRules::Content(), GameRules::RecordedHoldings());
}

void CurrentPlayer::AddRelocationStars(int32_t stars) {
    // Adding to the -1 marker would turn a free relocation into an ordinary count, for instance -1
    // + 3 = 2.
    if (!IsRelocationFree()) {
        // With 5 required and 4 held, 3 more give 5; the surplus is dropped.
        RelocationStarsCount = std::min(GetRequiredRelocationStars(), RelocationStarsCount + stars);
    }
}

void CurrentPlayer::UpdateShardsInfo(const Json& raw) {
    // Entries are set one by one and the map is not cleared, so ids absent from the answer keep
    // their amounts.
    for (const auto& [id, amount] : raw.Members()) {
        Shards[id] = amount.ToInt();
    }
}

int32_t CurrentPlayer::GetShards(const std::string& id) const {
    return GetOr(Shards, id);
}

void CurrentPlayer::ModifyShardAmount(const std::string& id, int32_t newAmount) {
    // The amount is the new total and not a difference to add.
    Shards[id] = newAmount;
}

void CurrentPlayer::UpdatePerksInfo(const Json& raw) {
    ReplaceSubModel(PerksInfo, raw);
}

void CurrentPlayer::UpdateActiveArmory(const Json& raw) {
    ReplaceSubModel(ActiveArmory, raw);
}

void CurrentPlayer::UpdateArmoryInfo(const Json& raw) {
    ReplaceSubModel(ArmoryInfo, raw);
}

void CurrentPlayer::SetTroopDonationProgress(const Json& raw) {
    ReplaceSubModel(TroopDonationProgress, raw);
}

void CurrentPlayer::UpdateEpisodeProgressInfoNoRefreshEvent(const Json& raw) {
    ReplaceSubModel(EpisodeProgressInfo, raw);
}

void CurrentPlayer::UpdateEpisodeProgressInfo(const Json& raw) {
    UpdateEpisodeProgressInfoNoRefreshEvent(raw);
    // Goes out even when raw was null and nothing was replaced.
    Service::EventManager->SendEvent(EventId::EpisodeProgressInfoRefreshed);
}

void CurrentPlayer::UpdateTroopDonationProgress(int32_t donationCount, int32_t lastTrackedDonationTime,
                                                int32_t repDonationCooldownTime) {
    // The login may have brought none, or a null one.
    if (!TroopDonationProgress) {
        TroopDonationProgress = New<kelvos::TroopDonationProgress>();
    }
    // Changes the model in place, unlike SetTroopDonationProgress, which swaps it.
    TroopDonationProgress->DonationCount = donationCount;
    TroopDonationProgress->LastTrackedDonationTime = lastTrackedDonationTime;
    TroopDonationProgress->DonationCooldownEndTime = repDonationCooldownTime;
}

void CurrentPlayer::AddTelvaneReward(const std::string& uid) {
    // Empty uids and those already listed are dropped, so adding the same reward twice here lists
    // it once.
    if (!uid.empty() && !Contains(TelvaneRewards, uid)) {
        TelvaneRewards.push_back(uid);
    }
}

void CurrentPlayer::UpdateTelvaneRewardsFromServer(const Json& list) {
    // Adds to the rewards already listed instead of replacing them.
    Append(TelvaneRewards, list.ToStrings());
}

}  // namespace kelvos
