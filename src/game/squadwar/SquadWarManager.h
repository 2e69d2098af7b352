#pragma once

#include "game/battle/BattleType.h"
#include "game/squadwar/SquadWarData.h"

namespace kelvos {

class SquadMemberWarData;
class SquadMemberWarDataResponse;
class SquadMsg;
class SquadWarData;
class SquadWarParticipantState;
class SquadWarRewardData;
class SquadWarSquadData;
class UXButton;
class WarScheduleVO;

// Follows the squad's war through its phases, and scouts and attacks in it.
class SquadWarManager final : public Object {
public:
    SquadWarStatusType GetCurrentStatus() const;
    bool WarExists() const;
    WarScheduleVO* GetCurrentWarScheduleData() const;
    SquadWarSquadData* GetSquadData(SquadWarSquadType side) const;
    SquadWarParticipantState* GetCurrentParticipantState() const;
    SquadWarParticipantState* GetCurrentOpponentState() const;
    SquadMemberWarData* GetCurrentMemberWarData() const;
    SquadWarRewardData* GetCurrentPlayerCurrentWarReward() const;
    std::vector<std::string> GetBuffBasesOwnedBySquad(const std::string& squadId) const;
    void EndSquadWar();

    std::string GetCurrentlyScoutedBuffBaseId() const;
    bool IsCurrentlyScoutingOwnedBuffBase() const;
    void ReleaseCurrentlyScoutedBuffBase();
    SquadWarScoutState CanAttackCurrentlyScoutedOpponent() const;
    SquadWarScoutState CanAttackCurrentlyScoutedBuffBase() const;
    void StartAttackOnScoutedWarMember();
    void StartAttackOnScoutedBuffBase();

    void StartTranstionFromWarBaseToWarBoard();
    void ShowInfoScreen(UXButton* button);

    // What the squad services hand on.
    void UpdateSquadWar(SquadWarData* war);
    void ClearSquadWarData();
    void UpdateCurrentMemberWarData(SquadMemberWarDataResponse* response);
    void OnWarMatchMakingBegin();
    void CancelMatchMaking();
    void HandleWarEventMsg(SquadMsg* message);
    bool IsMemberInWarParty(const std::string& memberId) const;
    void Destroy();

    Ref<SquadWarData> CurrentSquadWar;
};

// Gives both sides of a war battle the buffs of the bases that their squads hold.
class SquadWarBuffManager final : public Object {
public:
    void AddWarBuffs(BattleType type, const std::vector<std::string>& attackerBuffs,
                     const std::vector<std::string>& defenderBuffs);
};

}  // namespace kelvos
