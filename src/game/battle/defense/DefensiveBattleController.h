#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/math/IntPosition.h"
#include "game/core/math/Rand.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

class CampaignMissionVO;
class DefenseTroopGroup;
class DefenseWave;
class TroopTypeVO;

// Sends the waves of a defensive mission against the player's base, each after the one before has
// been wiped out.
class DefensiveBattleController final : public Object, public virtual IEventObserver, public virtual ISimTimeObserver {
public:
    DefensiveBattleController();

    // "encounter delay encounter delay encounter ..."
    static std::vector<DefenseWave*> ParseWaves(const std::string& waveData);
    // "troop,quantity,direction,spread,range,seconds ..."; nothing when a field cannot be read.
    static std::optional<std::vector<DefenseTroopGroup*>> ParseTroopGroups(const std::string& uid,
                                                                           const std::string& encounterData,
                                                                           int32_t directionOffset);
    // The point at that angle on a square of side `gridSize` around the middle of the board.
    static IntPosition GetBoardEdge(int32_t degrees, int32_t gridSize);
    static IntPosition GetNearestValidBoardPosition(int32_t locX, int32_t locZ);

    void StartDefenseMission(CampaignMissionVO* mission);
    void EndEncounter();
    bool Active() const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    // Lands the groups that fall due in the step that begins, ahead of the step's timers.
    void OnSimTime(uint32_t dt) override;

    bool AllWavesClear = false;

private:
    void DeployNextWave(uint32_t id, const Cookie& cookie);
    void DeployGroup(const DefenseTroopGroup* group);
    void DeployTroop(TroopTypeVO* troopType, const DefenseTroopGroup* group, int32_t index);
    void EndWaveIfBeaten();
    void EndCurrentWave();

    Ref<CampaignMissionVO> currentMission;
    std::vector<Ref<DefenseWave>> waves;
    size_t wavesDeployed = 0;
    // Empty between two waves.
    Ref<DefenseWave> currentWave;
    std::vector<uint32_t> timers;
    // A wave's groups that are still to land, in the order of the wave, each with the end of the step from which
    // on it is due, on `stepEnd`'s count.
    struct DueGroup {
        uint64_t due = 0;
        Ref<DefenseTroopGroup> group;
    };
    std::vector<DueGroup> dueGroups;
    // The milliseconds of the steps that the defence has seen, up to the end of the current one; the timers count
    // alike, from a step's end.
    uint64_t stepEnd = 0;
    // The waves' directions come from a copy of the battle's generator taken when the defence begins. Drawn from
    // the generator itself, they would step it where a replay, which lands the recorded troops and sends no
    // waves, does not.
    RandSimSeed waveRandom;
};

}  // namespace kelvos
