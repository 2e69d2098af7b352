#pragma once

#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"
#include "game/server/commands/CrateCommands.h"

// Campaigns, their missions, and the objectives of planets.
namespace kelvos {

class Campaign;
class Mission;
class ObjectiveGroup;

class MissionIdRequest final : public PlayerIdChecksumRequest {
public:
    std::string MissionUid;
    std::optional<std::string> BattleUid;

    explicit MissionIdRequest(std::string missionUid, std::optional<std::string> battleUid = std::nullopt)
        : MissionUid(std::move(missionUid)), BattleUid(std::move(battleUid)) {}

    void ToJson(Serializer& serializer) const override;
};

// The counts of a mission's goals, whole, by condition uid.
class MissionCountersRequest final : public CurrentPlayerRequest {
public:
    MissionCountersRequest(std::string missionUid, OrderedMap<std::string, int32_t> counters)
        : missionUid(std::move(missionUid)), counters(std::move(counters)) {}

    void ToJson(Serializer& serializer) const override;

private:
    std::string missionUid;
    OrderedMap<std::string, int32_t> counters;
};

// A mission's record and its campaign's as the game computed them, taken when the request is made: the best stars,
// whether it is won, a repeatable mission's starts, what its attacks left of its loot, and the campaign's points
// and time zone.
class MissionProgressRequest final : public CurrentPlayerRequest {
public:
    MissionProgressRequest(const Mission& mission, const Campaign* campaign);

    void ToJson(Serializer& serializer) const override;

private:
    std::string missionUid;
    int32_t earnedStars;
    bool completed;
    int32_t grindMissionRetries;
    OrderedMap<std::string, int32_t> lootRemaining;  // by currency name
    struct CampaignRecord {
        std::string uid;
        bool completed;
        float timeZone;
        uint32_t points;
    };
    std::optional<CampaignRecord> campaign;
};

// The battle that the server chose for a repeatable mission.
class GetMissionMapResponse final : public AbstractResponse {
public:
    std::string BattleUid;

    void FromObject(const Json& obj) override;
};

using ActivateMissionCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_MISSIONS_ACTIVATE_MISSION, MissionIdRequest>;
// Keeps the counts of an event's goals, so that a restart resumes the event where it stood.
using UpdateMissionCountersCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_MISSIONS_UPDATE_COUNTERS, MissionCountersRequest>;
// Keeps a mission's record as the game has it, so that a restart gives back what the player had.
using UpdateMissionProgressCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_MISSIONS_UPDATE_PROGRESS, MissionProgressRequest>;
using ClaimMissionCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_MISSIONS_CLAIM_MISSION, MissionIdRequest>;
// Claims the reward of an attack or a defence.
using PveCollectCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_PVE_COLLECT, MissionIdRequest>;
using GetMissionMapCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_MISSIONS_MISSION_MAP,
                                           MissionIdRequest, GetMissionMapResponse>;

using CampaignIdRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"campaignUid">>;
// The mission is the last one completed.
using ClaimCampaignRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"campaignUid">, RequestArg<"missionUid">>;

class CampaignStoreBuyRequest final : public PlayerIdChecksumRequest {
public:
    CampaignStoreBuyRequest(std::string campaignUid, std::string campaignStoreUid)
        : uid(std::move(campaignStoreUid)), campaignUid(std::move(campaignUid)) {}

    void ToJson(Serializer& serializer) const override;

private:
    std::string uid;
    std::string campaignUid;
};

using ClaimCampaignCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_MISSIONS_CLAIM_CAMPAIGN, ClaimCampaignRequest>;
using CampaignStoreBuyCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_CAMPAIGN_STORE_BUY, CampaignStoreBuyRequest>;
using ShowCampaignIntroCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_MISSIONS_SHOW_INTRO, CampaignIdRequest>;
using StartSpecOpCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_MISSIONS_START_SPECOP, CampaignIdRequest>;

class GetObjectivesResponse final : public AbstractResponse {
public:
    OrderedMap<std::string, Ref<ObjectiveGroup>> Groups;  // by planet uid

    void FromObject(const Json& obj) override;
};

// Replaces all of the player's objectives.
class GetObjectivesCommand final
    : public ServerCommand<GameCommand, ServerAction::PLAYER_PLANET_OBJECTIVE, PlayerIdRequest, GetObjectivesResponse> {
public:
    using ServerCommand::ServerCommand;

protected:
    void OnSuccess() override;
};

class ForceObjectivesResponse final : public AbstractResponse {
public:
    Ref<ObjectiveGroup> Group;

    explicit ForceObjectivesResponse(std::string planetUid) : planetUid(std::move(planetUid)) {}

    void FromObject(const Json& obj) override;

private:
    std::string planetUid;
};

// Has the server draw one planet's objectives anew.
class ForceObjectivesUpdateCommand final
    : public ServerCommand<GameCommand, ServerAction::PLAYER_OBJECTIVE_FORCE_UPDATE, PlanetIdRequest,
                           ForceObjectivesResponse> {
public:
    explicit ForceObjectivesUpdateCommand(const std::string& planetUid);

protected:
    void OnSuccess() override;
};

class ClaimObjectiveRequest final : public PlayerIdRequest {
public:
    std::string PlanetId;
    std::string ObjectiveId;

    ClaimObjectiveRequest(std::string playerId, std::string planetId, std::string objectiveId)
        : PlayerIdRequest(std::move(playerId)), PlanetId(std::move(planetId)), ObjectiveId(std::move(objectiveId)) {}

    void ToJson(Serializer& serializer) const override;
};

using ClaimObjectiveCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_OBJECTIVE_CLAIM, ClaimObjectiveRequest, CrateDataResponse>;

}  // namespace kelvos
