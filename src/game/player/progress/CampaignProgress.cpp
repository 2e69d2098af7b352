/*
 * Keeps the player's campaigns and missions in two maps keyed by uid, and answers questions about
 * them by pairing each entry with its static data record. Login data fills the maps first; battles
 * and story steps then change the entries through the start, complete, collect and update methods.
 * An absent mission entry counts as locked, with no stars and no completion, so the queries accept
 * missions that the player has not reached. A win passes through CompleteMission to AwardStars,
 * which updates stars, campaign points, the current battle and the star achievement.
 */
#include "game/player/progress/CampaignProgress.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/CampaignRules.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/combat/conditions/AbstractCondition.h"
#include "game/combat/conditions/ConditionFactory.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/IEnvironmentManager.h"
#include "game/player/BattleEntry.h"
#include "game/player/GameConstants.h"
#include "game/player/ModelReading.h"
#include "game/player/progress/Campaign.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/MissionCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/ConditionVO.h"
#include "game/story/AchievementController.h"

namespace kelvos {
namespace {

// The share of a mission's points that this many stars are worth. The server multiplies in single precision too.
int32_t CampaignPointsForStars(const CampaignMissionVO& missionType, int32_t stars) {
    static const std::vector<float> DEFAULT_PORTIONS = {0.0f, 0.3f, 0.6f, 1.0f};

    // A mission may bring its own portions, indexed by star count; the default table serves those
    // that bring none.
    const std::vector<float>& portions =
        missionType.StarsToPortion().empty() ? DEFAULT_PORTIONS : missionType.StarsToPortion();
    // The clamp lets a star count beyond the table take the last portion. With the default table
    // and 100 campaign points, 1 star is worth 30, 2 stars 60, and 3 or more stars 100.
    const float portion = portions[Clamp(stars, 0, CountOf(portions) - 1)];
    // The product is cut, not rounded: 55 points at 0.3 give 16.5, which becomes 16.
    return TruncateToInt(static_cast<float>(missionType.CampaignPoints()) * portion);
}

// Record is the static data type that must still know the uid. Progress is deduced from the map.
template <class Record, class Progress>
void EraseProgressWithoutRecord(OrderedMap<std::string, Ref<Progress>>& progress) {
    // The loop walks the keys rather than the map, because it erases entries on the way.
    for (const std::string& uid : KeysOf(progress)) {
        if (!Service::StaticDataController->GetOptional<Record>(uid)) {
            progress.erase(uid);
        }
    }
}

}  // namespace

void CampaignProgress::FromObject(const Json& obj) {
    for (const auto& [uid, campaign] : obj["campaigns"].Members()) {
        AddCampaign(uid, ReadNew<Campaign>(campaign));
    }
    for (const auto& [uid, mission] : obj["missions"].Members()) {
        AddMission(uid, ReadNew<Mission>(mission));
    }
    ReadStrictBool(obj, "isFueInProgress", FueInProgress);
}

Campaign* CampaignProgress::FindCampaign(const std::string& uid) const {
    return GetOr(Campaigns, uid);
}

Mission* CampaignProgress::FindMission(const std::string& uid) const {
    return GetOr(Missions, uid);
}

// Gives an empty list when the campaign has no entry, even if missions of it are present, so the
// totals built on it are zero for a campaign that was not started. The pointers are borrowed from
// Missions and must not outlive their entries there.
std::vector<Mission*> CampaignProgress::MissionsOfStartedCampaign(CampaignVO* campaignType) const {
    std::vector<Mission*> found;
    if (!HasCampaign(campaignType)) {
        return found;
    }
    for (const auto& [uid, mission] : Missions) {
        if (mission->CampaignUid == campaignType->Uid()) {
            found.push_back(mission);
        }
    }
    return found;
}

bool CampaignProgress::HasCampaign(CampaignVO* campaignType) const {
    return Campaigns.contains(campaignType->Uid());
}

bool CampaignProgress::IsCampaignCollected(const std::string& uid) const {
    const Campaign* campaign = FindCampaign(uid);
    return campaign && campaign->Collected;
}

// The result is zero for events that ignore time zones. Otherwise it is in seconds, and the stored
// hours may be fractional: 5.5 gives 19800. An event without a campaign entry uses the device
// environment's present offset.
int32_t CampaignProgress::GetOffsetSeconds(ITimedEventVO* eventType) const {
    if (!eventType->UseTimeZoneOffset()) {
        return 0;
    }
    // A started campaign keeps its zone, so that travelling does not stretch it.
    if (const Campaign* campaign = FindCampaign(eventType->Uid())) {
        return TruncateToInt(campaign->TimeZone * DateUtils::SECONDS_IN_HOUR);
    }
    return Service::EnvironmentController->GetTimezoneOffsetSeconds();
}

// Counts missions of every type, unlike the attack and defend total below.
int32_t CampaignProgress::GetTotalCampaignStarsEarned(CampaignVO* campaignType) const {
    int32_t stars = 0;
    for (const Mission* mission : MissionsOfStartedCampaign(campaignType)) {
        stars += mission->EarnedStars;
    }
    return stars;
}

// The mission type is known only to the static record, so a mission whose record is gone adds
// nothing here, though it still counts in the total above.
int32_t CampaignProgress::GetTotalAttackDefendCampaignStarsEarned(CampaignVO* campaignType) const {
    int32_t stars = 0;
    for (const Mission* mission : MissionsOfStartedCampaign(campaignType)) {
        const auto* record = Service::StaticDataController->GetOptional<CampaignMissionVO>(mission->Uid);
        if (record && (record->MissionType() == MissionType::Attack || record->MissionType() == MissionType::Defend)) {
            stars += mission->EarnedStars;
        }
    }
    return stars;
}

// Walks the static campaigns rather than the player's entries; those not started add zero.
// Smuggler campaigns are left out. AwardStars feeds this total to the star achievement.
int32_t CampaignProgress::GetTotalCampaignStarsEarnedInAllCampaigns() const {
    int32_t stars = 0;
    for (CampaignVO* campaignType : Service::StaticDataController->GetAll<CampaignVO>()) {
        if (campaignType->Faction() != FactionType::Smuggler) {
            stars += GetTotalAttackDefendCampaignStarsEarned(campaignType);
        }
    }
    return stars;
}

int32_t CampaignProgress::GetTotalCampaignMissionsCompleted(CampaignVO* campaignType) const {
    return static_cast<int32_t>(std::ranges::count_if(MissionsOfStartedCampaign(campaignType), &Mission::Completed));
}

int32_t CampaignProgress::GetMissionEarnedStars(CampaignMissionVO* missionType) const {
    const Mission* mission = FindMission(missionType->Uid());
    return mission ? mission->EarnedStars : 0;
}

// Apart from missions marked as replayable or grind, a mission can be played again until its stars
// reach the mastery count. With a mastery count of 3, a mission won with 2 stars can be replayed
// and one with 3 cannot.
bool CampaignProgress::CanReplay(CampaignMissionVO* missionType) const {
    return missionType->Replayable() || missionType->Grind() ||
           GetMissionEarnedStars(missionType) < missionType->MasteryStars();
}

// Needs an entry as well as spent retries, so a mission that was never unlocked is not reported as
// complete.
bool CampaignProgress::IsGrindComplete(CampaignMissionVO* missionType) const {
    return FindMission(missionType->Uid()) && GetRetriesLeft(missionType) <= 0;
}

// StartMission counts the used tries upwards and does not stop at the maximum, so this can fall
// below zero. Callers should compare with <= 0, as IsGrindComplete does.
int32_t CampaignProgress::GetRetriesLeft(CampaignMissionVO* missionType) const {
    const Mission* mission = FindMission(missionType->Uid());
    return GameConstants::GRIND_MISSION_MAXIMUM - (mission ? mission->GrindMissionRetries : 0);
}

bool CampaignProgress::IsMissionLocked(CampaignMissionVO* missionType) const {
    const Mission* mission = FindMission(missionType->Uid());
    return !mission || mission->Locked;
}

bool CampaignProgress::IsMissionCompleted(CampaignMissionVO* missionType) const {
    const Mission* mission = FindMission(missionType->Uid());
    return mission && mission->Completed;
}

bool CampaignProgress::IsMissionCollected(CampaignMissionVO* missionType) const {
    const Mission* mission = FindMission(missionType->Uid());
    return mission && mission->Collected;
}

// Combat missions never count as in progress here, whatever their flags. Completed and Collected
// are both tested because CollectMission sets Collected without touching Completed.
bool CampaignProgress::IsMissionInProgress(CampaignMissionVO* missionType) const {
    const Mission* mission = FindMission(missionType->Uid());
    return !missionType->IsCombatMission() && mission && mission->Activated && !mission->Completed &&
           !mission->Collected;
}

// Missions without a static record are skipped, as their kind cannot be told.
std::vector<CampaignMissionVO*> CampaignProgress::GetAllMissionsInProgress() const {
    std::vector<CampaignMissionVO*> inProgress;
    for (const auto& [uid, mission] : Missions) {
        auto* missionType = Service::StaticDataController->GetOptional<CampaignMissionVO>(uid);
        if (missionType && IsMissionInProgress(missionType)) {
            inProgress.push_back(missionType);
        }
    }
    return inProgress;
}

// The pointer leads into the mission itself, so it is good only while the entry stays in Missions.
const OrderedMap<std::string, int32_t>* CampaignProgress::GetMissionCounters(CampaignMissionVO* missionType) const {
    const Mission* mission = FindMission(missionType->Uid());
    return mission ? &mission->Counters : nullptr;
}

int32_t CampaignProgress::GetMissionLootCreditsRemaining(CampaignMissionVO* missionType) const {
    return GetMissionLootCurrencyRemaining(CurrencyType::Credits, missionType);
}

int32_t CampaignProgress::GetMissionLootMaterialsRemaining(CampaignMissionVO* missionType) const {
    return GetMissionLootCurrencyRemaining(CurrencyType::Materials, missionType);
}

int32_t CampaignProgress::GetMissionLootContrabandRemaining(CampaignMissionVO* missionType) const {
    return GetMissionLootCurrencyRemaining(CurrencyType::Contraband, missionType);
}

// A slot of zero or more is the exact amount left. A negative slot means that no amount was
// recorded, so the mission's full loot still stands: a slot of -1 with a total of 300 gives 300,
// while a slot of 0 gives 0.
int32_t CampaignProgress::GetMissionLootCurrencyRemaining(CurrencyType type, CampaignMissionVO* missionType) const {
    const Mission* mission = FindMission(missionType->Uid());
    if (!mission) {
        return 0;
    }
    const int32_t index = ToInt(type);
    if (mission->LootRemaining[index] >= 0) {
        return mission->LootRemaining[index];
    }
    // The static list may be shorter than the currency enum; a currency beyond its end has no
    // loot.
    const std::vector<int32_t>& totalLoot = missionType->TotalLoot();
    return index < CountOf(totalLoot) ? std::max(totalLoot[index], 0) : 0;
}

// Sums the progress over all conditions, so 3 of 5 and 1 of 1 become 4 of 6. Both outputs are
// overwritten. Without an entry the answer is 0 of 1, which shows as not begun rather than as an
// empty total.
void CampaignProgress::GetMissionProgress(CampaignMissionVO* missionType, int32_t& current, int32_t& total) const {
    const Mission* mission = FindMission(missionType->Uid());
    current = 0;
    total = mission ? 0 : 1;
    if (!mission) {
        return;
    }
    // Only a live condition knows what its counter and its arguments mean.
    for (ConditionVO* conditionType : missionType->Conditions()) {
        const int32_t counter = GetOr(mission->Counters, conditionType->Uid());
        // The condition is built from the saved counter just to be asked, with no parent to report
        // to. It must be destroyed on each pass, after its progress has been read.
        AbstractCondition* condition = ConditionFactory::GenerateCondition(conditionType, nullptr, counter);
        int32_t conditionCurrent = 0;
        int32_t conditionTotal = 0;
        condition->GetProgress(conditionCurrent, conditionTotal);
        condition->Destroy();
        current += conditionCurrent;
        total += conditionTotal;
    }
}

// Gives the points that a perfect result could still add. With 100 points and the default
// portions, a mission held at 1 star has 70 left. Missions without an entry return their full
// points.
int32_t CampaignProgress::RemainingCampaignPointsForMission(CampaignMissionVO* missionType) const {
    const Mission* mission = FindMission(missionType->Uid());
    const int32_t points = missionType->CampaignPoints();
    if (!mission || points <= 0) {
        return points;
    }
    return std::max(points - CampaignPointsForStars(*missionType, mission->EarnedStars), 0);
}

// A mission counts as new while its status is still Default and its campaign is not timed. The
// caller must initialise the flag, since finding nothing leaves it as it was.
void CampaignProgress::CheckForNewMissions(bool& newChapterMission) const {
    StaticDataController* staticData = Service::StaticDataController;
    for (const auto& [uid, mission] : Missions) {
        const auto* missionType = staticData->GetOptional<CampaignMissionVO>(uid);
        if (mission->Status != MissionStatus::Default || !missionType) {
            continue;
        }
        const auto* campaignType = staticData->GetOptional<CampaignVO>(missionType->CampaignUid());
        if (campaignType && !campaignType->Timed()) {
            newChapterMission = true;
        }
    }
}

// An entry that already exists wins: adding a second campaign under the same uid leaves the stored
// progress as it is. AddMission follows the same rule.
void CampaignProgress::AddCampaign(const std::string& uid, Campaign* campaign) {
    Campaigns.try_emplace(uid, campaign);
}

void CampaignProgress::AddMission(const std::string& uid, Mission* mission) {
    Missions.try_emplace(uid, mission);
}

// Does nothing unless the mission has an entry and the rules call it unlocked.
void CampaignProgress::StartMission(CampaignMissionVO* missionType) {
    Mission* mission = FindMission(missionType->Uid());
    if (!mission || !Rules::IsMissionUnlocked(GameRules::CampaignsOf(*this), missionType->Uid())) {
        return;
    }
    // A grind try is used up at each start, whatever the outcome of the battle, and independently
    // of the activation below.
    if (missionType->Grind()) {
        ++mission->GrindMissionRetries;
    }
    // The flag makes the activation command go out once; later starts of the same mission send
    // nothing from here.
    if (!mission->Activated) {
        Service::ServerAPI->Sync(New<ActivateMissionCommand>(New<MissionIdRequest>(missionType->Uid())));
        mission->Activated = true;
    }
}

// The stars and the return value are independent. A mission won with 1 star and later with 3
// returns true, then false, yet the second win still raises its stars.
bool CampaignProgress::CompleteMission(CampaignMissionVO* missionType, int32_t starsEarned) {
    Mission* mission = FindMission(missionType->Uid());
    if (!mission) {
        return false;
    }
    if (starsEarned > mission->EarnedStars) {
        AwardStars(missionType, mission, starsEarned);
    }
    // The exchange sets the flag and hands back its old value, so only the first completion
    // answers true. The other complete and collect methods work the same way.
    return !std::exchange(mission->Completed, true);
}

// The caller must have checked that starsEarned exceeds the stars held, or the gain below could be
// negative.
void CampaignProgress::AwardStars(CampaignMissionVO* missionType, Mission* mission, int32_t starsEarned) {
    // Must be read before the stars are overwritten, because the gain is measured from it.
    const int32_t starsBefore = mission->EarnedStars;
    // A grind mission never keeps its stars, so that each win earns its points again.
    if (!missionType->Grind()) {
        mission->EarnedStars = starsEarned;
    }
    if (missionType->CampaignPoints() > 0) {
        // Only the improvement is paid. With 100 points and the default portions, going from 1
        // star to 3 gives 100 - 30 = 70. Each part is truncated before subtracting, so successive
        // gains add up exactly to the value of the final star count.
        const int32_t gained =
            CampaignPointsForStars(*missionType, starsEarned) - CampaignPointsForStars(*missionType, starsBefore);
        if (Campaign* campaign = FindCampaign(missionType->CampaignUid())) {
            campaign->Points += gained;
        }
        // The battle is told the gain of this win alone, even when the campaign has no entry to
        // credit.
        Service::CombatController->GetCurrentBattle()->CampaignPointsEarn = gained;
    }
    // Comes after the stars are stored, so that the total includes this win.
    Service::AchievementController->TryUnlockAchievementByValue(AchievementType::PveStars,
                                                                GetTotalCampaignStarsEarnedInAllCampaigns());
}

bool CampaignProgress::CompleteCampaign(const std::string& uid) {
    Campaign* campaign = FindCampaign(uid);
    return campaign && !std::exchange(campaign->Completed, true);
}

bool CampaignProgress::CollectMission(const std::string& uid) {
    Mission* mission = FindMission(uid);
    return mission && !std::exchange(mission->Collected, true);
}

bool CampaignProgress::CollectCampaign(const std::string& uid) {
    Campaign* campaign = FindCampaign(uid);
    return campaign && !std::exchange(campaign->Collected, true);
}

// Stores what the battle left behind: 1000 credits available and 400 earned leave 600. From then
// on the recorded amounts replace the static totals in the loot queries.
bool CampaignProgress::UpdateMissionLoot(const std::string& uid, BattleEntry* battle) {
    Mission* mission = FindMission(uid);
    if (!mission) {
        return false;
    }
    mission->SetLootRemaining(battle->LootCreditsAvailable - battle->LootCreditsEarned,
                              battle->LootMaterialsAvailable - battle->LootMaterialsEarned,
                              battle->LootContrabandAvailable - battle->LootContrabandEarned);
    return true;
}

// The delta is added to what is there, and a key not seen before starts at zero. The return value
// says whether the mission exists, not whether a goal was reached.
bool CampaignProgress::UpdateMissionCounter(CampaignMissionVO* missionType, const std::string& key, int32_t delta) {
    Mission* mission = FindMission(missionType->Uid());
    if (!mission) {
        return false;
    }
    mission->AddToCounter(key, delta);
    return true;
}

void CampaignProgress::EraseMission(CampaignMissionVO* missionType) {
    Missions.erase(missionType->Uid());
}

// The static data must be loaded before this runs, since an entry whose record cannot be found is
// dropped along with its progress.
void CampaignProgress::RemoveMissingMissionData() {
    EraseProgressWithoutRecord<CampaignVO>(Campaigns);
    EraseProgressWithoutRecord<CampaignMissionVO>(Missions);
}

}  // namespace kelvos
