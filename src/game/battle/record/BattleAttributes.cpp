/*
 * Gathers the result of a battle, compares two results and moves them to and from JSON. Deaths are
 * added one at a time while the battle runs; at its end TakeOutcomeOf copies the figures and
 * AddDeviceInfo notes the device. Equals compares through OutcomeOf, which decides what counts as
 * the outcome.
 */
#include "game/battle/record/BattleAttributes.h"

#include "game/battle/CurrentBattle.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/platform/GameUtilsPlatform.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

// Part of the stored format, as it joins uid and time in each log entry.
constexpr char DEATH_LOG_DELIM = '_';
constexpr const char* DEATH_LOG_UNKNOWN = "unknown";

// Ties references rather than copies, so the tuple must not outlive `attributes`. A new outcome
// field has to be added here too, or Equals will not notice a difference in it.
auto OutcomeOf(const BattleAttributes& attributes) {
    return std::tie(attributes.BattleEndedAt, attributes.DamagePercentage, attributes.TimeLeft,
                    attributes.LootCreditsEarned, attributes.LootMaterialsEarned, attributes.LootContrabandEarned,
                    attributes.DeathLog);
}

std::vector<BattleAttributes::Death> ReadDeathLog(const Json& entries) {
    std::vector<BattleAttributes::Death> deaths;
    for (const Json& entry : entries.Items()) {
        const std::string& text = entry.AsString();
        // The uid may hold the delimiter too.
        const size_t split = text.rfind(DEATH_LOG_DELIM);
        // `trap_2_1500` becomes uid `trap_2` and time 1500. An entry without a delimiter is
        // dropped, so the log read can be shorter than the one stored.
        if (split != std::string::npos) {
            deaths.push_back({text.substr(0, split), Json(text.substr(split + 1)).ToUInt()});
        }
    }
    return deaths;
}

}  // namespace

bool BattleAttributes::Equals(const BattleAttributes* a, const BattleAttributes* b) {
    // A null and a result are unequal. Death logs match only with the same uids and times in the
    // same order.
    return a == b || (a && b && OutcomeOf(*a) == OutcomeOf(*b));
}

void BattleAttributes::AddToDeathLog(const SmartEntity* entity, uint32_t time) {
    // A null entity, or one that is neither building nor troop, is still logged, so the death
    // count and the times stay complete.
    std::string uid = DEATH_LOG_UNKNOWN;
    if (entity && entity->BuildingComp) {
        uid = entity->BuildingComp->BuildingType->Uid();
    } else if (entity && entity->TroopComp) {
        uid = entity->TroopComp->TroopType->Uid();
    }
    DeathLog.push_back({std::move(uid), time});
}

void BattleAttributes::AddDeviceInfo() {
    DeviceInfo = GameUtils::GetDeviceInfo();
}

// Leaves DeathLog and DeviceInfo alone; they are filled by their own calls.
void BattleAttributes::TakeOutcomeOf(const CurrentBattle* battle) {
    BattleEndedAt = battle->TimePassed;
    TimeLeft = battle->TimeLeft;
    DamagePercentage = battle->DamagePercent;
    LootCreditsEarned = battle->LootCreditsEarned;
    LootMaterialsEarned = battle->LootMaterialsEarned;
    LootContrabandEarned = battle->LootContrabandEarned;
}

void BattleAttributes::ToJson(Serializer& serializer) const {
    std::vector<std::string> deaths;
    for (const Death& death : DeathLog) {
        // The time comes last and is all digits, which is what lets ReadDeathLog split at the last
        // delimiter.
        deaths.push_back(Concat(death.Uid, DEATH_LOG_DELIM, death.Time));
    }
    serializer.AddUInt("battleEndedAt", BattleEndedAt);
    serializer.AddInt("damagePercentage", DamagePercentage);
    serializer.AddInt("timeLeft", TimeLeft);
    serializer.AddInt("lootCreditsEarned", LootCreditsEarned);
    serializer.AddInt("lootMaterialsEarned", LootMaterialsEarned);
    serializer.AddInt("lootContrabandEarned", LootContrabandEarned);
    serializer.AddArrayOfStrings("deathLog", deaths);
    serializer.AddStringOrNull("deviceInfo", DeviceInfo);
}

void BattleAttributes::FromObject(const Json& obj) {
    obj.Read("battleEndedAt", BattleEndedAt);
    obj.Read("damagePercentage", DamagePercentage);
    obj.Read("timeLeft", TimeLeft);
    obj.Read("lootCreditsEarned", LootCreditsEarned);
    obj.Read("lootMaterialsEarned", LootMaterialsEarned);
    obj.Read("lootContrabandEarned", LootContrabandEarned);
    // Only told, never relied on: what is not a text reads as none.
    if (const Json* device = obj.Find("deviceInfo")) {
        DeviceInfo = device->IsString() && !device->IsNumber() ? device->AsString() : std::string();
    }
    // A log that is present replaces the current one; without the key the current one stays.
    if (obj.Has("deathLog")) {
        DeathLog = ReadDeathLog(obj["deathLog"]);
    }
}

}  // namespace kelvos
