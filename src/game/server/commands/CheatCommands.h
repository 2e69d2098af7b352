/*
 * Declares the requests, replies and commands with which a developer changes a player's state on
 * the server. A command ties a ServerAction to a request type and, where the reply matters, to a
 * response type. Requests made of fixed keys are plain RequestOf aliases; a class is written out
 * only where a value may be left out, a key is chosen at run time, or the arguments need work
 * first. Some responses change the current player's model as they are read, while others keep the
 * result for the caller. The replies of several commands are read by the same response types as
 * the game's ordinary ones.
 */
#pragma once

#include "game/battle/pvp/BattleCommands.h"
#include "game/battle/pvp/PvpTarget.h"
#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ICommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"
#include "game/server/commands/EpisodeCommands.h"
#include "game/server/commands/MissionCommands.h"
#include "game/server/commands/PerkCommands.h"
#include "game/server/commands/RaidCommands.h"
#include "game/server/commands/SquadCommands.h"
#include "game/server/commands/SquadWarCommands.h"

// The server's development and test actions. No flow of the game sends them.
namespace kelvos {

// The name alone is enough here, because this header handles a record only through a pointer or a
// Ref. Code that reads or writes a record's contents needs the full type.
class BattleRecord;

// Units, prizes and currencies.

class CheatAddPrizeUnitsRequest final : public CurrentPlayerRequest {
public:
    using Counts = std::optional<OrderedMap<std::string, int32_t>>;

    // The two sets are independent. A nullopt leaves its key out of the JSON, whereas a map that
    // is present is handed to the serializer even if it has no entries, so the two are not
    // interchangeable.
    CheatAddPrizeUnitsRequest(Counts troops, Counts specialAttacks)
        : troops(std::move(troops)), specialAttacks(std::move(specialAttacks)) {}

    void ToJson(Serializer& serializer) const override;

private:
    // Goes out under the singular key "troop", not under the member's name.
    Counts troops;
    // Goes out under the singular key "specialAttack".
    Counts specialAttacks;
};

// A negative amount leaves that currency alone.
class CheatSetResourcesRequest final : public CurrentPlayerRequest {
public:
    // All five amounts start at -1, so a caller sets just the ones to change. With Credits at 500,
    // Crystals at 0 and the rest untouched, the JSON gets "credits": 500 and "crystals": 0 and
    // none of the other three keys.
    int32_t Credits = -1;
    int32_t Materials = -1;
    int32_t Contraband = -1;
    int32_t Crystals = -1;
    int32_t Reputation = -1;

