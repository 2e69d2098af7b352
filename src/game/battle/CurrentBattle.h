#pragma once

#include "game/battle/BattleDeploymentData.h"
#include "game/battle/BattleType.h"
#include "game/battle/CountMap.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleParticipant.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/missions/ConditionVO.h"

namespace kelvos {

class BattleDeploymentData;
class Contract;

// Building key to the contract that keeps the building out of the fight.
using DisabledBuildingMap = OrderedMap<std::string, Ref<Contract>>;

// The battle being played or replayed: its history entry, plus what exists only while it runs.
//
// One object serves every battle. A field that the set-up does not assign keeps the value of the
// battle before, and the server and stored records have come to expect that.
class CurrentBattle final : public BattleEntry {
public:
    BattleType Type = BattleType::Pvp;
    bool IsReplay = false;
    bool Canceled = false;
    std::string BattleUid;
    std::string PvpMissionUid;
    std::string BattleMusic;
    std::string AmbientMusic;

    // The battle clock, in simulation milliseconds.
    uint32_t TimePassed = 0;
    // Whole seconds.
    int32_t TimeLeft = 0;
    int32_t InitialHealth = 0;
    int32_t CurrentHealth = 0;

    Ref<BattleDeploymentData> AttackerDeployableData;
    Ref<BattleDeploymentData> DefenderDeployableData;
    // The player's units that the battle itself provides; using them costs nothing.
    Ref<BattleDeploymentData> SeededPlayerDeployableData;
    bool MultipleHeroDeploysAllowed = false;

    // Loot that the server has fixed per building.
    SharedCounts BuildingLootCreditsMap;
    SharedCounts BuildingLootMaterialsMap;
    SharedCounts BuildingLootContrabandMap;
    // Loot that did not fit into the player's storage.
    int32_t LootCreditsDiscarded = 0;
    int32_t LootMaterialsDiscarded = 0;
    int32_t LootContrabandDiscarded = 0;

    // Building key to building uid.
    OrderedMap<std::string, std::string> DeadBuildingKeys;
    CountMap DefendingUnitsKilled;
    CountMap AttackingUnitsKilled;
    // The keys of the traps that went off; one may be listed twice.
    std::vector<std::string> UnarmedTraps;
    CountMap NumVisitors;

    bool PlayerDeployedGuildTroops = false;
    SharedCounts DefenderGuildTroopsAvailable;
    SharedCounts AttackerGuildTroopsAvailable;
    CountMap DefenderGuildTroopsDestroyed;
    CountMap AttackerGuildTroopsDeployed;
    SharedCounts DefenderChampionsAvailable;
    std::optional<DisabledBuildingMap> DisabledBuildings;

    // For analytics only.
    int32_t DefenderBaseScore = 0;
    int32_t DefenderHQLevel = 0;
};

}  // namespace kelvos
