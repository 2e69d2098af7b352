#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class BattleEntry;
class BattleParticipant;
class PvpBattleEndResponse;
class PvpCountdownView;
class PvpGetNextTargetCommand;
class PvpTarget;

// Takes the player from the attack button to a battle against another player: the search behind a
// covered screen, its cost, the countdown, and the way home when no opponent is found.
class PvpManager final : public Object, public virtual IEventObserver {
public:
    PvpManager();

    int32_t GetPvpMatchCost() const;
    void PurchaseNextBattle();
    void StartRevenge(const std::string& opponentId);
    void ReleasePvpTarget();
    // Ends the countdown to the battle, if one is running.
    void KillTimer();
    void HandleNotEnoughCreditsForNextBattle();
    void OnPvpBattleComplete(PvpBattleEndResponse* endResponse, const Cookie& cookie);

    // `sharerPlayerId` is empty for the player's own battles.
    void ReplayBattle(const std::string& battleId, BattleParticipant* defender, const std::string& sharerPlayerId);
    std::vector<BattleEntry*> GetBattlesThatHappenOffline() const;

    // For the target commands, when a refusal needs no reload.
    void OnPvpGetNextTargetFailure();
    void OnPvpRevengeFailure(uint32_t status);
    void OnPvpCheatTargetFound(PvpTarget* target, const Cookie& cookie);

    static std::string PVPOpponentNotFoundMessage(const std::string& cause);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    Ref<PvpTarget> CurrentPvpTarget;

private:
    void KillSearchTimer();
    void PVPSearchTimeOut();
    void OnPvpTargetFound(PvpTarget* target, const Cookie& cookie);
    void OnAbandonedTargetFound(PvpTarget* target, const Cookie& cookie);
    void SpendSearchCost(const PvpTarget* target) const;
    void OnPvpError();
    void OnPvpRevengeFound(PvpTarget* target, const Cookie& cookie);
    void OnPvpRevengeError();
    bool OnTargetReady(PvpTarget* target, bool isRevenge);
    void AbandonFoundTarget();
    void ReturnHomeBehindWipe();
    void OnBattleReady();

    // The price of a search for headquarters level 1, 2 and so on.
    std::vector<int32_t> costByHqLevel;
    Ref<PvpCountdownView> countdown;
    Ref<PvpGetNextTargetCommand> nextTargetCommand;
    uint32_t pvpSearchTimerId = 0;
    // The opponent of the revenge being fought; empty for any other battle.
    std::string avengedOpponentId;
};

}  // namespace kelvos
