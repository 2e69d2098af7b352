#pragma once

#include "game/battle/CountMap.h"
#include "game/server/AbstractResponse.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class ContractTO;
class CreatureTrapData;
class Map;

// The server's description of an opponent: who it is, their base, and what is to be won.
class PvpTarget final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;

    // The id under which the server will record the battle.
    std::string BattleId;
    std::string PlayerId;
    std::string PlayerName;
    int32_t PlayerLevel = 0;
    int32_t PlayerXp = 0;
    FactionType PlayerFaction = FactionType::Invalid;
    int32_t PlayerAttackRating = 0;
    int32_t PlayerDefenseRating = 0;
    int32_t PlayerAttacksWon = 0;
    int32_t PlayerDefensesWon = 0;
    std::string GuildId;
    std::string GuildName;

    Ref<Map> BaseMap;
    std::vector<Ref<ContractTO>> Contracts;
    SharedCounts GuildDonatedTroops;
    SharedCounts Champions;
    std::vector<std::string> Equipment;
    std::vector<Ref<CreatureTrapData>> CreatureTraps;

    int32_t PotentialMedalsToGain = 0;
    int32_t PotentialMedalsToLose = 0;
    int32_t PotentialTournamentRatingDeltaWin = 0;
    int32_t PotentialTournamentRatingDeltaLose = 0;
    int32_t AvailableCredits = 0;
    int32_t AvailableMaterials = 0;
    int32_t AvailableContraband = 0;
    SharedCounts BuildingLootCreditsMap;
    SharedCounts BuildingLootMaterialsMap;
    SharedCounts BuildingLootContrabandMap;

    // What the search cost.
    int32_t CreditsCharged = 0;
    // The attacker's own army as the server sees it; null when it sent none.
    Json AttackerDeployableServerData;

private:
    void ReadPlayer(const Json& obj);
    void ReadDefenses(const Json& obj);
    void ReadLoot(const Json& resources);
};

}  // namespace kelvos
