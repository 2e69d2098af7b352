#pragma once

#include "game/battle/BattleType.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/squadwar/SquadWarData.h"

namespace kelvos {

class BattleEntry;
class BattleIdResponse;
class CrateDataResponse;
class ICommand;
class SquadController;
class SquadMember;
class SquadMemberWarData;
class SquadMemberWarDataResponse;
class SquadMsg;
class SquadWarBuffBaseResponse;
class SquadWarData;
class SquadWarParticipantState;
class SquadWarRewardData;
class SquadWarSquadData;
class UXButton;
class WarScheduleVO;

// Follows the squad's war through its phases, and scouts and attacks in it; also chooses the war party and
// puts the squad into matchmaking. It holds the one current war, which every war fetch replaces whole.
class SquadWarManager final : public Object, public virtual IEventObserver, public virtual IViewClockTimeObserver {
public:
    static constexpr int32_t PLAYER_SQUAD = 0;
    static constexpr int32_t OPPONENT_SQUAD = 1;
    static constexpr int32_t NUM_SQUADS_IN_WAR = 2;
    // The values of a member's war party flag.
    static constexpr int32_t NOT_IN_WAR_OR_MATCHMAKING = 0;
    static constexpr int32_t IN_WAR_OR_MATCHMAKING = 1;

    explicit SquadWarManager(SquadController* controller);
    void Destroy();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;

    // The current war.
    void UpdateSquadWar(SquadWarData* war);
    SquadWarStatusType GetCurrentStatus() const;
    bool IsTimeWithinCurrentSquadWarPhase(uint32_t serverTime) const;
    bool WarExists() const;
    WarScheduleVO* GetCurrentWarScheduleData() const;
    void ClearSquadWarData();
    void EndSquadWar();
    // The player has left his squad, by whatever road: nothing of its war, of its party or of one being chosen stays
    // his, and he is led off the board and out of the war base editor.
    void LeaveSquadWar();

    // Look-ups in the current war.
    SquadWarSquadData* GetSquadData(SquadWarSquadType side) const;
    SquadWarSquadData* GetSquadData(const std::string& squadId) const;
    SquadWarParticipantState* GetParticipantState(int32_t index, SquadWarSquadType side) const;
    SquadWarSquadType GetParticipantSquad(const std::string& memberId) const;
    SquadWarParticipantState* FindParticipantState(const std::string& playerId) const;
    SquadWarParticipantState* FindParticipantState(const std::string& playerId, SquadWarSquadData*& side) const;
    SquadWarParticipantState* GetCurrentParticipantState() const;
    SquadWarParticipantState* GetCurrentOpponentState() const;
    SquadWarBuffBaseData* GetBuffBaseData(int32_t index) const;
    SquadWarBuffBaseData* FindBuffBaseData(const std::string& buffBaseId) const;
    // Empty when the squad holds no buff base; battle entries and records keep no difference.
    std::vector<std::string> GetBuffBasesOwnedBySquad(const std::string& squadId) const;
    bool IsAlliedBuffBase(const SquadWarBuffBaseData* buffBase) const;
    std::string GetWarBuffDisplayName(const std::string& buffUid) const;

    // The player's own war data.
    void UpdateCurrentMemberWarData(SquadMemberWarDataResponse* response);
    SquadMemberWarData* GetCurrentMemberWarData() const;

    // Score and result.
    int32_t GetCurrentSquadScore(SquadWarSquadType side) const;
    // 1 won, 0 draw, -1 lost.
    int32_t GetCurrentSquadWarResult() const;
    static int32_t CalculateVictoryPointsTaken(const BattleEntry* battle);

    // Rewards and the war-ended screen.
    SquadWarRewardData* GetCurrentPlayerCurrentWarReward() const;
    bool RemoveCurrentPlayerCurrentWarReward();
    bool ClaimCurrentPlayerCurrentWarReward();
    // Answers whether the claim went out: one of an expired reward does not, and the player is told.
    bool ClaimSquadWarReward(const std::string& warId);
    bool ShowWarEndedScreen();
    void CloseWarEndedScreen();

    // Where the war button leads, and the ways to and from the war board.
    void LaunchSquadWarFlow();
    void EnterWarBoardMode();
    void ExitWarBoardMode(Delegate<void()> onComplete);
    void StartTranstionFromWarBaseToWarBoard();
    void CheckForWarboardForceExit();
    void ShowInfoScreen(UXButton* button);
    void OnAcceptInsufficientLevel(const Cookie& cookie);

    // War events of the squad feed.
    void HandleWarEventMsg(SquadMsg* message);
    void UpdateUnderAttackStateForParticipant(SquadWarParticipantState* participant, uint32_t expirationTime);
    void UpdateAttackStateForBuffBase(SquadWarBuffBaseData* buffBase, uint32_t expirationTime);
    void DeductTurnFromParticipant(SquadWarParticipantState* participant);
    void ExchangeVictoryPoints(SquadWarParticipantState* attacker, SquadWarParticipantState* defender,
                               int32_t victoryPoints);
    // The battle's winner's tally of attacks or defences won.
    static void CountWin(SquadWarParticipantState* attacker, SquadWarParticipantState* defender, int32_t stars);
    void CaptureBuffBase(SquadWarBuffBaseData* buffBase, const SquadWarSquadData* attackerSquad);
    void UpdateStringBasedOnSquad(const SquadWarSquadData* side, std::string& text) const;