    // The amounts are looked at when this runs, not when the request is made, so they may be set
    // in any order up to then.
    void ToJson(Serializer& serializer) const override;
};

using CheatDeployablesRequest = RequestOf<CurrentPlayerRequest, RequestArg<"amount", OrderedMap<std::string, int32_t>>>;
using CheatDeployableUpgradeRequest = RequestOf<CurrentPlayerRequest, RequestArg<"uids", std::vector<std::string>>>;
using CheatFastForwardContractsRequest = RequestOf<CurrentPlayerRequest, RequestArgAsText<"offset", double>>;

// Sets amounts of deployables by uid. The inherited constructor takes a finished request, whose
// map may hold several uids at once; the static method below covers the case of a single one.
class CheatDeployablesCommand final
    : public ServerCommand<GameCommand, ServerAction::CHEATS_DEPLOYABLE_SET, CheatDeployablesRequest> {
public:
    using ServerCommand::ServerCommand;

    // Makes a map of one entry and wraps it in a request and a command. It only returns the
    // command: sending it is left to the caller.
    static CheatDeployablesCommand* SetDeployableAmount(const std::string& troopUid, int32_t amount);
};

using CheatAddPrizeUnitsCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_PRIZES_ADD_UNITS, CheatAddPrizeUnitsRequest>;
using CheatClearPrizeUnitsCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_PRIZES_CLEAR_UNITS, PlayerIdRequest>;
using CheatSetResourcesCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_RESOURCES_SET, CheatSetResourcesRequest>;
using CheatDeployableUpgradeCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_DEPLOYABLE_UPGRADE, CheatDeployableUpgradeRequest>;
using CheatFastForwardContractsCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_CONTRACTS_TIME_TRAVEL, CheatFastForwardContractsRequest>;

// Equipment and crates.

using CheatEarnEquipmentShardRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"equipmentId">, RequestArg<"shardsToInvest", int32_t>>;
using CheatSetEquipmentRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"equipmentId">, RequestArg<"equipmentLevel", int32_t>>;
using CheatScheduleDailyCrateRequest =
    RequestOf<CurrentPlayerRequest, RequestArg<"rewardHour", int32_t>, RequestArg<"rewardMinute", int32_t>>;
using CheatAddCrateRequest =
    RequestOf<AbstractRequest, RequestArg<"playerId">, RequestArg<"crateId">, RequestArg<"context">,
              RequestArg<"planet">, RequestArgAsText<"hqLevel">, RequestArgAsText<"expiresInMinutes">>;

// The result is the player's crates.
class CheatAddCrateResponse final : public AbstractResponse {
public:
    // Changes the current player's crates directly and keeps nothing on the response. The daily
    // crate cheat uses this same class through the alias below, so a change here affects both
    // commands.
    void FromObject(const Json& obj) override;
};

using CheatScheduleDailyCrateResponse = CheatAddCrateResponse;

using CheatEarnEquipmentShardCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_EQUIPMENT_EARN_SHARD, CheatEarnEquipmentShardRequest>;
using CheatSetEquipmentCommand =
    ServerCommand<GameActionCommand, ServerAction::CHEATS_EQUIPMENT_SET, CheatSetEquipmentRequest>;
using CheatResetEquipment = ServerCommand<GameCommand, ServerAction::CHEATS_EQUIPMENT_RESET, PlayerIdRequest>;
using CheateAddCrateCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_CRATE_ADD, CheatAddCrateRequest, CheatAddCrateResponse>;
using CheatScheduleDailyCrateCommand = ServerCommand<GameCommand, ServerAction::CHEATS_CRATE_DAILY_SCHEDULE,
                                                     CheatScheduleDailyCrateRequest, CheatScheduleDailyCrateResponse>;

// Battles and raids.

// A match that fails as a revenge does.
class CheatMatchCommand : public GameCommand {
public:
    using GameCommand::GameCommand;

protected:
    // Both match commands below inherit this in place of GameCommand's own handling. The return
    // value tells a status that needs a reload, Desync, from one that the game can carry on after,
    // Ok.
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

using CheatAttackFakePlayerCommand =
    ServerCommand<CheatMatchCommand, ServerAction::CHEATS_PVP_MATCH_FAKE, PlayerIdRequest, PvpTarget>;
using CheatAttackPlayerCommand =
    ServerCommand<CheatMatchCommand, ServerAction::CHEATS_PVP_MATCH, PvpRevengeRequest, PvpTarget>;

using CheatGetBattleRecordRequest = RequestOf<AbstractRequest, RequestArg<"battleId">, RequestArg<"playerId">>;

// Holds a fetched battle record together with the id it was asked for by. The id comes from the
// command and not from the reply, since FromObject fills in only the record.
class CheatGetBattleRecordResponse final : public AbstractResponse {
public:
    std::string BattleId;
    // Set by FromObject, so there is nothing to read here before the reply has arrived.
    Ref<BattleRecord> ReplayData;

    explicit CheatGetBattleRecordResponse(std::string battleId) : BattleId(std::move(battleId)) {}

