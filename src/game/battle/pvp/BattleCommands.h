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
    : public ServerCommand<GameCommand, "player.pvp.getNextTarget", PvpGetNextTargetRequest, PvpTarget> {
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
class PvpRevengeCommand final
    : public ServerCommand<GameActionCommand, "player.pvp.getRevengeTarget", PvpRevengeRequest, PvpTarget> {
public:
    using ServerCommand::ServerCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

using PvpReleaseTargetcommand = ServerCommand<GameActionCommand, "player.pvp.releaseTarget", PlayerIdChecksumRequest>;
using PvpBattleStartCommand = ServerCommand<GameActionCommand, "player.pvp.battle.start", PvpBattleStartRequest>;
using PvpBattleEndCommand =
    ServerCommand<GameActionCommand, "player.pvp.battle.complete", BattleEndRequest, PvpBattleEndResponse>;
using PveMissionStartCommand = ServerCommand<GameActionCommand, "player.pve.start", MissionIdRequest, BattleIdResponse>;
using PveMissionCompleteCommand = ServerCommand<GameActionCommand, "player.pve.complete", BattleEndRequest>;
using PveMissionCollectCommand = ServerCommand<GameActionCommand, "player.pve.collect", MissionIdRequest>;

}  // namespace kelvos
