/*
 * Declares the player's state and the operations that keep it consistent. Most of the data is
 * public and read directly, while the methods cover changes that need an event, a capacity check
 * or several values moved together. The setters for name, ratings and faction override those of
 * GamePlayer, so code that holds only the base class triggers the same events. Init follows
 * construction, and DoPostContentInitialization follows once static data can be looked up.
 */
#pragma once

#include "game/player/GamePlayer.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

// Forward declarations are enough, because the class holds these types only through Ref or
// pointers; a source file that uses one of them includes its header.
class ActiveArmory;
class ArmoryInfo;
class BattleHistory;
class CampaignMissionVO;
class CampaignProgress;
class CreatureTrapData;
class EpisodeProgressInfo;
class IStoryTrigger;
class InventoryEntry;
class InventoryStorage;
class ObjectiveGroup;
class PerksInfo;
class PlanetVO;
class PrizeInventory;
class TournamentProgress;
class TrapTypeVO;
class TroopDonationProgress;
class TroopTypeVO;

// The model of the signed-in player. The login answer fills it; after that, whoever takes an action
// changes it at once and tells the server. Sub-models are replaced whole, so keep no reference to one.
// All times are server times in seconds.
class CurrentPlayer final : public GamePlayer {
public:
    // A marker kept in RelocationStarsCount, not a number of stars; it is negative so that no real
    // count can equal it.
    static constexpr int32_t FREE_RELOCATION = -1;
    static constexpr const char* CURRENT = "current";
    static constexpr const char* UNLOCKED = "unlocked";
    static constexpr const char* LOCKED = "locked";

    // Identity and session.
    std::string PlayerId;
    // Reset by SetPlayerName.
    bool PlayerNameInvalid = false;
    // Starts true, so until something clears it HasNotCompletedFirstFueStep depends on the
    // identity alone.
    bool FirstTimePlayer = true;
    bool Banned = false;
    bool IsConnectedAccount = false;
    int32_t NumIdentities = 1;
    uint32_t FirstLoginTime = 0;
    uint32_t LastLoginTime = 0;
    uint32_t LoginTime = 0;
    uint32_t InstallDate = 0;
    int32_t SessionCountToday = 0;
    std::string CurrentLang;
    std::string LatestAppVersion;
    std::vector<std::string> Patches;
    OrderedMap<std::string, Json> AbTests;

    // Progress.
    Ref<kelvos::BattleHistory> BattleHistory;
    // The type is written with its namespace because the member has the same name, which hides the
    // type inside the class.
    Ref<kelvos::CampaignProgress> CampaignProgress;
    Ref<kelvos::TournamentProgress> TournamentProgress;
    // Init makes none, so this can be null until the server sends one; the same goes for the
    // armory, perks and donation models.
    Ref<kelvos::EpisodeProgressInfo> EpisodeProgressInfo;
    OrderedMap<std::string, Ref<ObjectiveGroup>> Objectives;  // by planet uid
    std::vector<Ref<IStoryTrigger>> ActiveSaveTriggers;
    std::vector<std::string> SpecOpIntros;
    std::string CurrentQuest;
    std::string RestoredQuest;

    // Possessions.
    Ref<PrizeInventory> Prizes;
    Ref<kelvos::ActiveArmory> ActiveArmory;
    Ref<kelvos::ArmoryInfo> ArmoryInfo;
    // Holds totals by shard id: UpdateShardsInfo merges them in and ModifyShardAmount overwrites a
    // single one.
    OrderedMap<std::string, int32_t> Shards;
    // Holds the trap data that the trap methods return as raw pointers. UpdateCreatureTrapData
    // replaces the list, so do not keep such a pointer across it.
    std::vector<Ref<CreatureTrapData>> CreatureTraps;
    std::vector<std::string> TelvaneRewards;
    std::vector<std::string> UnlockedPlanets;
    // Either a star count or FREE_RELOCATION, so test IsRelocationFree before doing arithmetic
    // with it.
    int32_t RelocationStarsCount = 0;

    // Squad.
    Ref<kelvos::PerksInfo> PerksInfo;
    Ref<kelvos::TroopDonationProgress> TroopDonationProgress;
    uint32_t LastWarParticipationTime = 0;

