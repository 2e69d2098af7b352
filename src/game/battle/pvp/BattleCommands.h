#pragma once

#include "game/battle/pvp/PvpTarget.h"
#include "game/economy/contracts/Contract.h"
#include "game/server/AbstractCommand.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ICommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"
#include "game/server/commands/BattleEndRequest.h"
#include "game/server/commands/MissionCommands.h"

namespace kelvos {

class BattleEntry;
class Json;
class Tournament;

// Asks for a particular player as the opponent.
using PvpRevengeRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"opponentId">>;

// Opens a battle against the opponent that the player holds.
class PvpBattleStartRequest final : public PlayerIdChecksumRequest {
public:
    PvpBattleStartRequest(std::string targetId, std::string cmsVersion, std::string pvpMissionUid);

    void ToJson(Serializer& serializer) const override;

    std::string TargetId;
    std::string CmsVersion;
    std::string PvpMissionUid;

private:
    std::string planetId;
};

// A finished battle as the server has recorded it.
class PvpBattleEndResponse final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;

    Ref<kelvos::BattleEntry> BattleEntry;
    // Empty unless the attacker is in a tournament.
    Ref<Tournament> TournamentData;
};

// Searches for an opponent. Most refusals only send the player home.
class PvpGetNextTargetCommand final
    : public ServerCommand<GameCommand, ServerAction::PLAYER_PVP_GET_NEXT_TARGET, PvpGetNextTargetRequest, PvpTarget> {
public:
    using ServerCommand::ServerCommand;

    // The search has been given up: whatever the answer is, it must not disturb what runs by then.
    void Abandon();

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;

private:
    bool abandoned = false;
};

// Asks for revenge on an attacker. Most refusals only show an alert.
class PvpRevengeCommand final : public ServerCommand<GameActionCommand, ServerAction::PLAYER_PVP_GET_REVENGE_TARGET,
                                                     PvpRevengeRequest, PvpTarget> {
public:
    using ServerCommand::ServerCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

using PvpReleaseTargetcommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_PVP_RELEASE_TARGET, PlayerIdChecksumRequest>;
using PvpBattleStartCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_PVP_BATTLE_START, PvpBattleStartRequest>;
using PvpBattleEndCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_PVP_BATTLE_COMPLETE, BattleEndRequest, PvpBattleEndResponse>;
using PveMissionStartCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_PVE_START, MissionIdRequest, BattleIdResponse>;
using PveMissionCompleteCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_PVE_COMPLETE, BattleEndRequest>;
using PveMissionCollectCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_PVE_COLLECT, MissionIdRequest>;

}  // namespace kelvos
