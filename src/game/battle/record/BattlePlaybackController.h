#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class BattleAttributes;
class BattleEntry;
class BattleRecord;
class IBattleAction;

// Replays a record: sets the battle up as it was, and carries each action out at its time through
// the same controllers that the player's input went through.
//
// An action that was made between two steps is recorded with the time of the earlier one. Its timer
// is set one millisecond later, and so fires at the start of the next step, before any system.
class BattlePlaybackController final : public Object, public virtual IEventObserver {
public:
    static constexpr uint32_t DEFAULT_PLAYBACK_SCALE = 1;
    static constexpr uint32_t MAX_PLAYBACK_SCALE = 4;

    BattlePlaybackController();

    void InitPlayback(BattleRecord* battleRecord, BattleEntry* battleEntry);
    void StartPlayback();
    // Restores the speed, and logs whether the outcome matched the record's.
    void EndPlayback();
    void DiscardLastReplay();
    void ReplayLastBattleOrReplay();

    // Steps through the speeds 1 to 4 and round again.
    void FastForward();
    // Toggles between paused and normal speed.
    void Pause();
    void SetDefaultPlaybackScale() { CurrentPlaybackScale = DEFAULT_PLAYBACK_SCALE; }
    void ScalePlaybackTime();

    void LogReplayViewed(const std::string& battleId, const std::string& defenderPlayerId,
                         const std::string& sharerPlayerId);
    // Whether every action of the record has had its turn; a replay's attackers then have all come.
    bool AllActionsCarriedOut() const { return timers.empty(); }

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // 0 while paused.
    uint32_t CurrentPlaybackScale = DEFAULT_PLAYBACK_SCALE;
    Ref<BattleRecord> CurrentBattleRecord;
    Ref<BattleEntry> CurrentBattleEntry;
    Ref<BattleAttributes> RecordBattleAttr;
    Ref<BattleAttributes> PlaybackBattleAttr;

private:
    void ScheduleAction(IBattleAction* action);
    void OnActionTimer(uint32_t id, const Cookie& cookie);
    void OnReplayRequested();
    void LogVerdict() const;

    // The actions' timers that have yet to fire.
    std::vector<uint32_t> timers;
};

}  // namespace kelvos
