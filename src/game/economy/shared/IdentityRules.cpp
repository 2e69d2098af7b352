/*
 * Judges by the headquarters and the current side whether a player may make a second identity or
 * take a side, and finds a building's counterpart on another side. The headquarters' level and the
 * verdict on the second identity rest on the same search, so they agree on which headquarters
 * counts. Nothing is changed here: the callers get verdicts and pointers to rows that they do not
 * own.
 */
#include "game/economy/shared/IdentityRules.h"

#include "runtime/base/Text.h"

namespace kelvos::Rules {

namespace {

// Compares levels without looking at the building's job, so a headquarters under construction
// counts as well. Of equal levels the first one held stays.
const BuildingLevel* HighestHeadquarters(const Holdings& holdings) {
    const BuildingLevel* highest = nullptr;
    for (const HeldBuilding& building : holdings.buildings) {
        if (building.kind->type == BuildingType::HQ && (!highest || building.kind->level > highest->level)) {
            highest = building.kind;
        }
    }
    return highest;
}

bool IsTwin(const BuildingLevel& candidate, const BuildingLevel& building) {
    const bool holdsACurrency = building.type == BuildingType::Resource || building.type == BuildingType::Storage;
    return candidate.level == building.level && candidate.type == building.type &&
           candidate.subType == building.subType && (!holdsACurrency || candidate.currency == building.currency);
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
    // The refusal names the group with the needed level appended: group "hq" and level 5 give
    // "hq5", and a base without a headquarters gives "headquarters5".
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
    // While the story runs, a side already held does not matter. Afterwards any choice is refused,
    // even of the side held, as the two are not compared.
    if (!holdings.storyInProgress && isASide(holdings.faction)) {
        return No(Why::SideChosen, ToString(holdings.faction));
    }
    return Yes();
}

const BuildingLevel* TwinOf(const Content& content, const BuildingLevel& building, FactionType side) {
    if (building.faction == FactionType::Neutral || building.faction == side) {
        return &building;
    }
    // The greatest uid wins; of uids that differ only in case, the first in the content's order.
    const BuildingLevel* twin = nullptr;
    // Uids are compared as text, not by number, so one ending in "9" beats one ending in "10".
    std::string twinOrder;
    for (const BuildingLevel& candidate : content.buildings) {
        if (candidate.faction != side || !IsTwin(candidate, building)) {
            continue;
        }
        std::string order = Text::ToLower(candidate.uid);
        if (!twin || order > twinOrder) {
            twin = &candidate;
            twinOrder = std::move(order);
        }
    }
    return twin;
}

}  // namespace kelvos::Rules
