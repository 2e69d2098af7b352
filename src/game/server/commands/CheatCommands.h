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

class BattleRecord;

// Units, prizes and currencies.

class CheatAddPrizeUnitsRequest final : public CurrentPlayerRequest {
public:
    using Counts = std::optional<OrderedMap<std::string, int32_t>>;

    CheatAddPrizeUnitsRequest(Counts troops, Counts specialAttacks)
        : troops(std::move(troops)), specialAttacks(std::move(specialAttacks)) {}

    void ToJson(Serializer& serializer) const override;

private:
    Counts troops;
    Counts specialAttacks;
};

// A negative amount leaves that currency alone.
class CheatSetResourcesRequest final : public CurrentPlayerRequest {
public:
    int32_t Credits = -1;
    int32_t Materials = -1;
    int32_t Contraband = -1;
    int32_t Crystals = -1;
    int32_t Reputation = -1;

    void ToJson(Serializer& serializer) const override;
};

using CheatDeployablesRequest = RequestOf<CurrentPlayerRequest, RequestArg<"amount", OrderedMap<std::string, int32_t>>>;
using CheatDeployableUpgradeRequest = RequestOf<CurrentPlayerRequest, RequestArg<"uids", std::vector<std::string>>>;
using CheatFastForwardContractsRequest = RequestOf<CurrentPlayerRequest, RequestArgAsText<"offset", double>>;

class CheatDeployablesCommand final
    : public ServerCommand<GameCommand, "cheats.deployable.set", CheatDeployablesRequest> {
public:
    using ServerCommand::ServerCommand;

    static CheatDeployablesCommand* SetDeployableAmount(const std::string& troopUid, int32_t amount);
};

using CheatAddPrizeUnitsCommand = ServerCommand<GameCommand, "cheats.prizes.addUnits", CheatAddPrizeUnitsRequest>;
using CheatClearPrizeUnitsCommand = ServerCommand<GameCommand, "cheats.prizes.clearUnits", PlayerIdRequest>;
using CheatSetResourcesCommand = ServerCommand<GameCommand, "cheats.resources.set", CheatSetResourcesRequest>;
using CheatDeployableUpgradeCommand =
    ServerCommand<GameCommand, "cheats.deployable.upgrade", CheatDeployableUpgradeRequest>;
using CheatFastForwardContractsCommand =
    ServerCommand<GameCommand, "cheats.contracts.timeTravel", CheatFastForwardContractsRequest>;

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
    void FromObject(const Json& obj) override;
};

using CheatScheduleDailyCrateResponse = CheatAddCrateResponse;

using CheatEarnEquipmentShardCommand =
    ServerCommand<GameCommand, "cheats.equipment.earnShard", CheatEarnEquipmentShardRequest>;
using CheatSetEquipmentCommand = ServerCommand<GameActionCommand, "cheats.equipment.set", CheatSetEquipmentRequest>;
using CheatResetEquipment = ServerCommand<GameCommand, "cheats.equipment.reset", PlayerIdRequest>;
using CheateAddCrateCommand =
    ServerCommand<GameCommand, "cheats.crate.add", CheatAddCrateRequest, CheatAddCrateResponse>;
using CheatScheduleDailyCrateCommand = ServerCommand<GameCommand, "cheats.crate.daily.schedule",
                                                     CheatScheduleDailyCrateRequest, CheatScheduleDailyCrateResponse>;

// Battles and raids.

// A match that fails as a revenge does.
class CheatMatchCommand : public GameCommand {
public:
    using GameCommand::GameCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

using CheatAttackFakePlayerCommand =
    ServerCommand<CheatMatchCommand, "cheats.pvp.match.fake", PlayerIdRequest, PvpTarget>;
using CheatAttackPlayerCommand = ServerCommand<CheatMatchCommand, "cheats.pvp.match", PvpRevengeRequest, PvpTarget>;

using CheatGetBattleRecordRequest = RequestOf<AbstractRequest, RequestArg<"battleId">, RequestArg<"playerId">>;

class CheatGetBattleRecordResponse final : public AbstractResponse {
public:
    std::string BattleId;
    Ref<BattleRecord> ReplayData;

    explicit CheatGetBattleRecordResponse(std::string battleId) : BattleId(std::move(battleId)) {}

    void FromObject(const Json& obj) override;
};

class CheatGetBattleRecordCommand final
    : public ServerCommand<GameCommand, "cheats.getBattleRecord", CheatGetBattleRecordRequest,
                           CheatGetBattleRecordResponse> {
public:
    explicit CheatGetBattleRecordCommand(const std::string& battleId);
};

class CheatSaveBattleRecordRequest final : public CurrentPlayerRequest {
public:
    CheatSaveBattleRecordRequest(std::string battleId, BattleRecord* record);

    void ToJson(Serializer& serializer) const override;

private:
    std::string battleId;
    Ref<BattleRecord> record;
};

class CheatSetBattleStatsRequest final : public CurrentPlayerRequest {
public:
    CheatSetBattleStatsRequest(std::string stat, int32_t value) : stat(std::move(stat)), value(value) {}

