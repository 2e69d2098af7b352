#include "server/SharedRules.h"

#include "server/Actions.h"
#include "server/SavedBase.h"
#include "server/WorkSchedule.h"

namespace kelvos::server {

namespace {

// A swap is saved as an upgrade into a level of another group.
Rules::BuildingJob JobOf(const Rules::Content& content, const Rules::BuildingLevel& kind,
                         const std::pair<std::string, std::string>& job) {
    const auto& [type, uid] = job;
    if (type.empty()) {
        return Rules::BuildingJob::None;
    }
    if (type == "Build" || type == "BuildPrestige") {
        return Rules::BuildingJob::Construction;
    }
    if (type == "Upgrade" || type == "UpgradePrestige") {
        const Rules::BuildingLevel* next = content.Building(uid);
        return next && next->group != kind.group ? Rules::BuildingJob::Swap : Rules::BuildingJob::Upgrade;
    }
    return Rules::BuildingJob::Other;
}

int32_t Coordinate(const Document& building, const char* axis) {
    const Document& value = MemberOf(building, axis);
    return value.is_number_integer()
               ? static_cast<int32_t>(std::clamp<int64_t>(value.get<int64_t>(), INT32_MIN, INT32_MAX))
               : 0;
}

}  // namespace

Rules::Holdings HoldingsOf(SavedBase& base, const WorkSchedule& schedule) {
    const Rules::Content& content = base.rules.content;
    Rules::Holdings holdings;
    holdings.faction = SideOf(base.model);
    holdings.planet = OptionalTextIn(MemberOf(base.model, "map"), "planet");
    for (const Document& building : base.KnownBuildings()) {
        const Rules::BuildingLevel* kind = content.Building(OptionalTextIn(building, "uid"));
        if (!kind) {
            continue;
        }
        const std::string key = OptionalTextIn(building, "key");
        holdings.buildings.push_back({.key = key,
                                      .kind = kind,
                                      .x = Coordinate(building, "x"),
                                      .z = Coordinate(building, "z"),
                                      .job = JobOf(content, *kind, schedule.JobOn(key))});
    }
    const Document& rewarded = MemberOf(MemberOf(base.model, "upgrades"), "building");
    if (rewarded.is_object()) {
        for (const auto& [group, level] : rewarded.items()) {
            if (level.is_number_integer() || level.is_string()) {
                holdings.rewardedBuildingLevels[group] =
                    static_cast<int32_t>(std::clamp<int64_t>(NumberIn(rewarded, group), INT32_MIN, INT32_MAX));
            }
        }
    }
    return holdings;
}

Rules::Holdings HoldingsOf(ActionCall& call) {
    return HoldingsOf(call.base, call.schedule);
}

void Require(const Rules::Verdict& verdict, const std::string& what) {
    if (!verdict.Ok()) {
        throw Refusal(fmt::format("{} is refused: {}", what, verdict.Describe()));
    }
}

}  // namespace kelvos::server
