#pragma once

#include "game/battle/BattleType.h"
#include "game/battle/CountMap.h"
#include "game/core/math/Rand.h"
#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class BattleAttributes;
class BattleDeploymentData;
class CombatEncounter;
class CreatureTrapData;
class IBattleAction;
class Json;
class Serializer;

// Everything needed to play one battle again exactly: the base, both sides' means, the seeds, the
// player's actions, and the outcome to check against. An absent member is left out of the JSON.
class BattleRecord final : public Object, public virtual ISerializable {
public:
    using Uids = std::optional<std::vector<std::string>>;
    using CreatureTraps = std::optional<std::vector<Ref<CreatureTrapData>>>;

    // Raise it with any change to the simulation: only records of this version are replayed.
    static constexpr const char* BATTLE_VERSION = "33.0";

    BattleRecord();

    // Null for an id that names no kind of action.
    static IBattleAction* CreateBattleAction(std::string_view actionId, const Json& obj);

    void Add(IBattleAction* action);
    // Whether a replay can be set up from it. Another player's record may name conditions or
    // buildings that do not exist; one that is not playable counts as not found.
    bool IsPlayable() const;

    void ToJson(Serializer& serializer) const override;
    // Throws JsonReadError for a record that is not well-formed.
    void FromObject(const Json& obj) override;

    // Neither is ever written.
    std::string RecordId;
    std::string MissionId;

    kelvos::BattleType BattleType = kelvos::BattleType::Pvp;
    std::string PlanetId;
    std::string BattleVersion;
    std::string CmsVersion;
    // Whole seconds.
    int32_t BattleLength = 0;
    RandSimSeed SimSeed{};
    float ViewTimePassedPreBattle = 0.0f;

    Ref<kelvos::CombatEncounter> CombatEncounter;
    Uids DisabledBuildings;
    std::string DefenseEncounterProfile;
    std::string BattleScript;
    Uids victoryConditionsUids;
    std::optional<std::string> failureConditionUid;

    Ref<BattleDeploymentData> AttackerDeploymentData;
    Ref<BattleDeploymentData> DefenderDeploymentData;
    SharedCounts DefenderGuildTroops;
    SharedCounts AttackerGuildTroops;
    SharedCounts DefenderChampions;
    Uids AttackerWarBuffs;
    Uids DefenderWarBuffs;
    Uids AttackerEquipment;
    Uids DefenderEquipment;
    CreatureTraps AttackerCreatureTraps;
    CreatureTraps DefenderCreatureTraps;

    int32_t LootCreditsAvailable = 0;
    int32_t LootMaterialsAvailable = 0;
    int32_t LootContrabandAvailable = 0;
    SharedCounts BuildingLootCreditsMap;
    SharedCounts BuildingLootMaterialsMap;
    SharedCounts BuildingLootContrabandMap;

    std::vector<Ref<IBattleAction>> BattleActions;
    Ref<kelvos::BattleAttributes> BattleAttributes;
    float LowestFPS = 0.0f;
    int32_t LowestFPSTime = 0;

private:
    void ReadActions(const Json& actions);
    void ReadSetUp(const Json& obj);
    void ReadForces(const Json& obj);
};

}  // namespace kelvos
