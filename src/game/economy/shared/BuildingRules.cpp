#include "game/economy/shared/BuildingRules.h"

#include "runtime/base/Containers.h"

namespace kelvos::Rules {

namespace {

// Kinds that no level can be required to have: no such building meets a requirement.
constexpr std::array NEVER_REQUIRED = {BuildingType::Invalid,   BuildingType::Any,    BuildingType::ShieldGenerator,
                                       BuildingType::Clearable, BuildingType::Rubble, BuildingType::Blocker};

// Generators and storages of different currencies are different kinds, and so are turrets of different groups.
bool IsSameKind(const BuildingLevel& building, const BuildingLevel& wanted) {
    if (building.type != wanted.type) {
        return false;
    }
    switch (wanted.type) {
        case BuildingType::Resource:
        case BuildingType::Storage:
            return building.currency == wanted.currency;
        case BuildingType::Turret:
            return building.group == wanted.group;
        default:
            return true;
    }
}

// A building that is still being built counts as none of its level.
int32_t EffectiveLevel(const HeldBuilding& building) {
    return building.job == BuildingJob::Construction ? 0 : building.kind->level;
}

}  // namespace

bool MeetsRequirement(const Content& content, const Holdings& holdings, std::string_view requiredUid) {
    if (requiredUid.empty()) {
        return true;
    }
    const BuildingLevel* required = content.Building(requiredUid);
    if (!required || Contains(NEVER_REQUIRED, required->type)) {
        return false;
    }
    return std::ranges::any_of(holdings.buildings, [&](const HeldBuilding& building) {
        return IsSameKind(*building.kind, *required) && EffectiveLevel(building) >= required->level;
    });
}

Verdict MeetsRequirements(const Content& content, const Holdings& holdings, const BuildingLevel& level) {
    for (const std::string* required : {&level.requirement, &level.requirement2}) {
        if (!MeetsRequirement(content, holdings, *required)) {
            return No(content.Building(*required) ? Why::RequirementMissing : Why::UnknownContent, *required);
        }
    }
    return Yes();
}

Verdict IsUnlocked(const Content& content, const Holdings& holdings, const BuildingLevel& level) {
    if (!level.unlockedByEvent) {
        return MeetsRequirements(content, holdings, level);
    }
    const auto rewarded = holdings.rewardedBuildingLevels.find(level.group);
    return rewarded != holdings.rewardedBuildingLevels.end() && rewarded->second >= level.level
               ? Yes()
               : No(Why::NotUnlocked, level.uid);
}

}  // namespace kelvos::Rules
