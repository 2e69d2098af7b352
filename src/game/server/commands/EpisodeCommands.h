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
    ServerCommand<GameCommand, "player.episodes.progress.get", PlayerIdRequest, EpisodeDefaultResponse>;
using EpisodeTaskTimeGateStartCommand =
    ServerCommand<GameCommand, "player.episodes.tasks.timegate.start", PlayerIdRequest, EpisodeDefaultResponse>;
using EpisodeTaskClaimCommand =
    ServerCommand<GameCommand, "player.episodes.tasks.claim", PlayerIdRequest, EpisodeTaskClaimResponse>;
using EpisodeTaskIntroViewedCommand = ServerCommand<GameCommand, "player.episodes.tasks.intro.viewed", PlayerIdRequest>;
using EpisodeTaskProgressCompleteCommand = ServerCommand<GameCommand, "player.episodes.tasks.progress.complete",
                                                         PlayerIdChecksumRequest, EpisodeTaskProgressCompleteResponse>;
using EpisodeTaskProgressSkipCommand = ServerCommand<GameCommand, "player.episodes.tasks.progress.skip",
                                                     PlayerIdChecksumRequest, EpisodeTaskProgressSkipResponse>;
using EpisodeTaskTimeGateSkipCommand = ServerCommand<GameCommand, "player.episodes.tasks.timegate.skip",
                                                     PlayerIdChecksumRequest, EpisodeTaskTimeGateSkipResponse>;

}  // namespace kelvos
