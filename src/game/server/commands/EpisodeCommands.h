#pragma once

#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ServerCommand.h"
#include "game/staticdata/json/Json.h"

// The tasks of episode events. Their answers go straight into the player's episode progress.
namespace kelvos {

class CrateData;

// The result is the progress itself.
class EpisodeDefaultResponse final : public AbstractResponse {
public:
    Json responseData;

    void FromObject(const Json& obj) override;
};

// The result holds the progress as one of its members.
class EpisodeTaskProgressCompleteResponse : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;
};

class EpisodeTaskClaimResponse final : public EpisodeTaskProgressCompleteResponse {
public:
    Ref<CrateData> CrateDataTO;

    void FromObject(const Json& obj) override;
};

// The server has taken the price, and says how many crystals are left.
class EpisodeTaskProgressSkipResponse final : public EpisodeTaskProgressCompleteResponse {
public:
    void FromObject(const Json& obj) override;
};

using EpisodeTaskTimeGateSkipResponse = EpisodeTaskProgressSkipResponse;

using EpisodeGetProgressCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_EPISODES_PROGRESS_GET, PlayerIdRequest, EpisodeDefaultResponse>;
using EpisodeTaskTimeGateStartCommand = ServerCommand<GameCommand, ServerAction::PLAYER_EPISODES_TASKS_TIMEGATE_START,
                                                      PlayerIdRequest, EpisodeDefaultResponse>;
using EpisodeTaskClaimCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_EPISODES_TASKS_CLAIM, PlayerIdRequest, EpisodeTaskClaimResponse>;
using EpisodeTaskIntroViewedCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_EPISODES_TASKS_INTRO_VIEWED, PlayerIdRequest>;
using EpisodeTaskProgressCompleteCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_EPISODES_TASKS_PROGRESS_COMPLETE, PlayerIdChecksumRequest,
                  EpisodeTaskProgressCompleteResponse>;
using EpisodeTaskProgressSkipCommand = ServerCommand<GameCommand, ServerAction::PLAYER_EPISODES_TASKS_PROGRESS_SKIP,
                                                     PlayerIdChecksumRequest, EpisodeTaskProgressSkipResponse>;
using EpisodeTaskTimeGateSkipCommand = ServerCommand<GameCommand, ServerAction::PLAYER_EPISODES_TASKS_TIMEGATE_SKIP,
                                                     PlayerIdChecksumRequest, EpisodeTaskTimeGateSkipResponse>;

}  // namespace kelvos
