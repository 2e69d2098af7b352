/*
 * Reads one battle from JSON, decides whether the current player won it, and sorts the expended
 * troops by kind. This happens in two stages. FromObject keeps the troop counts raw and may leave
 * the content version open; ResolveDefaultCmsVersion and SetupExpendedTroops complete the entry
 * when content and static data can be used. The second stage leaves the raw counts in place, so it
 * can be repeated, also on a clone.
 */
#include "game/player/BattleEntry.h"

#include "game/battle/BattleDeploymentData.h"
#include "game/battle/defense/RaidDefenseController.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {
namespace {

void ReadLootAmounts(const Json& loot, int32_t& credits, int32_t& materials, int32_t& contraband) {
    loot.Read("credits", credits);
    loot.Read("materials", materials);
    loot.Read("contraband", contraband);
}

void ReadBattleEquipment(const Json& entry, std::string_view key, std::vector<std::string>& equipment) {
    if (const Json* list = entry.Find(key)) {
        equipment = list->ToStrings();
    }
}

}  // namespace

void BattleEntry::FromObject(const Json& obj) {
    if (!obj.Read("battleVersion", BattleVersion)) {
        BattleVersion = BattleRecord::BATTLE_VERSION;
    }
    // Remembers that the version was absent. The call below fills it at once if there is a content
    // manager; otherwise the flag stays set and a later call does it.
    awaitsDefaultCmsVersion = !obj.Read("cmsVersion", CmsVersion);
    ResolveDefaultCmsVersion();
    MissionId = obj["missionId"].ToText();

    EarnedStars = obj.At("stars").ToInt();
    DamagePercent = obj.At("baseDamagePercent").ToInt();
    ManifestVersion = obj.At("manifestVersion").ToText();
    RecordID = obj.At("battleId").ToText();
    Attacker = BattleParticipant::CreateFromObject(obj.At("attacker"));
    Defender = BattleParticipant::CreateFromObject(obj.At("defender"));
    EndBattleServerTime = obj.At("attackDate").ToUInt();
    obj.Read("planetId", PlanetId);
    obj.Read("potentialMedalGain", PotentialMedalsToGain);

    troopsExpended = obj["troopsExpended"];
    attackerGuildTroopsDeployed = obj["attackerGuildTroopsExpended"];
    // Only the attacker's deployment can be rebuilt from the raw counts, and that waits for
    // SetupExpendedTroops.
    DefenderDeployedData = nullptr;
    ReadLoot(obj);
    Revenged = obj["revenged"].ToBool();

    const std::string& playerId = Service::CurrentPlayer->PlayerId;
    // One star or more means the attacker won, none means the defender did. A current player who
    // attacked and earned 0 stars is compared with the defender's id, so Won is false. Stars and
    // both participants must therefore be read before this line.
    Won = EarnedStars > 0 ? playerId == AttackerID() : playerId == DefenderID();

    ReadIfString(obj, "defenseEncounterProfile", DefenseEncounterProfile);
    ReadIfString(obj, "battleScript", BattleScript);
    ReadBattleEquipment(obj, "attackerEquipment", AttackerEquipment);
    ReadBattleEquipment(obj, "defenderEquipment", DefenderEquipment);
}

void BattleEntry::ReadLoot(const Json& obj) {
    ReadLootAmounts(obj["looted"], LootCreditsDeducted, LootMaterialsDeducted, LootContrabandDeducted);
    // Unless the server says otherwise, the attacker gained what the defender lost.
    const Json& earned = obj.Has("earned") ? obj["earned"] : obj["looted"];
    // With 500 credits under "looted" and 300 under "earned", 500 are deducted and 300 earned;
    // without "earned" both are 500.
    ReadLootAmounts(earned, LootCreditsEarned, LootMaterialsEarned, LootContrabandEarned);
    ReadLootAmounts(obj["maxLootable"], LootCreditsAvailable, LootMaterialsAvailable, LootContrabandAvailable);
}

void BattleEntry::ResolveDefaultCmsVersion() {
    // The entries of the login are read before there is any content.
    if (awaitsDefaultCmsVersion && Service::ContentManager) {
        CmsVersion = GameUtils::GetCurrentCmsVersion();
        awaitsDefaultCmsVersion = false;
    }
}

// Needs the static data controller. Builds a fresh deployment each time and replaces the previous
// one, so repeated calls do not add counts up.
void BattleEntry::SetupExpendedTroops() {
    auto* deployed = New<BattleDeploymentData>();
    // All six maps are created up front, so a kind that was not used is present but empty rather
    // than absent.
    auto& troops = deployed->TroopData.emplace();
    auto& starships = deployed->SpecialAttackData.emplace();
    auto& heroes = deployed->HeroData.emplace();
    auto& champions = deployed->ChampionData.emplace();
    auto& creatures = deployed->CreatureData.emplace();
    auto& squadTroops = deployed->SquadData.emplace();

    StaticDataController* staticData = Service::StaticDataController;
    for (const auto& [uid, count] : troopsExpended.Members()) {
        const auto* troop = staticData->GetOptional<TroopTypeVO>(uid);
        // A uid that is no troop may be a special attack, which goes to the starships; one found
        // in neither table is skipped.
        if (!troop) {
            if (staticData->GetOptional<SpecialAttackTypeVO>(uid)) {
                starships[uid] = count.ToInt();
            }
        } else if (troop->Type() == TroopType::Hero) {
            heroes[uid] = count.ToInt();
        } else if (troop->Type() == TroopType::Champion) {
            champions[uid] = count.ToInt();
        } else if (troop->Type() == TroopType::Creature) {
            // Creature counts are kept as text, unlike the integer counts of the other kinds.
            creatures[uid] = count.ToText();
        } else {
            troops[uid] = count.ToInt();
        }
    }
    // Squad troops go into one map whatever their type, and special attacks are not looked up
    // here.
    for (const auto& [uid, count] : attackerGuildTroopsDeployed.Members()) {
        if (staticData->GetOptional<TroopTypeVO>(uid)) {
            squadTroops[uid] = count.ToInt();
        }
    }
    AttackerDeployedData = deployed;
}

// An empty id stands for a missing participant, so callers can compare ids without a null check.
std::string BattleEntry::AttackerID() const {
    return Attacker ? Attacker->PlayerId : std::string();
}

std::string BattleEntry::DefenderID() const {
    return Defender ? Defender->PlayerId : std::string();
}

bool BattleEntry::IsSpecOps() const {
    return GameUtils::IsMissionSpecOps(MissionId);
}

bool BattleEntry::IsRaidDefense() const {
    return GameUtils::IsMissionRaidDefense(MissionId);
}

bool BattleEntry::IsDefense() const {
    return GameUtils::IsMissionDefense(MissionId);
}

bool BattleEntry::IsSquadDeployAllowedInRaid() const {
    // The controller is asked only when the mission is a raid defense.
    return IsRaidDefense() && Service::RaidDefenseController->SquadTroopDeployAllowed();
}

// A memberwise copy that includes the raw troop counts, which BattleHistory::AddBattle relies on
// to set up the deployment of the copy.
BattleEntry* BattleEntry::Clone() const {
    return New<BattleEntry>(*this);
}

}  // namespace kelvos
