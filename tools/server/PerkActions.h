#pragma once

#include "server/Actions.h"

namespace kelvos::server::perk_actions {

std::span<const ActionRow> Rows();
// The perks that are active at the call's time, as the player switched them on.
std::vector<std::string> ActivePerkIds(const ActionCall& call);
// The stars that the player's active perks take off the price of a move to another planet.
int64_t RelocationDiscount(const ActionCall& call);
// The seconds that the active perks take off the wait between two troop requests.
int64_t TroopRequestDiscount(const ActionCall& call);
// How long a unit takes to train under the perks that were active when it was ordered.
int64_t TrainingSeconds(const RuleBook& rules, const UnitRule& unit, const std::vector<std::string>& perkIds);
// What a generator makes from one time to another, at its base rate raised by the generator perks of the records
// (active or not) for the while that each was active.
int64_t GeneratorYield(const RuleBook& rules, const BuildingRule& generator, const Document& activatedPerks,
                       int64_t startTime, int64_t endTime);

}  // namespace kelvos::server::perk_actions
