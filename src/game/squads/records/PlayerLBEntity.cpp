/*
 * Fills a leaderboard row from JSON. FromObject takes the rank and score from the row itself, then
 * hands the nested account data to ReadAccountData for the name, squad, planet and battle counts.
 */
#include "game/squads/records/PlayerLBEntity.h"

#include "game/galaxy/Planet.h"
#include "game/player/BattleHistory.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

LeaderboardBattleHistory::LeaderboardBattleHistory(const Json& obj) {
    obj.Read("attacksWon", AttacksWon);
    obj.Read("defensesWon", DefensesWon);
}

bool PlayerLBEntity::FromObject(const Json& obj) {
    try {
        // An error ends the reading at that point, so these come first and survive broken account
        // data.
        obj.Read("_id", PlayerID);
        obj.Read("snid", SocialID);
        obj.Read("rank", Rank);
        obj.Read("value", BattleScore);
        if (const Json* data = obj["account"]["dravane"].Find("data")) {
            // Only a "data" member that is present but not an object refuses the row; a row
            // without one passes.
            if (!data->IsObject()) {
                return false;
            }
            ReadAccountData(*data);
        }
    } catch (const JsonReadError&) {
        // A row with some of its values is better than a gap in the ranks.
    }
    return true;
}

void PlayerLBEntity::ReadAccountData(const Json& data) {
    if (const Json* scalars = data.Find("scalars")) {
        BattleHistory = New<LeaderboardBattleHistory>(*scalars);
    }
    data.Read("name", PlayerName);

    const Json& model = data["playerModel"];
    ReadEnum(model, "faction", Faction);
    const Json& guild = model["guildInfo"];
    guild.Read("guildId", SquadID);
    ReadUrlText(guild, "guildName", SquadName);
    guild.Read("icon", Symbol);
    model["map"].Read("planet", Planet);
    model["map"].Read("hqLevel", HqLevel);
    ParseTournamentData(model);
}

void PlayerLBEntity::ParseTournamentData(const Json& playerModel) {
    for (const auto& [tournamentUid, history] : playerModel["tournaments"].Members()) {
        // A tournament sent again gets a new record; one that is not sent keeps its earlier
        // record, as the map is not cleared.
        TournamentBattleHistory[tournamentUid] = New<LeaderboardBattleHistory>(history);
    }
}

}  // namespace kelvos