    // Raids.
    Ref<CampaignMissionVO> CurrentRaid;
    std::string CurrentRaidPoolId;
    // Not the uid of the mission: that one is read into nextRaidId and resolved to CurrentRaid.
    std::string CurrentRaidId;
    uint32_t RaidStartTime = 0;
    uint32_t NextRaidStartTime = 0;
    uint32_t RaidEndTime = 0;

    // Attack and defense.
    bool CurrentlyDefending = false;
    uint32_t CurrentlyDefendingExpireTime = 0;
    Json CurrentlyAtacking;
    uint32_t ProtectedUntil = 0;
    uint32_t ProtectionFrom = 0;
    OrderedMap<std::string, uint32_t> ProtectionCooldownUntil;
    OrderedMap<std::string, int32_t> DamagedBuildings;  // building key to damage percent
    int32_t AttacksLost = 0;
    int32_t DefensesLost = 0;

    // Store.
    bool IsRateIncentivized = false;
    bool IsPushIncentivized = false;
    std::string OfferId;
    uint32_t TriggerDate = 0;
    uint32_t LastPaymentTime = 0;
    double TotalSpend = 0;
    int32_t TotalPurchases = 0;

    // Sends an event, so the event manager must exist beforehand, and the environment controller
    // too when no player id is stored.
    CurrentPlayer();

    // Makes the empty sub-models that the login answer fills.
    void Init();
    // The login is read before the static data is there; this resolves what had to wait for it.
    void DoPostContentInitialization();

    void SetPlayerName(const std::string& name) override;
    void SetAttackRating(int32_t rating) override;
    void SetDefenseRating(int32_t rating) override;
    void SetFaction(FactionType value) override;

    bool HasNotCompletedFirstFueStep() const;
    bool IsPrestige() const;
    int32_t CurrentCrystalsAmount() const;
    int32_t CurrentKobitsAmount() const;
    int32_t MaxKobitsAmount() const;
    int32_t CurrentPrestigeKobitsAmount() const;
    int32_t MaxPrestigeKobitsAmount() const;

    // Units at home.
    const OrderedMap<std::string, Ref<InventoryEntry>>& GetAllTroops() const;
    const OrderedMap<std::string, Ref<InventoryEntry>>& GetAllSpecialAttacks() const;
    const OrderedMap<std::string, Ref<InventoryEntry>>& GetAllHeroes() const;
    const OrderedMap<std::string, Ref<InventoryEntry>>& GetAllChampions() const;
    // These four setters take the wanted number, not a change. They return false and leave the
    // storage as it was when the uid is unknown, the amount is negative or the room is too small.
    bool SetTroopCount(const std::string& uid, int32_t amount);
    bool SetSpecialAttackCount(const std::string& uid, int32_t amount);
    bool SetHeroCount(const std::string& uid, int32_t amount);
    bool SetChampionCount(const std::string& uid, int32_t amount);
    // Asking for more than is held removes what there is and logs a warning, so the count does not
    // drop below zero.
    void RemoveTroop(const std::string& uid, int32_t delta = 1);
    void RemoveSpecialAttack(const std::string& uid, int32_t delta = 1);
    void RemoveHero(const std::string& uid, int32_t delta = 1);
    // Trapped creatures are kept in CreatureTraps and are not affected.
    void RemoveAllDeployables();

    // A champion's capacity in its storage, 1 or 0, says whether it is alive or waits for repair.
    void OnChampionKilled(const std::string& uid);
    void OnChampionRepaired(const std::string& uid);
    // Takes the champion out of stock but leaves its capacity alone, so it still counts as alive.
    void RemoveChampionFromInventory(const std::string& uid);
    void AddChampionToInventoryIfAlive(const std::string& uid);

