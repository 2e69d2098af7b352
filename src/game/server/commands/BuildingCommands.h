#pragma once

#include "game/server/AbstractRequest.h"
#include "game/server/GameCommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/PositionMap.h"
#include "game/server/ServerCommand.h"

// What the player does with buildings. The model has already changed when one of these is made.
namespace kelvos {

class BuildingConstructRequest final : public PlayerIdChecksumRequest {
public:
    std::string BuildingUid;
    kelvos::Position Position;
    bool PayWithHardCurrency;
    std::string Tag;

    // The key is not sent: the server numbers buildings as the client does.
    BuildingConstructRequest(const std::string& buildingKey, std::string buildingUid, kelvos::Position position,
                             bool payWithHardCurrency, bool instant, bool prestige, std::string tag);

    void ToJson(Serializer& serializer) const override;

protected:
    bool CalculateChecksumManually() const override { return true; }
};

// Names the building whose job is started, bought out or cancelled.
class BuildingContractRequest : public PlayerIdChecksumRequest {
public:
    BuildingContractRequest(std::string buildingKey, bool isCancelOrBuyout, std::string tag = {});

    void ToJson(Serializer& serializer) const override;

protected:
    // Leaves the checksum to the subclass.
    BuildingContractRequest(std::string buildingKey, std::string tag);

    bool CalculateChecksumManually() const override { return true; }

private:
    std::string buildingKey;
    std::string tag;
};

class BuildingInstantUpgradeRequest final : public BuildingContractRequest {
public:
    BuildingInstantUpgradeRequest(const std::string& buildingKey, const std::string& nextLevelUid,
                                  const std::string& tag, bool prestige);
};

// The uid is that of the level which the walls are leaving.
using BuildingUpgradeAllWallsRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"buildingUid">>;
using BuildingSwapRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"buildingId">, RequestArg<"buildingUid">>;
using BuildingClearRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"instanceId">, RequestArg<"payWithHardCurrency", bool>>;
using BuildingCollectRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"buildingId">>;
using BuildingCollectAllRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"buildingIds", std::vector<std::string>>>;
using RearmTrapRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"buildingIds", std::vector<std::string>>>;
using BuildingCreatureCaptureStartRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"instanceId">, RequestArgIfSet<"creatureTroopUid">>;
using BuildingMoveRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"buildingId">, RequestArg<"position", Position>>;
using BuildingMultiMoveRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"positions", Ref<PositionMap>>>;
using WarBaseSaveRequest = RequestOf<CurrentPlayerRequest, RequestArg<"positions", Ref<PositionMap>>>;

using BuildingConstructCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_CONSTRUCT, BuildingConstructRequest>;
using BuildingUpgradeCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_UPGRADE, BuildingContractRequest>;
using BuildingContractBuyoutCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_BUYOUT, BuildingContractRequest>;
using BuildingContractCancelCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_CANCEL, BuildingContractRequest>;
using BuildingInstantUpgradeCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_INSTANT_UPGRADE, BuildingInstantUpgradeRequest>;
using BuildingUpgradeAllWallsCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_UPGRADE_ALL, BuildingUpgradeAllWallsRequest>;
using BuildingSwapCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_SWAP, BuildingSwapRequest>;
using BuildingMoveCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_MOVE, BuildingMoveRequest>;
using BuildingMultiMoveCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_MULTIMOVE, BuildingMultiMoveRequest>;
using BuildingClearCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_CLEAR, BuildingClearRequest>;
using BuildingCollectCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_COLLECT, BuildingCollectRequest>;
using BuildingCollectAllCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_BUILDING_COLLECT_ALL, BuildingCollectAllRequest>;
using BuildingCreatureCaptureStartCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_CAPTURE, BuildingCreatureCaptureStartRequest>;
using RearmTrapCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_REARM, RearmTrapRequest>;
// The editor is not told how its save went, so a refusal is no squad's ordinary one to forgive: it would leave the
// editor looking saved while the war kept the old layout. Only a player whom an officer has put out of the squad
// meanwhile is forgiven, told so and caught up with his squad, as after any squad action of his.
class WarBaseSaveCommand final
    : public ServerCommand<GameCommand, ServerAction::GUILD_WAR_BASE_SAVE, WarBaseSaveRequest> {
public:
    using ServerCommand::ServerCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

}  // namespace kelvos
