/*
 * Completes campaign and mission records with the values that plain columns cannot give. While its
 * row is read, a mission parses its points and loot, looks up its victory conditions and adds
 * itself to the totals of its campaign, so the static data controller must be able to supply
 * conditions and campaigns by then. Malformed points and unknown campaigns are logged, and loading
 * goes on. The mini campaign test works the other way round: the campaign searches the missions on
 * first request and keeps the answer.
 */
#include "game/staticdata/records/missions/CampaignRecords.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/StrIntPair.h"
#include "game/staticdata/records/ValueObjectController.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/missions/ConditionVO.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void CampaignVO::ReadRow(const Row& row) {
    // The date cells of an untimed campaign are not read, so its timestamps keep their defaults.
    if (Timed()) {
        SetStartTimestamp(TimedEventUtils::GetTimestamp(Uid(), row.TryGetString("startDate")));
        SetEndTimestamp(TimedEventUtils::GetTimestamp(Uid(), row.TryGetString("endDate")));
    }
}

int32_t CampaignVO::GetUpcomingDurationSeconds() const {
    return GameConstants::CAMPAIGN_HOURS_UPCOMING * DateUtils::SECONDS_IN_HOUR;
}

int32_t CampaignVO::GetClosingDurationSeconds() const {
    return GameConstants::CAMPAIGN_HOURS_CLOSING * DateUtils::SECONDS_IN_HOUR;
}

bool CampaignVO::IsMiniCampaign() const {
    // Ask only once the missions are loaded: with none to look at, none_of gives true, and that
    // answer is kept for good.
    if (!isMiniCampaign) {
        isMiniCampaign = std::ranges::none_of(Service::StaticDataController->GetAll<CampaignMissionVO>(),
                                              [this](const CampaignMissionVO* mission) {
                                                  return mission->CampaignUid() == Uid() && mission->UnlockOrder() > 1;
                                              });
    }
    return *isMiniCampaign;
}

void CampaignMissionVO::ReadRow(const Row& row) {
    ParseCampaignPoints(row.TryGetString("campaignPoints"));
    ReadTotalLoot(row);

    std::vector<Ref<ConditionVO>> conditions;
    for (const std::string& uid : row.TryGetStringArray("victoryConditions")) {
        conditions.emplace_back(Service::StaticDataController->Get<ConditionVO>(uid));
    }
    SetConditions(std::move(conditions));
    AddToCampaign();
}

// "30", or "30|20,30,50" with the percentage that each star earns.
void CampaignMissionVO::ParseCampaignPoints(const std::string& text) {
    if (text.empty()) {
        return;
    }
    const StringList halves = Text::Split(text, '|');
    // "30|20,30,50" splits into "30" and "20,30,50"; a plain "30" has one half and so no portions.
    const StringList portions = halves.size() > 1 ? Text::Split(halves[1], ',') : StringList();
    const std::optional<int32_t> points = ParseInt(halves[0]);
    const auto isNumber = [](const std::string& portion) { return ParseFloat(portion).has_value(); };
    // One bad number rejects the whole cell before anything is stored.
    if (!points || !std::ranges::all_of(portions, isNumber)) {
        Service::Logger->WarnFormat("The campaign points of mission {0} are not numbers: {1}", Uid(), text);
        return;
    }
    SetCampaignPoints(*points);
    if (portions.empty()) {
        return;
    }
    // Surplus portions only cause a warning; the loop below stops at the number of stars and
    // leaves them out of the sum.
    if (CountOf(portions) > MasteryStars()) {
        Service::Logger->WarnFormat("The campaign points of mission {0} have too many portions: {1}", Uid(), text);
    }

    // Summed exactly, in millionths of a per cent: single precision let 2, 53 and 45 fall short of the whole.
    constexpr int64_t PARTS_PER_PERCENT = 1'000'000;
    // Indexed by stars, hence one entry more than there are stars; entry 0 stays 0.
    std::vector<float> earnedByStars(MasteryStars() + 1, 0.0f);
    int64_t sum = 0;
    for (int32_t star = 1; star <= std::min(CountOf(portions), MasteryStars()); ++star) {
        // The shares are cumulative: 20,30,50 gives 0.2 for one star, 0.5 for two and 1.0 for
        // three.
        sum += RoundToInt<int64_t>(*ParseDouble(portions[star - 1]) * PARTS_PER_PERCENT);
        earnedByStars[star] = static_cast<float>(static_cast<double>(sum) / (100.0 * PARTS_PER_PERCENT));
    }
    SetStarsToPortion(std::move(earnedByStars));
    // The shares are already stored here, so a wrong total is reported but still used.
    if (sum != 100 * PARTS_PER_PERCENT) {
        Service::Logger->WarnFormat("The campaign point distribution for mission {0} does not add up to 100: {1}",
                                    Uid(), text);
    }
}

void CampaignMissionVO::ReadTotalLoot(const Row& row) {
    const auto& pairs = Service::ValueObjectController->GetStrIntPairs(Uid(), row.TryGetString("totalLoot"));
    if (pairs.empty()) {
        return;
    }
    // Currencies that the cell does not name keep NO_LOOT_TOTAL, which sets them apart from a
    // stated 0.
    IntList loot(CURRENCY_TYPE_COUNT, NO_LOOT_TOTAL);
    for (const StrIntPair& pair : pairs) {
        const CurrencyType currency = StringUtils::ParseEnum<CurrencyType>(pair.StrKey);
        // An unknown currency name is skipped without a log entry, as its value could not serve as
        // an index.
        if (IsMember(currency)) {
            loot[ToInt(currency)] = pair.IntVal;
        }
    }
    SetTotalLoot(std::move(loot));
}

void CampaignMissionVO::AddToCampaign() const {
    // A mission may belong to no campaign; it is then counted nowhere.
    if (CampaignUid().empty()) {
        return;
    }
    CampaignVO* campaign = Service::StaticDataController->GetOptional<CampaignVO>(CampaignUid());
    if (campaign == nullptr) {
        Service::Logger->ErrorFormat("CampaignMissionVO {0} that references a CampaignVO Uid {1} that doesn't exist",
                                     Uid(), CampaignUid());
        return;
    }
    // This changes the shared campaign record, not the mission, so reading the same mission row
    // twice would count it twice.
    campaign->SetTotalMissions(campaign->TotalMissions() + 1);
    campaign->SetTotalMasteryStars(campaign->TotalMasteryStars() + MasteryStars());
}

bool CampaignMissionVO::IsCombatMission() const {
    // The enum needs its namespace because the accessor MissionType hides it inside the class.
    return MissionType() == kelvos::MissionType::Attack || MissionType() == kelvos::MissionType::Defend ||
           IsRaidDefense();
}

bool CampaignMissionVO::IsChallengeMission() const {
    // The empty map must be ruled out before the lookup below, which needs the uid of a battle.
    if (Map().empty() || Grind() || IsRaidDefense()) {
        return false;
    }
    return Service::StaticDataController->Get<BattleTypeVO>(Map())->OverridePlayerUnits();
}

bool CampaignMissionVO::HasPvpCondition() const {
    return std::ranges::any_of(Conditions(), [](const ConditionVO* condition) { return condition->IsPvpType(); });
}

}  // namespace kelvos
