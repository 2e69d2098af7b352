#pragma once

#include "game/battle/BattleDeploymentData.h"
#include "game/battle/CountMap.h"
#include "game/board/TeamType.h"
#include "game/combat/attack/ISimTimeProvider.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/math/IntPosition.h"
#include "game/core/math/Rand.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class AbstractResponse;
class BattleIdResponse;
class BattleInitializationData;
class BattleMessageView;
class CameraShake;
class ConditionVO;
class CurrentBattle;
class ICommand;
class DefenderTroopDeployedData;
class DeployableSpendRequest;
class EndPvEBattleTO;
class HealthComponent;
class LootController;
class SmartEntity;
class VictoryStarAnimation;

// Runs one battle at a time, live or replayed, from its set-up to its report to the server.
//
// The game states drive it: InitializeCurrentBattle, PrepareWorldForBattle once the base is on the
// board, then StartBattle. Ending takes two waits that finish in either order, the pause on the
// battlefield and the server's answer, and only then does the game move to the end state.
class BattleController final : public Object, public virtual IEventObserver, public virtual ISimTimeProvider {
public:
    // The record id of a battle that the server knows nothing about.
    static constexpr const char* TEST_BATTLE_RECORD_ID = "test";

    BattleController();

    CurrentBattle* GetCurrentBattle() const;
    // The battle clock.
    uint32_t Now() const override;
    bool IsSquadWarsBattle() const;
    bool IsSquadWarsBuffBaseBattle() const;
    // Sends a question that the game asks wherever the player is and whose answer shows the work ended, such as the
    // squad's fetch: in a mission's loading, before its start has told the server that he left home, it goes as of
    // that moment, as the start does, so that the server hands over at it only what the game handed over; at once
    // otherwise.
    static void SyncAskedAnywhere(ICommand* command);
    bool AllowTroopSpend() const;
    bool WasLastBattleWon() const;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Setting up and starting.
    void InitializeCurrentBattle(BattleInitializationData* data);
    void PrepareWorldForBattle();
    void DeinitializeLoot();
    void StartBattle();
    // Takes the server's id of a mission battle, and lets an end that was waiting for it go on.
    void HandleMissionStarted(const std::string& battleId);
    int32_t GetHQLevelOfDefender() const;

    // While it runs.
    void UpdateBattleTime(uint32_t dt);
    // What a building adds to the base's health: nothing for walls, blockers and traps, whose health is
    // then not even read, since a battle sums this over every building at every step.
    static int32_t GetHealth(BuildingType type, const HealthComponent* health);
    void UpdateHealth();
    void UpdateCurrentHealth(int32_t health);
    void OnAllTroopsDead();
    void OnAllNonCorruptedBuildingsDestroyed();

    // Every unit that enters the battle is reported here once it is on the board.
    void OnTroopDeployed(const std::string& uid, TeamType team, IntPosition boardPosition);
    void OnSpecialAttackDeployed(const std::string& uid, TeamType team, IntPosition boardPosition);
    void OnHeroDeployed(const std::string& uid, TeamType team, IntPosition boardPosition);
    void OnChampionDeployed(const std::string& uid, TeamType team, IntPosition boardPosition);
    void OnCreatureDeployed(const std::string& troopUid, const std::string& specialAttackUid, TeamType team,
                            IntPosition boardPosition);
    void SendSquadDeployedCommand(int32_t x, int32_t z);

    // What the player has left to deploy. The maps are empty where the battle has none.
    BattleDeploymentData* GetPlayerDeployableData() const;
    BattleDeploymentData* GetPlayerDeployedData() const;
    const CountMap& GetAllPlayerDeployableTroops() const;
    const CountMap& GetAllPlayerDeployableSpecialAttacks() const;
    const CountMap& GetAllPlayerDeployableHeroes() const;
    const CountMap& GetAllPlayerDeployableChampions() const;
    const BattleDeploymentData::CreatureMap& GetAllPlayerDeployableCreatures() const;
    int32_t GetPlayerDeployableTroopCount(const std::string& uid) const;
    int32_t GetPlayerDeployableSpecialAttackCount(const std::string& uid) const;
    int32_t GetPlayerDeployableHeroCount(const std::string& uid) const;
    int32_t GetPlayerDeployableChampionCount(const std::string& uid) const;
    int32_t GetPlayerDeployableCreatureCount(const std::string& uid) const;
    bool CanPlayerDeploySquadTroops() const;
    bool AllPlayerTroopsDeployed() const;
    bool NoAttackersToCome() const;

    // Ending. "Right away" skips the pause on the battlefield, not the server's answer.
    void EndBattleWithDelay();
    void EndBattleRightAway();
    void CancelBattle();
    void CancelBattleRightAway();
    // Building key to its damage in percent.
    CountMap GetBuildingDamageMap() const;
    // Empties the world when the end state is left.
    void Clear();

