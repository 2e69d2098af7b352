/*
 * Ties each war action to its request and response in the same way as the ordinary squad commands,
 * whose troop request and donation types it shares. An attack runs from a start command, answered
 * with a battle id, to a complete command, which sends a BattleEndRequest and may bring back a
 * battle log entry. Both start commands go through SquadWarAttackCommand for its stricter handling
 * of failures. The status and scouting answers keep some parts raw and turn others into records.
 */
#pragma once

#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ICommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"
#include "game/server/commands/BattleEndRequest.h"
#include "game/server/commands/CrateCommands.h"
#include "game/server/commands/DeployableCommands.h"
#include "game/server/commands/SquadCommands.h"
#include "game/staticdata/json/Json.h"

// Squad wars: their state, scouting, attacks, matchmaking and rewards.
namespace kelvos {

class BattleEntry;
class CreatureTrapData;
class SquadMemberWarData;
class SquadWarBuffBaseData;

using GetSquadWarStatusRequest = RequestOf<CurrentPlayerRequest, RequestArg<"warId">>;
using SquadWarGetBuffBaseStatusRequest = RequestOf<CurrentPlayerRequest, RequestArg<"buffBaseUid">>;
using SquadWarParticipantIdRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"participantId">>;
using SquadWarStartMatchmakingRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"participantIds", std::vector<std::string>>,
              RequestArg<"isSameFactionWarAllowed", bool>>;

// These two add the versions, and the second also the battle's seeds, as they are when the batch is written.
class SquadWarAttackBuffBaseRequest final : public RequestOf<PlayerIdChecksumRequest, RequestArg<"buffBaseUid">> {
public:
    using RequestOf::RequestOf;

    // Writes the target through RequestOf first, then cmsVersion and battleVersion.
    void ToJson(Serializer& serializer) const override;
};

class SquadWarAttackPlayerStartRequest final : public RequestOf<PlayerIdChecksumRequest, RequestArg<"opponentId">> {
public:
    using RequestOf::RequestOf;

    // Sends the versions as an attack on a buff base does, then both halves of the seed as
    // strings, simSeedA and simSeedB.
    void ToJson(Serializer& serializer) const override;
};

// Built on AbstractRequest, without the checksum part that the attack requests inherit; its ToJson
// therefore adds the player's id itself.
class SquadWarClaimRewardRequest final : public RequestOf<AbstractRequest, RequestArg<"warId">> {
public:
    using RequestOf::RequestOf;

    void ToJson(Serializer& serializer) const override;
};

// A snapshot of one war. Squads and buff bases stay raw, while the limits of its phases are plain
// numbers, zero until read.
class GetSquadWarStatusResponse final : public AbstractResponse {
public:
    std::string Id;
    Json Squad1Data;  // the player's squad
    Json Squad2Data;
    Json BuffBaseData;
    int32_t StartTimeStamp = 0;
    // This and the four stamps below are taken over one by one as sent; their order is not checked
    // on reading.
    int32_t PrepGraceStartTimeStamp = 0;
    int32_t PrepEndTimeStamp = 0;
    int32_t ActionGraceStartTimeStamp = 0;
    int32_t ActionEndTimeStamp = 0;
    int32_t CooldownEndTimeStamp = 0;
    bool RewardsProcessed = false;
    // The newest message of the squad's feed when the war was read: the war holds what each of them told.
    std::string LastNotificationId;

    void FromObject(const Json& obj) override;
};

// One member's war base and what defends it.
class SquadMemberWarDataResponse final : public AbstractResponse {
public:
    // Null when the result was not an object, in which case the fields below keep their defaults
    // too.
    Ref<SquadMemberWarData> MemberWarData;
    // Keyed by troop uid. The senders are not kept, so it cannot tell who gave what.
    OrderedMap<std::string, int32_t> DonatedSquadTroops;
    OrderedMap<std::string, int32_t> Champions;
    std::vector<std::string> Equipment;
    std::vector<Ref<CreatureTrapData>> CreatureTraps;
    // Just the "code" inside "scoutingStatus", not the whole status object.
    uint32_t ScoutingStatus = 0;