    // Reads the whole result as one BattleRecord, and replaces whatever ReplayData held before.
    void FromObject(const Json& obj) override;
};

// Fetches the record of one battle of the current player. Its request derives from
// AbstractRequest, so the player's id has to be passed as an argument of its own.
class CheatGetBattleRecordCommand final
    : public ServerCommand<GameCommand, ServerAction::CHEATS_GET_BATTLE_RECORD, CheatGetBattleRecordRequest,
                           CheatGetBattleRecordResponse> {
public:
    // Gives the same id to the request and to the response, so that whoever gets the record also
    // knows which battle it belongs to. The player's id is read here, which means that
    // Service::CurrentPlayer must be set before the command is made.
    explicit CheatGetBattleRecordCommand(const std::string& battleId);
};

// Sends a battle record to the server under a given battle id. It is the counterpart of
// CheatGetBattleRecordCommand, but takes the record from the caller.
class CheatSaveBattleRecordRequest final : public CurrentPlayerRequest {
public:
    // Only stores its arguments. The record is turned into JSON later, in ToJson.
    CheatSaveBattleRecordRequest(std::string battleId, BattleRecord* record);

    // Writes the battle id and the record first and the player's id last, the other way round from
    // the other hand-written requests here.
    void ToJson(Serializer& serializer) const override;

private:
    std::string battleId;
    Ref<BattleRecord> record;
};

// Sets one battle statistic, named at run time. RequestArg takes its key as a template argument,
// fixed when the code is compiled, which is why this request writes its own JSON.
class CheatSetBattleStatsRequest final : public CurrentPlayerRequest {
public:
    CheatSetBattleStatsRequest(std::string stat, int32_t value) : stat(std::move(stat)), value(value) {}

