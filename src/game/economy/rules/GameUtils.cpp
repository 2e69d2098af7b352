/*
 * Gathers independent helpers for reading keyed amounts, time arithmetic and labels, building
 * checks, mission kinds and an entity dump for the log. They keep no state of their own and reach
 * the player, the records and the timers through Service. The mission checks share one lookup that
 * answers null for an empty id, so a battle between players counts as none of their kinds.
 */
#include "game/economy/rules/GameUtils.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/AssetComponent.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/core/time/TimerManager.h"
#include "game/core/utils/DateUtils.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/shared/IdentityRules.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/cells/PlainCells.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/text/Lang.h"
#include "runtime/engine/io/Random.h"

namespace kelvos::GameUtils {
namespace {

// Null for the empty id of a battle between players.
const CampaignMissionVO* MissionRecordOf(const std::string& missionId) {
    return missionId.empty() ? nullptr : Service::StaticDataController->Get<CampaignMissionVO>(missionId);
}

}  // namespace

// Both outputs are written even on failure, to an empty key and 0, so old values never survive.
bool ParseMapString(const std::string& item, std::string& key, int32_t& val) {
    const std::optional<CellReaders::AmountEntry> entry = CellReaders::ReadKeyedAmount(item);
    key = entry ? entry->name : "";
    val = entry ? entry->amount : 0;
    return entry.has_value();
}

OrderedMap<std::string, int32_t> ListToMap(const std::vector<std::string>& list) {
    OrderedMap<std::string, int32_t> map;
    for (const std::string& item : list) {
        std::string key;
        // Entries that cannot be read are dropped, and a repeated key keeps its last amount.
        if (int32_t value = 0; ParseMapString(item, key, value)) {
            map[key] = value;
        }
    }
    return map;
}

// Doubles the base with each attempt up to the cap, then picks a random point from zero up, so
// that callers who failed together spread out. With base 2 and cap 60, attempt 3 draws from 0 to
// 16, and attempt 5 from 0 to 60 instead of 64.
double GetDelayJitter(double capValue, double baseValue, int32_t attempt) {
    return engine::Random::Range(0.0f, static_cast<float>(std::min(capValue, std::ldexp(baseValue, attempt))));
}

int32_t GetTimeDifferenceSafe(uint32_t timeA, uint32_t timeB) {
    // Widened first, because unsigned subtraction would wrap: 100 and 160 must give -60.
    const int64_t difference = int64_t{timeA} - timeB;
    // A difference too big for the result is logged and becomes 0, which a caller cannot tell from
    // equal times.
    if (!std::in_range<int32_t>(std::abs(difference))) {
        Service::Logger->ErrorFormat("Time difference is too large: {0}", difference);
        return 0;
    }
    return static_cast<int32_t>(difference);
}

// Stops at 0 instead of wrapping when the modifier goes further back than the time: 30 with -50
// gives 0.
uint32_t GetModifiedTimeSafe(uint32_t time, int32_t modifier) {
    return static_cast<uint32_t>(std::max<int64_t>(int64_t{time} + modifier, 0));
}

int64_t GetJavaEpochTime(DateTime time) {
    return RoundToInt<int64_t>((time - DateTime::UnixEpoch()).TotalMilliseconds());
}

int64_t GetNowJavaEpochTime() {
    return GetJavaEpochTime(DateUtils::UtcNow());
}

// Shows the two largest units and drops the rest, which is why the checks run from weeks down.
// 694800 seconds are 8 days and 1 hour, so the label gets 1 week and 1 day.
std::string GetTimeLabelFromSeconds(int32_t totalSeconds) {
    constexpr int32_t DAYS_IN_WEEK = 7;
    const TimeSpan time = TimeSpan::FromSeconds(totalSeconds);
    if (time.Days() >= DAYS_IN_WEEK) {
        return Service::Lang->Get("WEEKS_DAYS", time.Days() / DAYS_IN_WEEK, time.Days() % DAYS_IN_WEEK);
    }
    if (time.Days() > 0) {
        return Service::Lang->Get("DAYS_HOURS", time.Days(), time.Hours());
    }
    if (time.Hours() > 0) {
        return Service::Lang->Get("HOURS_MINUTES", time.Hours(), time.Minutes());
    }
    if (time.Minutes() > 0) {
        return Service::Lang->Get("MINUTES_SECONDS", time.Minutes(), time.Seconds());
    }
    return Service::Lang->Get("SECONDS", time.Seconds());
}

void EnsureTimerKilled(uint32_t& viewTimerId) {
    Service::ViewTimerManager->EnsureTimerKilled(viewTimerId);
}

bool IsBuildingUpgradable(BuildingTypeVO* buildingType) {
    if (buildingType->Lvl() < 1) {
        return false;
    }
    const BuildingTypeVO* last = Service::BuildingUpgradeCatalog->GetMaxLevel(buildingType);
    return last && buildingType->Lvl() < last->Lvl();
}

// A building under construction reads as 0, whatever level its record names.
int32_t GetBuildingEffectiveLevel(SmartEntity* building) {
    return ContractUtils::IsBuildingConstructing(building) ? 0 : building->BuildingComp->BuildingType->Lvl();
}

bool IsBuildingMovable(SmartEntity* building) {
    return building && !building->ClearableComp;
}

std::string GetEquivalentSlow(BuildingTypeVO* buildingType, FactionType faction) {
    // The local server converts a base by the same rule, so the two hold the same buildings once a side is taken.
    const Rules::Content& content = GameRules::Content();
    const Rules::BuildingLevel* building = content.Building(buildingType->Uid());
    // A building missing from the content and one without a twin both fall back to their own uid,
    // with a warning.
    if (const Rules::BuildingLevel* twin = building ? Rules::TwinOf(content, *building, faction) : nullptr) {
        return twin->uid;
    }
    Service::Logger->WarnFormat("No equivalent building for {0} in faction {1}", buildingType->Uid(), faction);
    return buildingType->Uid();
}

// Orders by X, then by Z: (3, 9) comes before (4, 1). The result is 0 for the same spot.
int32_t CompareBuildingsByPosition(Building* a, Building* b) {
    return a->X != b->X ? a->X - b->X : a->Z - b->Z;
}

FactionType GetOppositeFaction(FactionType faction) {
    if (faction == FactionType::Empire) {
        return FactionType::Rovuz;
    }
    return faction == FactionType::Rovuz ? FactionType::Empire : FactionType::Invalid;
}

bool IsPlanetCurrentOne(const std::string& planetUid) {
    return Service::CurrentPlayer->IsCurrentPlanet(planetUid);
}

bool IsMissionSpecOps(const std::string& missionId) {
    const CampaignMissionVO* mission = MissionRecordOf(missionId);
    return mission && mission->BIContext() == "campaign";
}

bool IsMissionRaidDefense(const std::string& missionId) {
    const CampaignMissionVO* mission = MissionRecordOf(missionId);
    return mission && mission->IsRaidDefense();
}

bool IsMissionDefense(const std::string& missionId) {
    const CampaignMissionVO* mission = MissionRecordOf(missionId);
    // Raid defence is tested apart from the mission type, so such missions count whatever type
    // they have.
    return mission && (mission->IsRaidDefense() || mission->MissionType() == MissionType::Defend);
}

CampaignVO* GetHighestUnlockedCampaign() {
    const CurrentPlayer& player = *Service::CurrentPlayer;
    CampaignVO* highest = nullptr;
    for (CampaignVO* campaign : Service::StaticDataController->GetAll<CampaignVO>()) {
        // Timed campaigns, those of another faction and those the player does not have are passed
        // over. The result is null if none is left, and a tie keeps the first found.
        const bool isStartedChapter = !campaign->Timed() && campaign->Faction() == player.Faction() &&
                                      player.CampaignProgress->HasCampaign(campaign);
        if (isStartedChapter && (!highest || campaign->UnlockOrder() > highest->UnlockOrder())) {
            highest = campaign;
        }
    }
    return highest;
}

void LogComponentsAsError(const std::string& message, Entity* entity) {
    std::vector<std::string> names;
    bool hasNamedAsset = false;
    // A component is stored once under each of its classes, so the asset component comes up repeatedly.
    for (ComponentBase* component : entity->GetAll()) {
        const auto* asset = Cast<AssetComponent>(component);
        if (!asset) {
            names.push_back(TypeId::Of(component).Name());
        } else if (!std::exchange(hasNamedAsset, true)) {
            // The exchange above lets the first asset through and sets the flag, so later ones add
            // nothing.
            names.push_back(TypeId::Of(component).Name() + "=" + asset->AssetName);
        }
    }
    Service::Logger->ErrorFormat("{0} ({1}): {2}", message, entity->ID, Text::Join(names, ","));
}

}  // namespace kelvos::GameUtils
