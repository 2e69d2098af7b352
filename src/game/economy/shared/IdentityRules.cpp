#include "game/economy/shared/IdentityRules.h"

namespace kelvos::Rules {

namespace {

const BuildingLevel* HighestHeadquarters(const Holdings& holdings) {
    const BuildingLevel* highest = nullptr;
    for (const HeldBuilding& building : holdings.buildings) {
        if (building.kind->type == BuildingType::HQ && (!highest || building.kind->level > highest->level)) {
            highest = building.kind;
        }
    }
    return highest;
}

}  // namespace

int32_t HeadquartersLevel(const Holdings& holdings) {
    const BuildingLevel* headquarters = HighestHeadquarters(holdings);
    return headquarters ? headquarters->level : 0;
}

Verdict CanMakeSecondIdentity(const Content& content, const Holdings& holdings) {
    if (HeadquartersLevel(holdings) >= content.secondIdentityHeadquarters) {
        return Yes();
    }
    const BuildingLevel* headquarters = HighestHeadquarters(holdings);
    return No(Why::RequirementMissing, (headquarters ? headquarters->group : std::string("headquarters")) +
                                           std::to_string(content.secondIdentityHeadquarters));
}

Verdict CanChooseSide(const Holdings& holdings, FactionType side) {
    const auto isASide = [](FactionType faction) {
        return faction == FactionType::Empire || faction == FactionType::Rovuz;
    };
    if (!isASide(side)) {
        return No(Why::UnknownContent, ToString(side));
    }
    if (!holdings.storyInProgress && isASide(holdings.faction)) {
        return No(Why::SideChosen, ToString(holdings.faction));
    }
    return Yes();
}

}  // namespace kelvos::Rules
