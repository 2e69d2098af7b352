/*
 * Ties server actions to the requests they send, mostly by alias: RequestOf lists the names and
 * types of the arguments, and ServerCommand joins a request with an action and a base command.
 * Starting, cancelling and buying out a contract share one request type, so the action alone tells
 * them apart. The spend request is a class because it has two forms and an array to write, and
 * switching equipment off is one because it overrides its failure handling.
 */
#pragma once

#include "game/battle/BattleDeploymentData.h"
#include "game/server/AbstractRequest.h"
#include "game/server/GameCommand.h"
#include "game/server/ICommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"

// Training, researching and spending units, and switching equipment.
namespace kelvos {

// Made with the training building's key, the unit's uid and a count.
using DeployableContractRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"constructor">,
                                            RequestArg<"unitTypeId">, RequestArg<"quantity", int32_t>>;
using DeployableUpgradeStartRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"buildingId">, RequestArg<"troopUid">>;
using RemoveDeployablesRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"deployablesToRemove", OrderedMap<std::string, int32_t>>>;

using DeployableStartContractCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_DEPLOYABLE_TRAIN, DeployableContractRequest>;
using DeployableCancelContractCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_DEPLOYABLE_CANCEL, DeployableContractRequest>;
using DeployableBuyoutContractCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_DEPLOYABLE_BUYOUT, DeployableContractRequest>;
using DeployableUpgradeStartCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START, DeployableUpgradeStartRequest>;
using RemoveDeployablesCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_DEPLOYABLE_REMOVE, RemoveDeployablesRequest>;

// The units that were put on the field since the last such request, or the squad's troops.
class DeployableSpendRequest final : public CurrentPlayerRequest {
public:
    // Sent as "battleId" in both forms of the request.
    std::string BattleId;
    // Follows from the constructor: false for a list of units, true for the squad's troops. It
    // goes out as "guildTroopsSpent".
    bool SquadDeployed;

    // Takes the list over by move and keeps its order; an empty list is kept as an empty array.
    DeployableSpendRequest(std::string battleId, std::vector<DeploymentRecord> units);
    // Makes the only record itself from the time and the board position, so the caller passes no
    // unit.
    DeployableSpendRequest(std::string battleId, uint32_t battleTime, int32_t boardX, int32_t boardZ);

    void ToJson(Serializer& serializer) const override;

private:
    // Holds exactly one record, with an empty uid, when the request stands for the squad's troops.
    std::vector<DeploymentRecord> units;
};

using DeployableSpendCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_DEPLOYABLE_SPEND, DeployableSpendRequest>;

// The id is the one that all levels of the equipment share.
using EquipmentIdRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"equipmentId">>;
using EquipmentUpgradeStartRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"buildingId">, RequestArg<"equipmentUid">>;

using ActivateEquipmentCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_EQUIPMENT_ACTIVATE, EquipmentIdRequest>;
using EquipmentUpgradeStartCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_EQUIPMENT_UPGRADE_START, EquipmentUpgradeStartRequest>;

// Inherits the constructors, so it is made just as the plain alias of ActivateEquipmentCommand is;
// only the handling of a failure differs.
class DeactivateEquipmentCommand final
    : public ServerCommand<GameActionCommand, ServerAction::PLAYER_EQUIPMENT_DEACTIVATE, EquipmentIdRequest> {
public:
    using ServerCommand::ServerCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

}  // namespace kelvos
