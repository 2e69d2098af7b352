#pragma once

#include "game/server/AbstractResponse.h"
#include "game/server/PlayerIdChecksumRequest.h"

namespace kelvos {

class BattleRecord;
class CurrentBattle;
class Serializer;

// Everything that the server is told about a finished battle. An absent map travels as null.
class EndPvEBattleTO final : public Object {
public:
    using Counts = OrderedMap<std::string, int32_t>;

    Ref<CurrentBattle> Battle;
    std::optional<Counts> SeededTroopsDeployed;
    std::optional<Counts> DefendingUnitsKilled;
    std::optional<Counts> AttackingUnitsKilled;
    Counts DefenderGuildUnitsSpent;
    Counts AttackerGuildUnitsSpent;
    Counts LootEarned;
    std::optional<Counts> BuildingHealthMap;  // building key to damage percent
    // Building key to uid, for a base that the server does not hold. Left out when absent.
    std::optional<OrderedMap<std::string, std::string>> BuildingUids;
    std::vector<std::string> UnarmedTraps;
    Ref<BattleRecord> ReplayData;
};

// Reports a finished battle. The battle and its record are read when the batch is written.
class BattleEndRequest : public PlayerIdChecksumRequest {
public:
    explicit BattleEndRequest(EndPvEBattleTO* outcome);

    void ToJson(Serializer& serializer) const override;

private:
    Ref<EndPvEBattleTO> outcome;
    std::string planetId;
};

// The id under which the server records a battle that it has opened.
class BattleIdResponse : public AbstractResponse {
public:
    std::string BattleId;

    void FromObject(const Json& obj) override;
};

}  // namespace kelvos
