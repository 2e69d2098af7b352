#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Json;

// The battles that a listed player has won.
class LeaderboardBattleHistory final : public Object {
public:
    int32_t AttacksWon = 0;
    int32_t DefensesWon = 0;

    explicit LeaderboardBattleHistory(const Json& obj);
};

// A player on a leaderboard. One object per player is shared by all lists, and read again with each fetch.
class PlayerLBEntity final : public Object {
public:
    std::string PlayerID;
    std::string PlayerName;
    std::string SocialID;
    std::string Planet;
    int32_t BattleScore = 0;
    int32_t Rank = 0;
    int32_t Percentile = 0;
    int32_t HqLevel = 0;
    Ref<LeaderboardBattleHistory> BattleHistory;
    FactionType Faction = FactionType::Smuggler;
    std::string SquadName;
    std::string SquadID;
    std::string Symbol;
    OrderedMap<std::string, Ref<LeaderboardBattleHistory>> TournamentBattleHistory;

    explicit PlayerLBEntity(std::string playerId) : PlayerID(std::move(playerId)) {}

    // False when the entry has no account data and is not to be listed. Anything else that is malformed
    // only ends the reading early.
    bool FromObject(const Json& obj);
    void ParseTournamentData(const Json& playerModel);
    // Negative when this one has the higher score.
    int32_t CompareTo(const PlayerLBEntity* other) const { return other ? other->BattleScore - BattleScore : -1; }

private:
    void ReadAccountData(const Json& data);
};

// One leaderboard, of squads or of players, with what decides when it is fetched again.
template <class T>
class LeaderboardList final : public Object {
public:
    std::vector<Ref<T>> List;
    bool AlwaysRefresh = false;  // the player or the player's squad is on it
    uint32_t LastRefreshTime = 0;
};

}  // namespace kelvos