    // Under attack and may-attack checks.
    bool IsOpponentUnderAttack(const SquadWarParticipantState* participant) const;
    bool IsBuffBaseUnderAttack(const SquadWarBuffBaseData* buffBase) const;
    SquadWarScoutState CanAttackOpponent(const SquadWarParticipantState* participant) const;
    SquadWarScoutState CanAttackBuffBase(const SquadWarBuffBaseData* buffBase) const;
    SquadWarScoutState CanAttackCurrentlyScoutedOpponent() const;
    SquadWarScoutState CanAttackCurrentlyScoutedBuffBase() const;

    // Scouting.
    bool CanScoutWarMember(const std::string& memberId, std::string& message) const;
    bool CanScoutBuffBase(const SquadWarBuffBaseData* buffBase, std::string& message) const;
    bool ScoutWarMember(const std::string& memberId);
    bool ScoutBuffBase(const std::string& buffBaseUid);
    std::string GetCurrentlyScoutedBuffBaseId() const;
    SquadWarBuffBaseData* GetCurrentlyScoutedBuffBaseData() const;
    void ReleaseCurrentlyScoutedBuffBase();
    bool IsCurrentlyScoutingOwnedBuffBase() const;
    bool EnsurePlayerHasTroops() const;
    void BattleInitializationShowBuffs(bool showOpponentBuffs);
    void OnBattleReady();
    void OnSameFactionScoutReady();

    // Attacks on what was scouted.
    void StartAttackOnScoutedWarMember();
    void StartAttackOnScoutedBuffBase();

    // The war party and matchmaking.
    void StartMatchMakingPreparation();
    bool IsEligibleForWarParty(const SquadMember* member) const;
    bool WarPartyAdd(const SquadMember* member);
    bool WarPartyRemove(const std::string& memberId);
    bool IsMemberInWarParty(const std::string& memberId) const;
    // Whether the party listed holds the member in the squad: only while it is being chosen, searched for, or at war
    // before the cooldown, when the server has freed it.
    bool IsMemberHeldByWarParty(const std::string& memberId) const;
    int32_t GetWarPartyCount() const;
    // Below zero when a goes first.
    static int32_t SortPotentialWarParty(const SquadMember* a, const SquadMember* b);
    void StartMatchMaking(bool allowSameFaction);
    void CancelEnteringMatchmaking();
    void CancelMatchMaking();
    void CancelMatchMakingTakeAction();
    void OnWarMatchMakingBegin();
    bool IsCurrentSquadMatchmaking() const;
    static bool IsSquadMemberInWarOrMatchmaking(const SquadMember* member);
    bool CanStartSquadWar() const;
    const std::vector<std::string>& WarParty() const { return warParty; }

    int32_t NumParticipants = 0;
    Ref<SquadWarData> CurrentSquadWar;
    bool MatchMakingPrepMode = false;

private:
    void OnScoutPlayerSuccess(SquadMemberWarDataResponse* response, const Cookie& cookie);
    // The scout's request goes out as the player leaves home, and one that brings no base to look at leaves him there.
    static void LeaveHomeToScout(ICommand* command);
    static void StayHomeAfterScouting();
    void OnScoutPlayerFailure(uint32_t status, const Cookie& cookie);
    void OnBuffBaseStatusSuccess(SquadWarBuffBaseResponse* response, const Cookie& cookie);
    void OnBuffBaseStatusFailure(uint32_t status, const Cookie& cookie);
    void OnAttackStartSuccess(BattleIdResponse* response, const Cookie& cookie);
    void OnAttackPlayerStartFailure(uint32_t status, const Cookie& cookie);
    void OnAttackBuffBaseStartFailure(uint32_t status, const Cookie& cookie);
    void OnClaimSuccess(CrateDataResponse* response, const Cookie& cookie);
    void OnClaimFailure(uint32_t status, const Cookie& cookie);
    void OnMatchmakingActionDone(bool success, const Cookie& cookie);
    void ShowPlayerInstructionErrorBasedOnStatus(uint32_t status, bool buffBaseBattle) const;
    void LogScoutBIGameAction(const std::string& id) const;
    void ShowWarText(const std::string& text) const;
    bool PlayCrateAnimation(CrateDataResponse* response);
    void ScheduleWarBoardLighting(EventId when);

    Weak<SquadController> controller;
    SquadWarStatusType previousStatus = SquadWarStatusType::PhaseOpen;
    std::string currentlyScoutedBuffBaseId;
    std::vector<std::string> warParty;
    Ref<SquadMemberWarData> currentMemberWarData;
    Ref<SquadWarParticipantState> currentParticipantState;
    bool waitingForTransition = false;
    bool clockRegistered = false;
};

// Gives both sides of a war battle the buffs of the bases that their squads hold.
class SquadWarBuffManager final : public Object, public virtual IEventObserver {
public:
    explicit SquadWarBuffManager(SquadController* controller);
    void Destroy();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    static void AddWarBuffs(BattleType type, const std::vector<std::string>& attackerBuffs,
                            const std::vector<std::string>& defenderBuffs);

private:
    static void ClearWarBuffs();

    Weak<SquadController> controller;
};

}  // namespace kelvos
