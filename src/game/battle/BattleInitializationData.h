/*
 * Gathers what a battle needs for its set-up, whatever the source, into one plain set of public
 * fields. A static factory picks the source, such as a mission, a war opponent or a replay, and
 * the set-up can then read the result without knowing which it was. Several fields have a twin of
 * the same name and type in CurrentBattle. Fields that a factory leaves alone hold the defaults
 * written here.
 */
#pragma once

#include "game/battle/BattleDeploymentData.h"
#include "game/battle/BattleType.h"
#include "game/battle/CountMap.h"
#include "game/battle/CurrentBattle.h"
#include "game/player/BattleParticipant.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/missions/ConditionVO.h"

namespace kelvos {

class BattleDeploymentData;
class BattleEntry;
class BattleParticipant;
class BattleRecord;
class BattleTypeVO;
class CampaignMissionVO;
class ConditionVO;
class CreatureTrapData;
class PvpTarget;
class SquadMemberWarData;
class SquadWarBuffBaseData;

// Everything about a battle that is known before it begins. The factories are the only code that
// knows where each kind of battle gets this from.
class BattleInitializationData final : public Object {
public:
    using Uids = std::vector<std::string>;
    using CreatureTraps = std::vector<Ref<CreatureTrapData>>;

    // Null, with a line in the log, for a target that cannot be fought.
    static BattleInitializationData* CreateFromPvpTargetData(kelvos::PvpTarget* target, bool isRevenge);
    static BattleInitializationData* CreateFromDefensiveCampaignMissionVO(const std::string& missionUid);
    static BattleInitializationData* CreateFromDefensiveCampaignMissionVO(CampaignMissionVO* mission);
    static BattleInitializationData* CreateFromCampaignMissionVO(const std::string& missionUid);
    static BattleInitializationData* CreateFromCampaignMissionAndBattle(const std::string& missionUid,
                                                                        const std::string& battleUid);
    static BattleInitializationData* CreateFromBattleTypeVO(const std::string& battleUid);
    // The two count maps come in as shared pointers, so passing them copies no counts, and null
    // stays distinct from a map without entries.
    static BattleInitializationData* CreateFromMemberWarData(SquadMemberWarData* memberWarData,
                                                             SharedCounts donatedSquadTroops, SharedCounts champions,
                                                             FactionType faction, const std::string& participantSquadId,
                                                             const Uids& equipment, const CreatureTraps& creatureTraps);
    static BattleInitializationData* CreateBuffBaseBattleFromCampaignMissionVO(CampaignMissionVO* mission,
                                                                               SquadWarBuffBaseData* buffBaseData);
    static BattleInitializationData* CreateBuffBaseBattleFromBattleTypeVO(const std::string& battleUid,
                                                                          SquadWarBuffBaseData* buffBaseData);
    // The record must be playable: see BattleRecord::IsPlayable.
    static BattleInitializationData* CreateFromReplay(BattleRecord* battleRecord, BattleEntry* battleEntry);
    static BattleInitializationData* CreateEmpty(kelvos::BattleType type);

    static Uids GetCurrentPlayerEquipment(const std::string& planetId);
    // May be null, as any SharedCounts may, so test it before looking inside. The equipment list
    // above comes back by value and is the caller's own.
    static SharedCounts GetCurrentPlayerGuildTroops();

    std::string RecordId;
    // The type carries its namespace because the member has the same name and hides the type
    // inside the class. PvpTarget below needs this too.
    kelvos::BattleType BattleType = kelvos::BattleType::Pvp;
    // Whole seconds.
    int32_t BattleLength = 0;
    Ref<BattleParticipant> Attacker;
    Ref<BattleParticipant> Defender;
    std::string PlanetId;
    std::string MissionUid;
    std::string BattleMusic;
    std::string AmbientMusic;
    bool IsReplay = false;
    bool IsRevenge = false;
    bool AllowReplay = false;

    // Where the base comes from; at most one is set.
    Ref<BattleTypeVO> BattleVO;
    Ref<kelvos::PvpTarget> PvpTarget;
    Ref<SquadMemberWarData> MemberWarData;

    int32_t LootCreditsAvailable = 0;
    int32_t LootMaterialsAvailable = 0;
    int32_t LootContrabandAvailable = 0;
    // Amounts by building key. LootController gives a building named in such a map exactly that
    // amount and lets the others share the total. With 200 for one building and a total of 900,
    // three others, none of them a headquarters, get 300 each.
    SharedCounts BuildingLootCreditsMap;
    SharedCounts BuildingLootMaterialsMap;
    SharedCounts BuildingLootContrabandMap;
    // Replays only.
    int32_t LootCreditsEarned = 0;
    int32_t LootMaterialsEarned = 0;
    int32_t LootContrabandEarned = 0;
    int32_t LootCreditsDeducted = 0;
    int32_t LootMaterialsDeducted = 0;
    int32_t LootContrabandDeducted = 0;

    Ref<BattleDeploymentData> AttackerDeployableData;
    Ref<BattleDeploymentData> DefenderDeployableData;
    // The player's own inventory is not added to the deployable data.
    bool OverrideDeployables = false;
    bool AllowMultipleHeroDeploys = false;
    // Copying one of these pointers does not copy the map, so a count lowered through the copy is
    // lowered here as well.
    SharedCounts DefenderGuildTroopsAvailable;
    SharedCounts AttackerGuildTroopsAvailable;
    SharedCounts DefenderChampionsAvailable;

    std::vector<Ref<ConditionVO>> VictoryConditions;
    Ref<ConditionVO> FailureCondition;
    std::string DefenseEncounterProfile;
    std::string BattleScript;
    // The map type comes from CurrentBattle.h and has to be complete here, since the optional
    // holds it by value. Having no value is a different state from holding an empty map.
    std::optional<DisabledBuildingMap> DisabledBuildings;

    Uids AttackerWarBuffs;
    Uids DefenderWarBuffs;
    Uids AttackerEquipment;
    Uids DefenderEquipment;
    // A copied trap list still refers to the same trap objects, unlike the lists of uids above.
    CreatureTraps AttackerCreatureTraps;
    CreatureTraps DefenderCreatureTraps;

private:
    // These are not static, so a factory has to create the object before it can call them.
    void TakeGoalsAndMusicFrom(CampaignMissionVO* mission);
    void TakeForcesFrom(const BattleRecord* record);
    void TakeLootFrom(const BattleRecord* record, const BattleEntry* entry);
};

}  // namespace kelvos