    // Meant for a fresh response: donated counts are added to what the map holds, so reading the
    // same result twice would double them, whereas the champions, equipment and traps are
    // replaced.
    void FromObject(const Json& obj) override;
};

class SquadWarBuffBaseResponse final : public AbstractResponse {
public:
    // Null unless the result was an object. The type is qualified because the member has the same
    // name and would hide it inside the class.
    Ref<kelvos::SquadWarBuffBaseData> SquadWarBuffBaseData;

    void FromObject(const Json& obj) override;
};

// The start of a war attack. Beyond the squad's ordinary refusals every failure is fatal at once.
class SquadWarAttackCommand : public SquadGameActionCommand {
public:
    using SquadGameActionCommand::SquadGameActionCommand;

protected:
    // Refusals that SquadUtils counts as not fatal go to EatFailure, whose action is returned. Any
    // other status ends in Desync, and a ban passes through HandleFailure on the way.
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

using GetSquadWarStatusCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_WAR_STATUS,
                                               GetSquadWarStatusRequest, GetSquadWarStatusResponse>;
using GetSquadMemberWarDataCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_WAR_GET_PARTICIPANT,
                                                   PlayerIdRequest, SquadMemberWarDataResponse>;
using GetSquadMemberSyncedWarDataCommand =
    ServerCommand<SquadGameActionCommand, ServerAction::GUILD_WAR_GET_SYNCED_PARTICIPANT, PlayerIdChecksumRequest,
                  SquadMemberWarDataResponse>;
using ScoutSquadWarParticipantCommand = ServerCommand<SquadGameActionCommand, ServerAction::GUILD_WAR_SCOUT_PLAYER,
                                                      SquadWarParticipantIdRequest, SquadMemberWarDataResponse>;
using SquadWarGetBuffBaseStatusCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_WAR_GET_BASE_STATUS,
                                                       SquadWarGetBuffBaseStatusRequest, SquadWarBuffBaseResponse>;

using SquadWarAttackBuffBaseCommand = ServerCommand<SquadWarAttackCommand, ServerAction::GUILD_WAR_ATTACK_BASE_START,
                                                    SquadWarAttackBuffBaseRequest, BattleIdResponse>;
using SquadWarAttackPlayerStartCommand =
    ServerCommand<SquadWarAttackCommand, ServerAction::GUILD_WAR_ATTACK_PLAYER_START, SquadWarAttackPlayerStartRequest,
                  BattleIdResponse>;
// A war battle's end: the entry of the player's battle log that the server made of it, if it tells one.
class WarBattleEndResponse final : public AbstractResponse {
public:
    // Null when the result has no "battleId" string, so test it before use.
    Ref<kelvos::BattleEntry> BattleEntry;

    // Calls SetupExpendedTroops once the entry is filled, so the caller gets it ready to use.
    void FromObject(const Json& obj) override;
};

using SquadWarAttackBuffBaseCompleteCommand =
    ServerCommand<SquadGameActionCommand, ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE, BattleEndRequest,
                  WarBattleEndResponse>;
using SquadWarAttackPlayerCompleteCommand =
    ServerCommand<SquadGameActionCommand, ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE, BattleEndRequest,
                  WarBattleEndResponse>;
using SquadWarSpendDeployablesCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_WAR_DEPLOYABLE_SPEND, DeployableSpendRequest>;

using SquadWarStartMatchmakingCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_WAR_MATCHMAKING_START, SquadWarStartMatchmakingRequest>;
using SquadWarCancelMatchmakingCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_WAR_MATCHMAKING_CANCEL, PlayerIdChecksumRequest>;
using SquadWarTroopRequestCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_WAR_TROOPS_REQUEST, TroopSquadRequest>;
using SquadWarTroopDonateCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_WAR_TROOPS_DONATE, TroopDonateRequest, TroopDonateResponse>;
using SquadWarClaimRewardCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_WAR_CLAIM, SquadWarClaimRewardRequest, CrateDataResponse>;

}  // namespace kelvos
