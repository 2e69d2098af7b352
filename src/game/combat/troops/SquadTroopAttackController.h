#pragma once

#include "game/battle/CountMap.h"
#include "game/board/TeamType.h"
#include "game/combat/troops/AbstractDeployableController.h"
#include "game/core/math/IntPosition.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class TroopTypeVO;

// Turns the one deployment of the squad's donated troops into a file of them, largest first.
class SquadTroopAttackController final : public AbstractDeployableController {
public:
    SquadTroopAttackController();

    void DeploySquadTroops(IntPosition boardPos);
    // For replays: the troops are given, as uid to count.
    void DeploySquadTroops(IntPosition boardPos, const CountMap& troops);
    // Called every step; starts the file once a deployment was accepted.
    void UpdateSquadTroopSpawnQueue(TeamType team);
    void Reset();

    bool Spawning = false;

private:
    void OnDeploy();
    void PlaceSquadFlag(FactionType faction) const;
    void CreateSpawnTimer(TeamType team);
    void OnSpawnTimer(uint32_t id, const Cookie& team);

    std::deque<Ref<TroopTypeVO>> spawnQueue;
    IntPosition spawnPosition;
    int32_t currentOffsetIndex = 0;
    uint32_t currentTimerId = 0;
};

}  // namespace kelvos
