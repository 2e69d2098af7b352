/*
 * Builds and writes the report of units spent in a battle, and picks out the one failure of
 * switching equipment off that is handled apart. Both constructors fill the same list, so a single
 * ToJson serves units and squad troops.
 */
#include "game/server/commands/DeployableCommands.h"

#include "game/server/ServerConstants.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

DeployableSpendRequest::DeployableSpendRequest(std::string battleId, std::vector<DeploymentRecord> units)
    : BattleId(std::move(battleId)), SquadDeployed(false), units(std::move(units)) {}

// A squad drop becomes one record with an empty uid: time 5000 at board 3, 4 gives {"",
// "SquadTroopPlaced", 5000, 3, 4}.
DeployableSpendRequest::DeployableSpendRequest(std::string battleId, uint32_t battleTime, int32_t boardX,
                                               int32_t boardZ)
    : BattleId(std::move(battleId)),
      SquadDeployed(true),
      units{{.Uid = "", .Action = "SquadTroopPlaced", .Time = battleTime, .BoardX = boardX, .BoardZ = boardZ}} {}

void DeployableSpendRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    serializer.AddString("battleId", BattleId);
    serializer.AddBool("guildTroopsSpent", SquadDeployed);
    serializer.AddArrayOfObjects("units", units);
}

OnCompleteAction DeactivateEquipmentCommand::OnFailure(uint32_t status, const Json& data) {
    // Only this status goes to EatFailure; every other one keeps the handling of
    // GameActionCommand.
    if (status == ServerConstants::DEACTIVATE_EQUIPMENT_FAILED) {
        return EatFailure(status, data);
    }
    return GameActionCommand::OnFailure(status, data);
}

}  // namespace kelvos
