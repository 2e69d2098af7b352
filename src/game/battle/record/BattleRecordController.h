#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/diagnostics/IPerformanceObserver.h"

namespace kelvos {

class BattleRecord;
class CurrentBattle;
class IBattleAction;
class PlacementAction;
class SmartEntity;
class SpecialAttack;
class UnitPlacedAction;

// Writes the live battle into a record: its set-up when it starts, the player's actions and the
// deaths while it runs, and its outcome at the end. Replays are never recorded.
class BattleRecordController final : public FrameRateObserver, public virtual IEventObserver {
public:
    BattleRecordController();

    void StartRecord();
    // Stops listening; the record stays.
    void EndRecord();
    void EraseRecord();
    uint32_t GetActionTime() const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnPerformanceFPS(float fps) override;

    // The record being written, or the last one.
    Ref<kelvos::BattleRecord> BattleRecord;

private:
    void RecordSetUp(const CurrentBattle* battle);
    void RecordForces(const CurrentBattle* battle);
    void RecordUnit(UnitPlacedAction* action, const SmartEntity* unit);
    void RecordSpecialAttack(PlacementAction* action, const SpecialAttack* attack);
    void RecordAbility(const SmartEntity* hero);
    void Record(IBattleAction* action);
    void RecordOutcome();
};

}  // namespace kelvos
