/*
 * Defines the requests and answers for starting, updating and completing a raid defense, and joins
 * them to their server actions. Some answers change the current player as they are read, so those
 * commands need no success handler here.
 */
#pragma once

#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"
#include "game/server/commands/BattleEndRequest.h"

// Raid defenses: waves of attackers against the player's own base.
namespace kelvos {

using RaidDefenseStartRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"planetId">, RequestArg<"raidMissionId">>;
using RaidUpdateRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"planetId">>;
using RaidMissionIdRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"raidMissionId">>;

// Adds only a logged error for a result that is not an object; the battle id itself is read by
// BattleIdResponse.
class RaidDefenseStartResponse final : public BattleIdResponse {
public:
    void FromObject(const Json& obj) override;
};

// Sets the player's current raid.
class RaidUpdateResponse final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;
};

// The usual end-of-battle report with the raid's last wave added after the base's members.
class RaidDefenseCompleteRequest final : public BattleEndRequest {
public:
    RaidDefenseCompleteRequest(EndPvEBattleTO* outcome, std::string lastWaveId)
        : BattleEndRequest(outcome), lastWaveId(std::move(lastWaveId)) {}

    void ToJson(Serializer& serializer) const override;

private:
    // Sent as "waveId" through AddStringOrNull.
    std::string lastWaveId;
};

// Sets the next raid and the player's crates.
class RaidDefenseCompleteResponse final : public AbstractResponse {
public:
    // Stays empty when the answer names no crate, which also decides how the crates are taken in.
    std::string AwardedCrateUid;

    // Changes the player's raid and crates directly; only the awarded uid is kept in the response.
    void FromObject(const Json& obj) override;
};

using RaidDefenseStartCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_RAIDS_START,
                                              RaidDefenseStartRequest, RaidDefenseStartResponse>;
using RaidUpdateCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_RAIDS_UPDATE, RaidUpdateRequest, RaidUpdateResponse>;
using RaidDefenseCompleteCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_RAIDS_COMPLETE,
                                                 RaidDefenseCompleteRequest, RaidDefenseCompleteResponse>;

}  // namespace kelvos
