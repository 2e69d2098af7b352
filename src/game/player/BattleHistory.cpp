/*
 * Keeps the battle log as a list with new battles added at the end, and answers questions about
 * it. Entries arrive either through FromObject, after which SetupBattles has to complete them, or
 * through AddBattle, which completes its own copy. The totals and the latest battle look only at
 * entries without a mission.
 */
#include "game/player/BattleHistory.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleLogRules.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {
namespace {

template <class Value>
int32_t SumOverPvpBattles(const std::vector<Ref<BattleEntry>>& battles, Value BattleEntry::* value) {
    int32_t sum = 0;
    for (const BattleEntry* battle : battles) {
        if (battle->IsPvP()) {
            // Won is a bool and adds 1 when true, so the same sum counts wins.
            sum += battle->*value;
        }
    }
    return sum;
}

}  // namespace

void BattleHistory::ToJson(Serializer& serializer) const {
    serializer.AddArrayOfObjects("battleLogs", battles);
}

void BattleHistory::FromObject(const Json& obj) {
    // One row that cannot be read is left out, so that it does not keep the player from the rest of the log.
    battles.clear();
    for (const Json& item : obj.Items()) {
        try {
            // The entry is read in full before it is appended, so a failed read leaves no
            // half-filled row behind.
            battles.emplace_back(ReadNew<BattleEntry>(item));
        } catch (const JsonReadError& error) {
            Service::Logger->Warn(Concat("A battle of the log is left out, as it cannot be read: ", error.what()));
        }
    }
}

void BattleHistory::AddBattle(BattleEntry* entry) {
    BattleEntry* copy = entry->Clone();
    copy->SetupExpendedTroops();
    battles.emplace_back(copy);
    if (battles.size() > BattleLogRules::LENGTH) {
        // The oldest entries are at the front: with 51 battles and a length of 50, the first one
        // goes. The size check above keeps the subtraction from reaching before the beginning.
        battles.erase(battles.begin(), battles.end() - BattleLogRules::LENGTH);
    }
}

void BattleHistory::MarkAvenged(const std::string& defenderId, const std::string& attackerId) {
    for (BattleEntry* battle : battles) {
        if (battle->AttackerID() == attackerId && battle->DefenderID() == defenderId) {
            battle->Revenged = true;
        }
    }
}

void BattleHistory::SetupBattles() {
    for (BattleEntry* battle : battles) {
        battle->ResolveDefaultCmsVersion();
        battle->SetupExpendedTroops();
    }
}

BattleEntry* BattleHistory::GetLatestValidPvPBattle() const {
    BattleEntry* latest = nullptr;
    for (BattleEntry* battle : battles) {
        // Compares with the latest battle accepted so far, so a newer unsupported one hides
        // nothing: of times 100, 200 (unsupported) and 150, the last is returned. An end time of 0
        // never qualifies, a tie keeps the earlier entry, and no match gives null.
        const bool isLater = battle->EndBattleServerTime > (latest ? latest->EndBattleServerTime : 0);
        if (isLater && battle->IsPvP() &&
            GameUtils::IsBattleVersionSupported(battle->CmsVersion, battle->BattleVersion)) {
            latest = battle;
        }
    }
    return latest;
}

int32_t BattleHistory::GetTotalPvpCreditsLooted() const {
    return SumOverPvpBattles(battles, &BattleEntry::LootCreditsEarned);
}

int32_t BattleHistory::GetTotalPvpMaterialLooted() const {
    return SumOverPvpBattles(battles, &BattleEntry::LootMaterialsEarned);
}

int32_t BattleHistory::GetTotalPvpContrabandLooted() const {
    return SumOverPvpBattles(battles, &BattleEntry::LootContrabandEarned);
}

int32_t BattleHistory::GetTotalPvpWins() const {
    return SumOverPvpBattles(battles, &BattleEntry::Won);
}

}  // namespace kelvos
