#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class AlertWithCheckBoxScreen;
class BuildingHoloEffect;
class CampaignMissionVO;
class EndPvEBattleTO;
class RaidDefenseCompleteResponse;
class SmartEntity;

// Raids are defensive missions that the server offers in time windows. This follows the windows,
// asks before a raid is fought or skipped, and reports its start and end to the server.
class RaidDefenseController final : public Object,
                                    public virtual IEventObserver,
                                    public virtual IViewClockTimeObserver {
public:
    using OnStarted = Delegate<void(const std::string& battleId)>;

    RaidDefenseController();

    bool AreRaidsAccessible() const;
    bool IsRaidAvailable() const;
    // Until the open window closes, or else until the next one opens.
    int32_t GetRaidTimeSeconds() const;
    uint32_t GetSecondsLeftBeforeRaidEnds() const;
    uint32_t GetSecondsTillNextRaid() const;
    bool SquadTroopDeployAllowed() const;

    void StartCurrentRaidDefense();
    void AttemptToShowRaidWaitConfirmation();
    void ShowRaidInfo();

    // Both always call back, also for a mission that is no longer the current raid.
    void SendRaidDefenseStart(CampaignMissionVO* raidMission, OnStarted onStarted);
    void SendRaidDefenseComplete(CampaignMissionVO* raidMission, Delegate<void()> endRaidCallback,
                                 EndPvEBattleTO* endBattleTO);
    void OnStartRaidDefenseMission();
    void RegisterBattleObservers();
    void UnregisterBattleObservers();

    void OnViewClockTime(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    Color ActiveRaidColor{0.9f, 0.0f, 0.0f, 1.0f};
    Color InactiveColor{0.95f, 0.84f, 0.18f, 1.0f};
    Color InactiveTickerColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The encounter of the wave in which the last raid ended.
    std::string FinalWaveIdOfLastDefense;

private:
    void ResumeWatchingWindows();
    void SetupRaidUpdateTimer();
    void UpdateRaidExpiration();
    void SendRaidDefenseUpdate();
    void OnRaidUpdateSuccess();
    void CreateScoutHolo();
    void DestroyScoutHolo();
    AlertWithCheckBoxScreen* CreateConfirmation(const std::string& titleId, const std::string& messageId,
                                                Delegate<void(const Cookie&, bool)> onClosed) const;
    void StartRaid();
    void OnRaidCompleteSuccessWrapper(RaidDefenseCompleteResponse* response, const Cookie& cookie);
    void ShowAwardedCrate();
    void OnEntityKilledInRaid(SmartEntity* entity);

    // Losing one of these buildings takes the units that it trains out of the fight.
    std::vector<BuildingType> raidDefenseTrainerBindings;
    // The server time at which to ask for fresh raid data; 0 for never.
    uint32_t nextUpdateTimestamp = 0;
    // When the player began the defence, which its start carries: it goes out only once the battle has loaded.
    uint32_t defenceBegunAt = 0;
    Delegate<void()> onRaidEndCallback;
    int32_t raidStarsEarned = 0;
    std::string lastAwardedCrateUid;
    Ref<BuildingHoloEffect> scoutHolo;
};

}  // namespace kelvos
