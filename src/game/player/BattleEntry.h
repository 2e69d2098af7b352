#pragma once

#include "game/staticdata/json/ISerializable.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

class BattleDeploymentData;
class BattleParticipant;
class ConditionVO;
class CreatureTrapData;
class Serializer;

// The description of one battle: who fought whom, with what, and how it ended.
class BattleEntry : public Object, public virtual ISerializable {
public:
    std::string RecordID;
    Ref<BattleParticipant> Attacker;
    Ref<BattleParticipant> Defender;
    std::string MissionId;  // empty for a battle between players
    std::string PlanetId;
    std::string SharerPlayerId;

    // Available to take, gained by the attacker, lost by the defender.
    int32_t LootCreditsAvailable = 0;
    int32_t LootMaterialsAvailable = 0;
    int32_t LootContrabandAvailable = 0;
    int32_t LootCreditsEarned = 0;
    int32_t LootMaterialsEarned = 0;
    int32_t LootContrabandEarned = 0;
    int32_t LootCreditsDeducted = 0;
    int32_t LootMaterialsDeducted = 0;
    int32_t LootContrabandDeducted = 0;

    int32_t PotentialMedalsToGain = 0;
    int32_t WarVictoryPointsAvailable = 0;
    uint32_t CampaignPointsEarn = 0;
    int32_t EarnedStars = 0;
    int32_t DamagePercent = 0;
    std::string FailedConditionUid;
    uint32_t EndBattleServerTime = 0;
    bool Won = false;  // by the current player
    bool Revenged = false;

    std::string BattleVersion;
    std::string ManifestVersion;
    std::string CmsVersion;
    bool AllowReplay = false;

    std::vector<Ref<ConditionVO>> VictoryConditions;
    Ref<ConditionVO> FailureCondition;
    std::string DefenseEncounterProfile;
    std::string BattleScript;

    Ref<BattleDeploymentData> AttackerDeployedData;
    Ref<BattleDeploymentData> DefenderDeployedData;
    std::vector<std::string> AttackerWarBuffs;
    std::vector<std::string> DefenderWarBuffs;
    std::vector<std::string> AttackerEquipment;
    std::vector<std::string> DefenderEquipment;
    std::vector<Ref<CreatureTrapData>> AttackerCreatureTraps;
    std::vector<Ref<CreatureTrapData>> DefenderCreatureTraps;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    std::string AttackerID() const;
    std::string DefenderID() const;
    bool IsPvP() const { return MissionId.empty(); }
    bool IsSpecOps() const;
    bool IsRaidDefense() const;
    bool IsDefense() const;
    bool IsSquadDeployAllowedInRaid() const;

    // Builds AttackerDeployedData from the counts that were read.
    void SetupExpendedTroops();
    // An entry that came without a content version counts as being of the current one.
    void ResolveDefaultCmsVersion();
    BattleEntry* Clone() const;

private:
    void ReadLoot(const Json& obj);

    // Kept raw: sorting them by kind takes the static data, which the login does not have yet.
    Json troopsExpended;
    Json attackerGuildTroopsDeployed;
    bool awaitsDefaultCmsVersion = false;
};

}  // namespace kelvos
