#pragma once

#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ServerCommand.h"
#include "game/server/commands/MissionCommands.h"
#include "game/staticdata/json/Json.h"

// The player's ranks in tournaments, and their rewards.
namespace kelvos {

class Tournament;
class TournamentRank;

using TournamentRankRequest = PlanetIdRequest;

class ConflictRanks final : public AbstractResponse {
public:
    // Tournament uid to rank object; null when the result is no object.
    Json tournamentRankResponse;

    void FromObject(const Json& obj) override;
};

class TournamentRankResponse final : public AbstractResponse {
public:
    Ref<TournamentRank> Rank;
    Ref<Tournament> TournamentData;

    TournamentRankResponse();

    void FromObject(const Json& obj) override;
};

// The tournaments that were redeemed, and the crates that they brought.
class TournamentResponse final : public AbstractResponse {
public:
    std::vector<Ref<Tournament>> TournamentsData;
    Json CratesJsonData;
    std::vector<std::string> Rewards;  // uids of the new crates

    void FromObject(const Json& obj) override;
};

using GetRanksCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_LEADERBOARD_TOURNAMENT_GET_RANKS, PlayerIdRequest, ConflictRanks>;
using GetTournamentRankCommand = ServerCommand<GameCommand, ServerAction::PLAYER_LEADERBOARD_TOURNAMENT_GET_RANK,
                                               TournamentRankRequest, TournamentRankResponse>;
using RedeemTournamentRewardCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_STORE_TOURNAMENT_REDEEM,
                                                    PlayerIdChecksumRequest, TournamentResponse>;
using TournamentStoreBuyCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_STORE_TOURNAMENT_BUY, CampaignStoreBuyRequest, TournamentResponse>;

}  // namespace kelvos
