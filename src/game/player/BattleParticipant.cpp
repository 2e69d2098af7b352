/*
 * Converts one side of a battle to and from JSON. Both ways of filling a participant, the
 * constructor and FromObject, put the player id in place of an empty name, so a known player has
 * something to show.
 */
#include "game/player/BattleParticipant.h"

#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

BattleParticipant::BattleParticipant(const std::string& playerId, const std::string& name, FactionType faction)
    : PlayerId(playerId), PlayerName(name.empty() ? playerId : name), PlayerFaction(faction) {}

// Returns an object even when the JSON is not one: FromObject then leaves early, and the
// participant keeps its empty ids and the Invalid faction.
BattleParticipant* BattleParticipant::CreateFromObject(const Json& obj) {
    auto* participant = New<BattleParticipant>("", "", FactionType::Invalid);
    participant->FromObject(obj);
    return participant;
}

void BattleParticipant::ToJson(Serializer& serializer) const {
    serializer.AddString("playerId", PlayerId).AddString("name", PlayerName);
    serializer.AddStringOrNull("guildId", GuildId).AddStringOrNull("guildName", GuildName);
    serializer.AddInt("attackRating", AttackRating).AddInt("attackRatingDelta", AttackRatingDelta);
    serializer.AddInt("defenseRating", DefenseRating).AddInt("defenseRatingDelta", DefenseRatingDelta);
    serializer.AddInt("tournamentRating", TournamentRating).AddInt("tournamentRatingDelta", TournamentRatingDelta);
    serializer.AddString("faction", ToString(PlayerFaction));
}

void BattleParticipant::FromObject(const Json& obj) {
    if (!obj.IsObject()) {
        return;
    }
    PlayerId = obj.At("playerId").ToText();
    PlayerName = obj.At("name").ToText();
    GuildId = obj.At("guildId").ToText();
    // The guild name arrives URL-escaped, so "Red%20Sun" becomes "Red Sun"; the player name is
    // taken as it is.
    GuildName = Text::UrlUnescape(obj.At("guildName").ToText());
    if (PlayerName.empty()) {
        PlayerName = PlayerId;
    }
    // Runs after the unescaping, so the guild id is used only if the final name is empty.
    if (GuildName.empty()) {
        GuildName = GuildId;
    }
    AttackRating = obj.At("attackRating").ToInt();
    AttackRatingDelta = obj.At("attackRatingDelta").ToInt();
    DefenseRating = obj.At("defenseRating").ToInt();
    DefenseRatingDelta = obj.At("defenseRatingDelta").ToInt();
    ReadEnum(obj, "faction", PlayerFaction);
    obj.Read("tournamentRating", TournamentRating);
    obj.Read("tournamentRatingDelta", TournamentRatingDelta);
}

}  // namespace kelvos