    void ToJson(Serializer& serializer) const override;

private:
    // Used as a JSON key beside those that PlayerIdRequest writes, so it has to differ from them.
    std::string stat;
    // Written whatever its sign; unlike the resource amounts, a negative value does not mean that
    // it is left out.
    int32_t value;
};

class CheatSetBattleStatsCommand final
    : public ServerCommand<GameCommand, ServerAction::CHEATS_BATTLE_STATS_SET, CheatSetBattleStatsRequest> {
public:
    using ServerCommand::ServerCommand;

    // The type given here becomes the stat of the request, and so the JSON key. The command is
    // returned unsent.
    static CheatSetBattleStatsCommand* CreateSetBattleStatsCommand(const std::string& type, int32_t amount);
};

using CheatSaveBattleRecordCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_SAVE_BATTLE_RECORD, CheatSaveBattleRecordRequest>;
using CheatCompleteRaidCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_RAIDS_COMPLETE, PlayerIdRequest, RaidDefenseCompleteResponse>;
using CheatResetRaidCommand = ServerCommand<GameCommand, ServerAction::CHEATS_RAIDS_RESET, PlayerIdRequest>;

// Missions, objectives and episodes.

using CheatPointsRequest =
    RequestOf<CurrentPlayerRequest, RequestArg<"amount", int32_t>, RequestArgIfSet<"campaignUid">>;
using CheatSetObjectivesProgressRequest =
    RequestOf<CurrentPlayerRequest, RequestArg<"uid">, RequestArg<"count", int32_t>>;
using CheatEpisodeSetEpisodeRequest = RequestOf<CurrentPlayerRequest, RequestArg<"currentEpisodeUid">>;
using CheatEpisodeSetTaskRequest = RequestOf<CurrentPlayerRequest, RequestArg<"currentTaskUid">>;
using CheatEpisodeSetTaskActionRequest = RequestOf<CurrentPlayerRequest, RequestArg<"currentTaskActionUid">>;
using CheatEpisodeSetTaskProgressRequest = RequestOf<CurrentPlayerRequest, RequestArg<"count", int32_t>>;
using CheatEpisodeTaskTimerSetRequest = RequestOf<CurrentPlayerRequest, RequestArg<"endTimeSecs", int64_t>>;

// Takes those of the first three uids that are not empty.
class CheatSetObjectivesRequest final
    : public RequestOf<CurrentPlayerRequest, RequestArg<"uids", std::vector<std::string>>> {
public:
    // An empty uid uses up one of the three places: "a", "", "b", "c" sends "a" and "b", and "c"
    // is dropped. The caller's list is left as it was, since the trimming works on a copy.
    explicit CheatSetObjectivesRequest(const std::vector<std::string>& uids);
};

using CheatResetMissionsCommand = ServerCommand<GameCommand, ServerAction::CHEATS_PVE_RESET, PlayerIdRequest>;
using CheatUnlockAllMissionsCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_UNLOCK_ALL_MISSIONS, PlayerIdRequest>;
using CheatUnlockMissionCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_UNLOCK_SINGLE_MISSION, MissionIdRequest>;
using CheatSetCampaignPointsCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_SET_CAMPAIGN_POINTS, CheatPointsRequest>;
using CheatSetTournamentMedalsCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_SET_TOURNAMENT_MEDAL, CheatPointsRequest>;
using CheatSetObjectivesCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_OBJECTIVES_SET, CheatSetObjectivesRequest>;
using CheatSetObjectivesProgressCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_OBJECTIVE_PROGRESS_SET, CheatSetObjectivesProgressRequest>;
using CheatClearEpisodeProgressCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_EPISODES_PROGRESS_CLEAR, PlayerIdRequest, EpisodeDefaultResponse>;
using CheatEpisodeSetEpisodeCommand = ServerCommand<GameCommand, ServerAction::CHEATS_EPISODES_EPISODE_SET,
                                                    CheatEpisodeSetEpisodeRequest, EpisodeDefaultResponse>;
using CheatEpisodeSetTaskCommand = ServerCommand<GameCommand, ServerAction::CHEATS_EPISODES_TASK_SET,
                                                 CheatEpisodeSetTaskRequest, EpisodeDefaultResponse>;
using CheatEpisodeSetTaskActionCommand = ServerCommand<GameCommand, ServerAction::CHEATS_EPISODES_TASK_ACTION_SET,
                                                       CheatEpisodeSetTaskActionRequest, EpisodeDefaultResponse>;
using CheatEpisodeSetTaskProgressCommand = ServerCommand<GameCommand, ServerAction::CHEATS_EPISODES_TASK_PROGRESS_SET,
                                                         CheatEpisodeSetTaskProgressRequest, EpisodeDefaultResponse>;
using CheatEpisodeTaskTimerSetCommand = ServerCommand<GameCommand, ServerAction::CHEATS_EPISODES_TASK_TIMEGATE_SET,
                                                      CheatEpisodeTaskTimerSetRequest, EpisodeDefaultResponse>;

// Squads, perks and wars.

using CheatResetSquadLevelRequest = CurrentPlayerRequest;
using CheatSetSquadLevelRequest = RequestOf<CurrentPlayerRequest, RequestArgAsText<"level">>;
using CheatSetPerkActivationStateRequest =
    RequestOf<CurrentPlayerRequest, RequestArg<"perkId">, RequestArg<"deactivate", bool>>;
using CheatSetTroopDonateRepRequest = RequestOf<CurrentPlayerRequest, RequestArg<"donationCount", int32_t>>;
using CheatStartWarRequest = SquadIDRequest;
using SimulateWarMatchMakingRequest = SquadIDRequest;
using CheatSquadWarTimeTravelRequest =
    RequestOf<CurrentPlayerRequest, RequestArg<"warId">, RequestArgAsText<"offset", double>>;
using CheatSquadWarTurnsRequest = RequestOf<CurrentPlayerRequest, RequestArg<"turns", int32_t>>;
using CheatSetWarRatingRequest = RequestOf<CurrentPlayerRequest, RequestArg<"guildId">, RequestArgAsText<"rating">>;

using CheatSetPerkActivationStateResponse = PlayerPerksDataResponse;

// The result is the player's donation progress.
class CheatSetTroopDonateRepResponse final : public AbstractResponse {
public:
    // Hands the whole result to the current player, so the model changes as the reply is read and
    // the response itself keeps nothing.
    void FromObject(const Json& obj) override;
};

using CheatResetSquadLevelCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_PLAYER_RESET_GUILD_ADV, CheatResetSquadLevelRequest>;
using CheatSetSquadLevelCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_GUILD_SET_LEVEL, CheatSetSquadLevelRequest>;
using CheatSetSquadLeaderCommand = ServerCommand<GameCommand, ServerAction::CHEATS_GUILD_SET_LEADER, PlayerIdRequest>;
using CheatResetHasActivatedFirstPerkCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_PERKS_RESET_HAS_ACTIVATED_FIRST_PERK, PlayerIdRequest>;
using CheatSetPerkActivationStateCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_PERKS_SET_PERK_ACTIVATION_STATE, CheatSetPerkActivationStateRequest,
                  CheatSetPerkActivationStateResponse>;
using CheatSetTroopDonateRepCommand = ServerCommand<GameCommand, ServerAction::CHEATS_SET_TROOP_DONATION_REP,
                                                    CheatSetTroopDonateRepRequest, CheatSetTroopDonateRepResponse>;
using CheatStartWarCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_GUILD_WAR_START, CheatStartWarRequest, GetSquadWarStatusResponse>;
using CheatSquadWarTimeTravelCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_GUILD_WAR_TIME_TRAVEL, CheatSquadWarTimeTravelRequest>;
using CheatSquadWarTurnsCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_GUILD_WAR_SET_TURNS, CheatSquadWarTurnsRequest>;
using SimulateWarMatchMakingCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_GUILD_WAR_GET_TARGET, SimulateWarMatchMakingRequest>;

// The account.

// A time of 0 is left out.
class CheatLastPaymentTimeSetRequest final : public CurrentPlayerRequest {
public:
    // Accepts any time without checking it. The test comes in ToJson, where a negative time is
    // left out just as 0 is, and the request then carries only what PlayerIdRequest writes.
    explicit CheatLastPaymentTimeSetRequest(int64_t time) : time(time) {}