    void ToJson(Serializer& serializer) const override;

private:
    std::string stat;
    int32_t value;
};

class CheatSetBattleStatsCommand final
    : public ServerCommand<GameCommand, "cheats.battleStats.set", CheatSetBattleStatsRequest> {
public:
    using ServerCommand::ServerCommand;

    static CheatSetBattleStatsCommand* CreateSetBattleStatsCommand(const std::string& type, int32_t amount);
};

using CheatSaveBattleRecordCommand =
    ServerCommand<GameCommand, "cheats.saveBattleRecord", CheatSaveBattleRecordRequest>;
using CheatCompleteRaidCommand =
    ServerCommand<GameCommand, "cheats.raids.complete", PlayerIdRequest, RaidDefenseCompleteResponse>;
using CheatResetRaidCommand = ServerCommand<GameCommand, "cheats.raids.reset", PlayerIdRequest>;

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
    explicit CheatSetObjectivesRequest(const std::vector<std::string>& uids);
};

using CheatResetMissionsCommand = ServerCommand<GameCommand, "cheats.pve.reset", PlayerIdRequest>;
using CheatUnlockAllMissionsCommand = ServerCommand<GameCommand, "cheats.unlockAllMissions", PlayerIdRequest>;
using CheatUnlockMissionCommand = ServerCommand<GameCommand, "cheats.unlockSingleMission", MissionIdRequest>;
using CheatSetCampaignPointsCommand = ServerCommand<GameCommand, "cheats.setCampaignPoints", CheatPointsRequest>;
using CheatSetTournamentMedalsCommand = ServerCommand<GameCommand, "cheats.setTournamentMedal", CheatPointsRequest>;
using CheatSetObjectivesCommand = ServerCommand<GameCommand, "cheats.objectives.set", CheatSetObjectivesRequest>;
using CheatSetObjectivesProgressCommand =
    ServerCommand<GameCommand, "cheats.objectiveProgress.set", CheatSetObjectivesProgressRequest>;
using CheatClearEpisodeProgressCommand =
    ServerCommand<GameCommand, "cheats.episodes.progress.clear", PlayerIdRequest, EpisodeDefaultResponse>;
using CheatEpisodeSetEpisodeCommand =
    ServerCommand<GameCommand, "cheats.episodes.episode.set", CheatEpisodeSetEpisodeRequest, EpisodeDefaultResponse>;
using CheatEpisodeSetTaskCommand =
    ServerCommand<GameCommand, "cheats.episodes.task.set", CheatEpisodeSetTaskRequest, EpisodeDefaultResponse>;
using CheatEpisodeSetTaskActionCommand = ServerCommand<GameCommand, "cheats.episodes.task.action.set",
                                                       CheatEpisodeSetTaskActionRequest, EpisodeDefaultResponse>;
using CheatEpisodeSetTaskProgressCommand = ServerCommand<GameCommand, "cheats.episodes.task.progress.set",
                                                         CheatEpisodeSetTaskProgressRequest, EpisodeDefaultResponse>;
using CheatEpisodeTaskTimerSetCommand = ServerCommand<GameCommand, "cheats.episodes.task.timegate.set",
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
    void FromObject(const Json& obj) override;
};

using CheatResetSquadLevelCommand =
    ServerCommand<GameCommand, "cheats.player.resetGuildAdv", CheatResetSquadLevelRequest>;
using CheatSetSquadLevelCommand = ServerCommand<GameCommand, "cheats.guild.setLevel", CheatSetSquadLevelRequest>;
using CheatSetSquadLeaderCommand = ServerCommand<GameCommand, "cheats.guild.setLeader", PlayerIdRequest>;
using CheatResetHasActivatedFirstPerkCommand =
    ServerCommand<GameCommand, "cheats.perks.resetHasActivatedFirstPerk", PlayerIdRequest>;
using CheatSetPerkActivationStateCommand =
    ServerCommand<GameCommand, "cheats.perks.setPerkActivationState", CheatSetPerkActivationStateRequest,
                  CheatSetPerkActivationStateResponse>;
using CheatSetTroopDonateRepCommand = ServerCommand<GameCommand, "cheats.setTroopDonationRep",
                                                    CheatSetTroopDonateRepRequest, CheatSetTroopDonateRepResponse>;
using CheatStartWarCommand =
    ServerCommand<GameCommand, "cheats.guildWar.start", CheatStartWarRequest, GetSquadWarStatusResponse>;
using CheatSquadWarTimeTravelCommand =
    ServerCommand<GameCommand, "cheats.guildWar.timeTravel", CheatSquadWarTimeTravelRequest>;
using CheatSquadWarTurnsCommand = ServerCommand<GameCommand, "cheats.guildWar.setTurns", CheatSquadWarTurnsRequest>;
using SimulateWarMatchMakingCommand =
    ServerCommand<GameCommand, "cheats.guildWar.getTarget", SimulateWarMatchMakingRequest>;

// The account.

// A time of 0 is left out.
class CheatLastPaymentTimeSetRequest final : public CurrentPlayerRequest {
public:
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
    bool AuthIsPlayerId = false;

    void FromObject(const Json& obj) override;
};

class AuthTokenIsPlayerIdCommand final
    : public ServerCommand<GameCommand, "test.authtoken.isPlayerId", DefaultRequest, AuthTokenIsPlayerIdResponse> {
public:
    explicit AuthTokenIsPlayerIdCommand(AuthTokenIsPlayerIdResponse* response);
};

using CheatLastPaymentTimeSetCommand =
    ServerCommand<GameCommand, "cheats.player.setLastPaymentTime", CheatLastPaymentTimeSetRequest>;
using CheatSetCreatedDateCommand = ServerCommand<GameCommand, "cheats.creation.set", CheatSetCreatedDateRequest>;
using ResetPatchesCommand = ServerCommand<GameCommand, "test.player.content.reset", PlayerIdRequest>;

}  // namespace kelvos
