/*
 * Fills its lookup tables from the achievement records once, in the constructor, and answers later
 * unlock attempts from them. Building levels are matched by exact uid in a table picked by the
 * player's faction; the other handled types use sorted thresholds, and a value unlocks those it
 * has reached. Both ways end in UnlockAchievement, which hands the id to GameServicesManager. The
 * signed-in event replays the player's present state through the same two methods, so static data
 * must be loaded before construction, and the player, map and battle history before that event.
 */
#include "game/story/AchievementController.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/platform/SocialPlatforms.h"
#include "game/player/BattleHistory.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"

namespace kelvos {

namespace {

// The place of the first digit, where a building uid's level begins.
size_t LevelStart(const std::string& uid) {
    // For a uid such as "barracks10" this gives 8, splitting it into "barracks" and "10". A uid
    // without digits gives npos, which callers must check before cutting the string.
    return uid.find_first_of("0123456789");
}

}  // namespace

AchievementController::AchievementController() {
    Service::AchievementController = this;
    for (const AchievementVO* record : Service::StaticDataController->GetAll<AchievementVO>()) {
        const AchievementType type = record->AchievementType();
        const std::string& id = record->GoogleAchievementId();
        // Where two rows share a key, the first one counts.
        if (type == AchievementType::BuildingLevel) {
            // One record feeds both factions with the same id, so either side's building can earn
            // it.
            rovuzBuildingLevelAchievements.emplace(record->RovuzData(), id);
            empireBuildingLevelAchievements.emplace(record->EmpireData(), id);
            continue;
        }
        std::map<int32_t, std::string>* table = ThresholdTable(type);
        if (!table) {
            continue;
        }
        // For threshold types the Rovuz column holds the number and counts for both factions; the
        // Empire column is not read.
        const std::optional<int32_t> threshold = ParseInt(record->RovuzData());
        if (!threshold) {
            Service::Logger->Error(Format("Achievement {0} has a threshold that is no whole number: {1}", record->Uid(),
                                          record->RovuzData()));
            continue;
        }
        table->emplace(*threshold, id);
    }
    // Registered last, so the tables are full before a sign-in can be handled.
    Service::EventManager->RegisterObserver(this, EventId::GameServicesSignedIn);
}

EatResponse AchievementController::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::GameServicesSignedIn) {
        TryRetroactiveAchievements();
    }
    return EatResponse::NotEaten;
}

// The one place that ties a type to its table, used for filling as well as for lookup. Null means
// the type has no thresholds, as with BuildingLevel.
std::map<int32_t, std::string>* AchievementController::ThresholdTable(AchievementType type) {
    switch (type) {
        case AchievementType::PveStars:
            return &pveStarsAchievements;
        case AchievementType::LootCreditsPvp:
            return &lootCreditsAchievements;
        case AchievementType::LootAlloyPvp:
            return &lootAlloyAchievements;
        case AchievementType::LootContrabandPvp:
            return &lootContrabandAchievements;
        case AchievementType::PvpWon:
            return &pvpBattlesWonAchievements;
        default:
            return nullptr;
    }
}

// The faction is read on each call, so a table pointer should not be kept across a change of side.
// A player of neither side gets null.
const OrderedMap<std::string, std::string>* AchievementController::FactionBuildingTable() const {
    switch (Service::CurrentPlayer->Faction()) {
        case FactionType::Rovuz:
            return &rovuzBuildingLevelAchievements;
        case FactionType::Empire:
            return &empireBuildingLevelAchievements;
        default:
            return nullptr;
    }
}

// Needs the exact uid: reaching level 5 does not unlock an entry for level 3. True means an id was
// found and passed on, not that the games service accepted it.
bool AchievementController::TryUnlockAchievementById(AchievementType type, const std::string& data) {
    if (type != AchievementType::BuildingLevel || data.empty()) {
        return false;
    }
    const OrderedMap<std::string, std::string>* table = FactionBuildingTable();
    const std::string* id = table ? Find(*table, data) : nullptr;
    if (!id) {
        return false;
    }
    UnlockAchievement(*id);
    return true;
}

bool AchievementController::TryUnlockAchievementByValue(AchievementType type, int32_t value) {
    const std::map<int32_t, std::string>* table = ThresholdTable(type);
    if (!table) {
        return false;
    }
    bool unlocked = false;
    for (const auto& [threshold, id] : *table) {
        // With thresholds 10, 50 and 100, a value of 60 unlocks the first two. A negative
        // threshold never unlocks.
        if (threshold >= 0 && threshold <= value) {
            UnlockAchievement(id);
            unlocked = true;
        }
    }
    return unlocked;
}

const OrderedMap<std::string, std::string>* AchievementController::GetAchievementIdListByType(
    AchievementType type) const {
    return type == AchievementType::BuildingLevel ? FactionBuildingTable() : nullptr;
}

const std::map<int32_t, std::string>* AchievementController::GetAchievementValueListByType(AchievementType type) const {
    // ThresholdTable is not const because the constructor writes through it; here the result goes
    // out as const, so the cast gives callers no way to change a table.
    return const_cast<AchievementController*>(this)->ThresholdTable(type);
}

void AchievementController::TryRetroactiveAchievements() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    if (const OrderedMap<std::string, std::string>* table = FactionBuildingTable()) {
        for (const auto& [key, id] : *table) {
            const size_t keyDigits = LevelStart(key);
            if (keyDigits == std::string::npos) {
                continue;
            }
            // Digits that do not parse count as level 0, here and for the building below.
            const int32_t level = ParseInt(key.substr(keyDigits)).value_or(0);
            const std::string baseUid = key.substr(0, keyDigits);
            for (const Building* building : player->Map->Buildings) {
                const size_t digits = LevelStart(building->Uid);
                if (digits == std::string::npos || building->Uid.substr(0, digits) != baseUid) {
                    continue;
                }
                // A level 7 building also proves level 5, so the table's key is passed on instead
                // of the building's own uid, which may have no entry.
                if (ParseInt(building->Uid.substr(digits)).value_or(0) >= level) {
                    TryUnlockAchievementById(AchievementType::BuildingLevel, key);
                }
            }
        }
    }
    const BattleHistory* history = player->BattleHistory;
    TryUnlockAchievementByValue(AchievementType::PveStars,
                                player->CampaignProgress->GetTotalCampaignStarsEarnedInAllCampaigns());
    TryUnlockAchievementByValue(AchievementType::LootCreditsPvp, history->GetTotalPvpCreditsLooted());
    TryUnlockAchievementByValue(AchievementType::LootAlloyPvp, history->GetTotalPvpMaterialLooted());
    TryUnlockAchievementByValue(AchievementType::LootContrabandPvp, history->GetTotalPvpContrabandLooted());
    TryUnlockAchievementByValue(AchievementType::PvpWon, history->GetTotalPvpWins());
}

void AchievementController::UnlockAchievement(const std::string& achievementID) {
    GameServicesManager::UnlockAchievement(achievementID);
}

}  // namespace kelvos
