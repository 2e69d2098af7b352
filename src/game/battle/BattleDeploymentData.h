#pragma once

#include "game/battle/CountMap.h"
#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;

// One unit's entry into a battle, as the server is told of it.
struct DeploymentRecord {
    std::string Uid;
    // Written, but never read back.
    std::string Action;
    uint32_t Time = 0;
    int32_t BoardX = 0;
    int32_t BoardZ = 0;

    void ToJson(Serializer& serializer) const;
    void FromObject(const Json& obj);
};

// One side's units by kind: those it may still deploy, those it has deployed, or those that a
// scripted battle provides. A collection that is absent is left out of the JSON.
class BattleDeploymentData : public Object, public virtual ISerializable {
public:
    using Counts = std::optional<CountMap>;
    using Records = std::optional<std::vector<DeploymentRecord>>;
    // A creature's troop uid to the special attack that carries it in.
    using CreatureMap = OrderedMap<std::string, std::string>;

    static BattleDeploymentData* CreateEmpty();
    // Null counts as empty.
    static BattleDeploymentData* Copy(const BattleDeploymentData* source);

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    Counts TroopData;
    Counts SpecialAttackData;
    Counts HeroData;
    Counts ChampionData;
    std::optional<CreatureMap> CreatureData;
    // Has no JSON form.
    Counts SquadData;

    Records TroopDataList;
    Records SpecialAttackDataList;
    Records HeroDataList;
    Records ChampionDataList;
    Records CreatureDataList;
};

}  // namespace kelvos