    bool BattleInProgress = false;
    // The end is under way: nothing more may be deployed.
    bool BattleEndProcessing = false;
    TeamType CurrentPlayerTeamType = TeamType::Attacker;
    RandSimSeed SimSeed{};
    // Seconds for which the player looked at the base before attacking.
    float ViewTimePassedPreBattle = 0.0f;
    // Empty outside a battle.
    Ref<kelvos::LootController> LootController;
    Ref<CameraShake> CameraShakeObj;

private:
    static constexpr uint32_t BATTLE_TIMER_INTERVAL = 1000;
    static constexpr uint32_t SPEND_TIMER_INTERVAL = 3000;
    static constexpr int32_t MAX_STARS = 3;

    // One of the four kinds of unit that are counted, and where its numbers are kept.
    struct UnitKind;

    // BattleControllerStart.cpp
    void TakeLootFrom(const BattleInitializationData* data);
    void TakeForcesFrom(const BattleInitializationData* data);
    void ResetTallies();
    void ShowStakes(const BattleInitializationData* data);
    void InitPlayerDeployables();
    void StartTimers();
    void ObserveBattleEvents();
    void AddBattleSystems();
    void SendPvpStart();
    // Of a mission's battle, which the game tells the server of as it starts, or of a war's attack, begun after the
    // scouting: either start carries the moment at which the player left home.
    bool StartCarriesLeftHome() const;
    void SendStartForBattleType();
    void SendMissionStart();
    void OnPveMissionStarted(BattleIdResponse* response, const Cookie& cookie);
    // The tutorial runs with the command queue off, except for the start and end of its missions.
    static void SetTutorialServerAccess(bool enabled);

    // BattleControllerWorld.cpp
    void InitializeLoot();
    void SetInitialHealth();
    void AddDefendingTroops();
    void AddBattleScript();
    void PrepareDisabledBuildings();
    void SetupSquadBuildingTrigger();

    // BattleController.cpp
    static int32_t SumBuildingHealth();
    void CheckTimeLeft();
    void ForfeitPvpIf(bool lost);
    void UpdateDamagePercentage();
    void ShowDeployError(const Vec3& worldPosition, const std::string& stringId);
    void OnEntityKilled(SmartEntity* entity);
    void PerformShakeEffect(SmartEntity* entity);
    void RecordBuildingDestroyed(SmartEntity* entity);
    void RecordUnitKilled(SmartEntity* entity);
    void OnDefenderTriggered(DefenderTroopDeployedData* data);
    void OnVictoryConditionSuccess();
    void OnVictoryConditionFailure(ConditionVO* condition);
    void PumpStarAnimations();
    void OnStarAnimationComplete();
    void OnCameraShake(Vec3 offset);
    void OnAlertModalResult(const Cookie& result, const Cookie& cookie);
    void UpdateCurrencyInventory();

    // BattleControllerDeployments.cpp
    BattleDeploymentData* DeployableDataOf(TeamType team) const;
    BattleDeploymentData* DeployedDataOf(TeamType team) const;
    void OnUnitDeployed(const UnitKind& kind, const std::string& uid, TeamType team, IntPosition boardPosition);
    void CallDeployableSpendCommand();
    void SendSpendRequest(DeployableSpendRequest* request);
    void OnSquadTroopsDeployed();

    // BattleControllerEnd.cpp
    void EndBattle();
    void WaitForBattleId();
    void KillAllCorruptedEntities();
    void UpdateCurrentBattleResult();
    int32_t CountEarnedStars() const;
    void RemoveBattleSystems();
    void IdleAllEntities();
    void OnEndBattleDelayTimerFinished();
    void TryFinallyEnd();

    // BattleControllerReport.cpp
    void OnBattleEndRecorded();
    EndPvEBattleTO* CreateEndReport() const;
    void RefundSurvivorTroops();
    void ExpendPlayerDeployedUnits();
    CountMap CountExpendedSeededUnits() const;
    OrderedMap<std::string, std::string> CreateBuildingMapForPve() const;
    void TryRegisterTriggeredTrap(SmartEntity* trap);
    void SendEndReport(EndPvEBattleTO* report);
    void KillChampionsAndCreatures();
    void OnBattleEndCommandSuccess(AbstractResponse* response, const Cookie& cookie);
    void OnEndReportAnswered();

    Ref<CurrentBattle> currentBattle;
    // A mission's battle is set up, and its start, which tells the server when the player left home, has not gone out.
    bool startUntold = false;
    uint32_t battleTimer = 0;
    uint32_t spendTroopTimer = 0;

    // The battle ended before the server had given its id.
    bool waitingToSendBattleEndCommand = false;
    bool gotBattleEndResponse = false;
    bool completedBattleEndDelayTimer = false;

    // The player's own units deployed since the last spend command.
    std::vector<DeploymentRecord> troopsSpendDelta;
    // The provided units not yet deployed; they are used before the player's own.
    Ref<BattleDeploymentData> seededRemaining;
    std::vector<Ref<SmartEntity>> defenderGuildTroopsDeployed;

    Ref<BattleMessageView> battleMessageView;
    std::deque<Ref<VictoryStarAnimation>> starAnimations;
    bool starAnimating = false;
};

}  // namespace kelvos