    // Creature traps.
    CreatureTrapData* GetCreatureTrapForBuilding(const std::string& buildingId) const;
    std::vector<CreatureTrapData*> GetReadyCreatureTraps() const;
    // Has to come before FinishCreatureCapture, which needs the trap data that this makes or
    // updates.
    void StartCreatureCapture(TroopTypeVO* troopType, const std::string& buildingId, TrapTypeVO* trapVO);
    // Logs an error and changes nothing if the building or its trap data cannot be found.
    void FinishCreatureCapture(const std::string& buildingId);
    void OnCreatureKilled(const std::string& creatureUid);
    // Marks the trap as not ready and returns it, or returns null if no trap has this creature.
    // The entry itself stays in CreatureTraps.
    CreatureTrapData* RemoveCreatureFromTrap(const std::string& creatureUid);
    // With the two defaults it only raises the unlocked level and updates existing traps. A trap
    // is added only when there are none yet and both a building and a trap type are given.
    void SetupCreatureTrapData(const std::string& nextCreatureUid, const std::string& buildingId = {},
                               TrapTypeVO* trapVO = nullptr);
    void UpdateCreatureTrapData(const Json& raw);

    // Protection.
    void AddProtectionCooldownUntil(const std::string& key, uint32_t time);
    void AddProtectionCooldownUntil(int32_t packNumber, uint32_t time);
    uint32_t GetProtectionPurchaseCooldown(int32_t packNumber) const;

    // Raids.
    void SetCurrentRaid(const std::string& raidUid);
    // Expects an object keyed by planet uid and picks the entry of the player's planet, so Map
    // must already hold the right one.
    void UpdateCurrentRaid(const Json& raidsByPlanet);
    void SetupRaidFromDictionary(const Json& raid);

    // Planets.
    const std::string& PlanetId() const;
    PlanetVO* Planet() const;
    void UpdateUnlockedPlanetsFromServer(const Json& list);
    void AddUnlockedPlanet(const std::string& planetId);
    std::string GetFirstPlanetUnlockedUID() const;
    bool IsPlanetUnlocked(const std::string& planetId) const;
    bool IsCurrentPlanet(const std::string& planetUid) const;
    bool IsCurrentPlanet(PlanetVO* planet) const;
    std::string GetPlanetStatus(const std::string& planetUid) const;

    // Relocation.
    int32_t GetRequiredRelocationStars() const;
    int32_t GetCrystalRelocationCost() const;
    int32_t GetDisplayRelocationStarsCount() const;
    // The stored number as it is, -1 for a free relocation, where the method above gives a clamped
    // one.
    int32_t GetRawRelocationStarsCount() const { return RelocationStarsCount; }
    bool IsRelocationRequirementMet() const;
    bool IsRelocationFree() const { return RelocationStarsCount == FREE_RELOCATION; }
    void AddRelocationStars(int32_t stars);
    // Stores the number without a limit, so passing -1 here also makes the relocation free.
    void SetRelocationStartsCount(int32_t count) { RelocationStarsCount = count; }
    // Ends a free relocation as well, since the marker is overwritten.
    void ResetRelocationStars() { RelocationStarsCount = 0; }
    void SetFreeRelocation() { RelocationStarsCount = FREE_RELOCATION; }

    // Shards.
    void UpdateShardsInfo(const Json& raw);
    int32_t GetShards(const std::string& id) const;
    void ModifyShardAmount(const std::string& id, int32_t newAmount);

    // Each of these replaces a sub-model with the server's, and does nothing for null.
    void UpdatePerksInfo(const Json& raw);
    void UpdateActiveArmory(const Json& raw);
    void UpdateArmoryInfo(const Json& raw);
    void SetTroopDonationProgress(const Json& raw);
    void UpdateEpisodeProgressInfoNoRefreshEvent(const Json& raw);
    void UpdateEpisodeProgressInfo(const Json& raw);
    void UpdateTroopDonationProgress(int32_t donationCount, int32_t lastTrackedDonationTime,
                                     int32_t repDonationCooldownTime);

    // News-feed rewards.
    void AddTelvaneReward(const std::string& uid);
    void UpdateTelvaneRewardsFromServer(const Json& list);

private:
    // Here amount is the wanted number of units, and size is the room that one unit takes.
    bool SetDeployableCount(const std::string& uid, int32_t amount, InventoryStorage* storage, int32_t size);
    // The delta is the number to take away, given as a positive value.
    void RemoveDeployable(const std::string& uid, InventoryStorage* storage, int32_t delta);

    // Mission uid last passed to SetCurrentRaid or read from raid data, kept so that it can be
    // looked up again later.
    std::string nextRaidId;
};

}  // namespace kelvos