    void ToJson(Serializer& serializer) const override;

private:
    int64_t time;
};

using CheatSetCreatedDateRequest = RequestOf<CurrentPlayerRequest, RequestArgAsText<"age">>;
using AddPatchRequest = RequestOf<CurrentPlayerRequest, RequestArgIfSet<"patch">>;

// Whether the server takes a bare player id for an auth token.
class AuthTokenIsPlayerIdResponse final : public AbstractResponse {
public:
    // Stays false until a reply has been read, so a false seen before then says nothing about the
    // server.
    bool AuthIsPlayerId = false;

    // Stores the answer and logs it at debug level; the player's model is not touched.
    void FromObject(const Json& obj) override;
};

// Asks the server one yes-or-no question. The answer is left on the response object, not passed on
// to any other part of the game.
class AuthTokenIsPlayerIdCommand final : public ServerCommand<GameCommand, ServerAction::TEST_AUTHTOKEN_IS_PLAYER_ID,
                                                              DefaultRequest, AuthTokenIsPlayerIdResponse> {
public:
    // The caller makes the response and can keep the pointer, to read AuthIsPlayerId once the
    // command has completed. CheatGetBattleRecordCommand differs in making its own response.
    explicit AuthTokenIsPlayerIdCommand(AuthTokenIsPlayerIdResponse* response);
};

using CheatLastPaymentTimeSetCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_PLAYER_SET_LAST_PAYMENT_TIME, CheatLastPaymentTimeSetRequest>;
using CheatSetCreatedDateCommand =
    ServerCommand<GameCommand, ServerAction::CHEATS_CREATION_SET, CheatSetCreatedDateRequest>;
using ResetPatchesCommand = ServerCommand<GameCommand, ServerAction::TEST_PLAYER_CONTENT_RESET, PlayerIdRequest>;

}  // namespace kelvos
