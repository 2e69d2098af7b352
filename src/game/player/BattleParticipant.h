/*
 * Declares the record of one battle side: who played, for which guild and faction, and how the
 * ratings moved. BattleEntry holds two of these, made through CreateFromObject.
 */
#pragma once

#include "game/staticdata/json/ISerializable.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Json;
class Serializer;

// One side of a battle. The ratings are those after the battle.
class BattleParticipant final : public Object, public virtual ISerializable {
public:
    std::string PlayerId;
    std::string PlayerName;
    std::string GuildId;
    std::string GuildName;
    int32_t AttackRating = 0;
    // The change is already included in the rating: 1200 with a delta of 25 was 1175 before.
    int32_t AttackRatingDelta = 0;
    int32_t DefenseRating = 0;
    int32_t DefenseRatingDelta = 0;
    int32_t TournamentRating = 0;
    int32_t TournamentRatingDelta = 0;
    FactionType PlayerFaction;

    BattleParticipant(const std::string& playerId, const std::string& name, FactionType faction);
    static BattleParticipant* CreateFromObject(const Json& obj);

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;
};

}  // namespace kelvos
