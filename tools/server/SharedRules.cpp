/*
 * Turns a player's saved JSON document into the plain values that the shared rules judge, and
 * translates a few command details the same way. Each helper reads one branch of the document,
 * tests the stored type before using it, and adds what it finds to a single holdings object; wide
 * numbers are clamped before they are narrowed to 32 bits. Buildings go in first, because their
 * jobs are then looked up in the work schedule by building key. The variant for a command adds the
 * squad's relocation discount, and the one for leaving home works on a copy whose due work has
 * been delivered. A verdict that is not Ok ends in a thrown refusal.
 */
#include "server/SharedRules.h"

#include "server/Actions.h"
#include "server/PerkActions.h"
#include "server/SavedBase.h"
#include "server/WorkSchedule.h"

namespace kelvos::server {

namespace {

// A swap is saved as an upgrade into a level of another group.
Rules::BuildingJob JobOf(const Rules::Content& content, const Rules::BuildingLevel& kind,
                         const std::pair<std::string, std::string>& job) {
    // The pair is the type of the running job and the uid that it works towards; an empty type
    // means that nothing runs on the building.
    const auto& [type, uid] = job;
    if (type.empty()) {
        return Rules::BuildingJob::None;
    }
    if (type == "Build" || type == "BuildPrestige") {
        return Rules::BuildingJob::Construction;
    }
    if (type == "Upgrade" || type == "UpgradePrestige") {
        // The target level's group decides: a building of group A heading for a level of group B
        // is a swap, one heading for another level of A an upgrade. A target that the content does
        // not know also counts as an upgrade, since there is no group to compare.
        const Rules::BuildingLevel* next = content.Building(uid);
        return next && next->group != kind.group ? Rules::BuildingJob::Swap : Rules::BuildingJob::Upgrade;
    }
    // Any other non-empty type still marks the building as busy, without saying with what.
    return Rules::BuildingJob::Other;
}

int32_t Coordinate(const Document& building, const char* axis) {
    const Document& value = MemberOf(building, axis);
    return value.is_number_integer()
               ? static_cast<int32_t>(std::clamp<int64_t>(value.get<int64_t>(), INT32_MIN, INT32_MAX))
               : 0;
}

// A trap is armed while it holds its charge; one saved without any has gone off, as the game reads it.
bool IsArmed(const Document& trap) {
    const Document& stored = MemberOf(trap, "currentStorage");
    return stored.is_number() && stored.get<double>() > 0;
}

// The entries point into the content's own building levels, so the content must outlive the
// holdings. The job is not set here, as the map alone does not tell it; HoldingsOf fills it in
// afterwards.
void AddBuildings(const Rules::Content& content, const Document& map, Rules::Holdings& holdings) {
    const Document& buildings = MemberOf(map, "buildings");
    if (!buildings.is_array()) {
        return;
    }
    for (const Document& building : buildings) {
        // A stored building of a kind that an update took away is passed by, as the game passes it by.
        if (const Rules::BuildingLevel* kind = content.Building(OptionalTextIn(building, "uid"))) {
            // Only a trap can be spent; for every other type the stored charge is not even looked
            // at.
            holdings.buildings.push_back({.key = OptionalTextIn(building, "key"),
                                          .kind = kind,
                                          .x = Coordinate(building, "x"),
                                          .z = Coordinate(building, "z"),
                                          .spent = kind->type == BuildingType::Trap && !IsArmed(building)});
        }
    }
}

int32_t Count(const Document& object, const std::string& name) {
    return static_cast<int32_t>(std::clamp<int64_t>(NumberIn(object, name), INT32_MIN, INT32_MAX));
}

// The levels of a kind as the saved base keeps them, by group; a group that it does not name is not the player's.
void AddLevels(const Document& levels, std::map<std::string, int32_t, std::less<>>& into) {
    if (!levels.is_object()) {
        return;
    }
    for (const auto& [group, level] : levels.items()) {
        // Null, fractional, boolean or nested values are skipped before Count sees them, so such a
        // group stays absent from the map instead of appearing at level 0.
        if (level.is_number_integer() || level.is_string()) {
            into[group] = Count(levels, group);
        }
    }
}

// What he has researched, his shards and his armory.
void AddResearch(SavedBase& base, Rules::Holdings& holdings) {
    const Document& upgrades = MemberOf(base.model, "upgrades");
    AddLevels(MemberOf(upgrades, "equipment"), holdings.equipmentLevels);
    AddLevels(MemberOf(upgrades, "troop"), holdings.troopLevels);
    AddLevels(MemberOf(upgrades, "specialAttack"), holdings.starshipLevels);
    AddLevels(MemberOf(base.model, "shards"), holdings.shards);
    const Document& active = MemberOf(MemberOf(base.model, "activeArmory"), "equipment");
    if (active.is_array()) {
        for (const Document& uid : active) {
            if (uid.is_string()) {
                holdings.activeEquipment.push_back(uid.get<std::string>());
            }
        }
    }
    // The lower bound is 0, so a negative capacity reads as no room at all.
    holdings.armoryCapacity = static_cast<int32_t>(std::clamp<int64_t>(base.ArmoryCapacity(), 0, INT32_MAX));
}

// The troops that squad mates gave, by giver.
int64_t UnitsOfSenders(const Document& senders) {
    // The caller has already checked that this is an object. A negative count adds nothing rather
    // than cancelling another giver's troops: 3 and -2 make 3.
    int64_t units = 0;
    for (const auto& [sender, count] : senders.items()) {
        units += count.is_number_integer() ? std::max<int64_t>(count.get<int64_t>(), 0) : 0;
    }
    return units;
}

// The units of a housing's storage, by uid with their "amount".
int32_t UnitsIn(const Document& storage) {
    // Summed in 64 bits and narrowed once at the end. No addend is negative, so only the upper
    // limit needs guarding.
    int64_t units = 0;
    if (storage.is_object()) {
        for (const auto& [uid, held] : storage.items()) {
            const Document& amount = MemberOf(held, "amount");
            units += amount.is_number_integer() ? std::max<int64_t>(amount.get<int64_t>(), 0) : 0;
        }
    }
    return static_cast<int32_t>(std::min<int64_t>(units, INT32_MAX));
}

// The units that he could take into an attack, as his army, his creature traps and his squad building hold them.
void AddArmy(const Document& model, Rules::Holdings& holdings) {
    const Document& housings = MemberOf(MemberOf(model, "inventory"), "subStorage");
    // Finds one housing's units under inventory, subStorage, the housing's storage name and then
    // storage.
    const auto unitsOf = [&](const Housing& housing) {
        return UnitsIn(MemberOf(MemberOf(housings, housing.storage), "storage"));
    };
    // The first operand is widened so that the whole sum runs in 64 bits; each of the three may be
    // as large as INT32_MAX, and two of those would already overflow an int32_t.
    int64_t army = int64_t{unitsOf(TROOP_HOUSING)} + unitsOf(CHAMPION_HOUSING) + unitsOf(STARSHIP_HOUSING);
    if (const Document& traps = MemberOf(model, "creatureTrapData"); traps.is_array()) {
        // A creature trap adds one unit when it is ready, whatever it holds.
        army += std::ranges::count_if(traps, [](const Document& trap) { return MemberOf(trap, "ready") == true; });
    }
    // Gifts are nested by troop uid and then by giver: 2 and 3 of one troop and 1 of another make
    // 6. They are counted together with the heroes and never enter armyUnits.
    int64_t gifts = 0;
    if (const Document& donated = MemberOf(model, "donatedTroops"); donated.is_object()) {
        for (const auto& [uid, senders] : donated.items()) {
            gifts += senders.is_object() ? UnitsOfSenders(senders) : 0;
        }
    }
    holdings.armyUnits = static_cast<int32_t>(std::min<int64_t>(army, INT32_MAX));
    holdings.heroesAndGifts =
        static_cast<int32_t>(std::min<int64_t>(int64_t{unitsOf(HERO_HOUSING)} + gifts, INT32_MAX));
}

// The missions that his record holds unlocked, with a status, and the campaigns that he has begun.
void AddCampaigns(SavedBase& base, Rules::Holdings& holdings) {
    // For a mission the mere presence of a status is enough, whatever its value; for a campaign
    // below, the presence of its entry.
    if (const Document& missions = MemberOf(base.model, "missions"); missions.is_object()) {
        for (const auto& [uid, mission] : missions.items()) {
            if (mission.is_object() && mission.contains("status")) {
                holdings.unlockedMissions.insert(uid);
            }
        }
    }
    if (const Document& campaigns = MemberOf(base.model, "campaigns"); campaigns.is_object()) {
        for (const auto& [uid, campaign] : campaigns.items()) {
            holdings.begunCampaigns.insert(uid);
        }
    }
}

}  // namespace

// Only the buildings are filled in; every other holding keeps its default.
Rules::Holdings HoldingsOfMap(const Rules::Content& content, const Document& map) {
    Rules::Holdings holdings;
    AddBuildings(content, map, holdings);
    return holdings;
}

Rules::Holdings HoldingsOf(SavedBase& base, const WorkSchedule& schedule) {
    const Rules::Content& content = base.rules.content;
    Rules::Holdings holdings;
    holdings.faction = SideOf(base.model);
    const Document& story = MemberOf(base.model, "isFueInProgress");
    holdings.storyInProgress = story.is_boolean() && story.get<bool>();
    holdings.planet = OptionalTextIn(MemberOf(base.model, "map"), "planet");
    AddBuildings(content, MemberOf(base.model, "map"), holdings);
    // This must follow AddBuildings, which supplies the keys. It adds only buildings whose kind
    // was found, so the kind can be dereferenced here without a check.
    for (Rules::HeldBuilding& building : holdings.buildings) {
        building.job = JobOf(content, *building.kind, schedule.JobOn(building.key));
    }
    // These levels pass the same type filter as those in AddLevels, so a group with an unusable
    // value is left out.
    const Document& rewarded = MemberOf(MemberOf(base.model, "upgrades"), "building");
    if (rewarded.is_object()) {
        for (const auto& [group, level] : rewarded.items()) {
            if (level.is_number_integer() || level.is_string()) {
                holdings.rewardedBuildingLevels[group] =
                    static_cast<int32_t>(std::clamp<int64_t>(NumberIn(rewarded, group), INT32_MIN, INT32_MAX));
            }
        }
    }
    AddResearch(base, holdings);
    AddCampaigns(base, holdings);
    AddArmy(base.model, holdings);
    holdings.workers = static_cast<int32_t>(std::clamp<int64_t>(base.Amount("kobits"), 0, INT32_MAX));
    holdings.prestigeWorkers = static_cast<int32_t>(std::clamp<int64_t>(base.Amount("kobits_prestige"), 0, INT32_MAX));
    holdings.jobs = schedule.JobTypes();
    // The huts' room as the saved inventory holds it, which the game reads too.
    const Document& huts = MemberOf(MemberOf(MemberOf(base.model, "inventory"), "storage"), "kobits");
    holdings.workerRoom = static_cast<int32_t>(std::clamp<int64_t>(NumberIn(huts, "capacity"), 0, INT32_MAX));
    if (const Document& planets = MemberOf(base.model, "unlockedPlanets"); planets.is_array()) {
        for (const Document& planet : planets) {
            if (planet.is_string()) {
                holdings.unlockedPlanets.push_back(planet.get<std::string>());
            }
        }
    }
    // Unlike the worker counts above, this is not raised to 0 when negative.
    holdings.relocationStars = Count(base.model, "relocationStarCount");
    holdings.crystals = base.Amount("crystals");
    return holdings;
}

// The discount is set only in this overload, because it needs the command itself; holdings built
// from a base and schedule alone keep the default.
Rules::Holdings HoldingsOf(ActionCall& call) {
    Rules::Holdings holdings = HoldingsOf(call.base, call.schedule);
    // The squad's perks as active at the time at which he acted.
    holdings.relocationDiscount =
        static_cast<int32_t>(std::clamp<int64_t>(perk_actions::RelocationDiscount(call), INT32_MIN, INT32_MAX));
    return holdings;
}

Rules::Holdings HoldingsAsHeLeavesHome(ActionCall& call) {
    // The order matters: the base is built on the copy, the schedule on that base, and the due
    // work is delivered before the holdings are read. Reading earlier would still show finished
    // jobs as running, and using the sender's own model would deliver them for real.
    Document model = call.base.model;
    SavedBase base(model, call.rules);
    WorkSchedule schedule(base, call.time);
    schedule.DeliverDue();
    return HoldingsOf(base, schedule);
}

bool CrateHasExpired(const ActionCall& call, const Document& crate) {
    return Rules::CrateHasExpired(NumberIn(crate, "expires"), call.time);
}

std::optional<Rules::OpenOffer> OpenOfferOf(ActionCall& call) {
    const Document& open = MemberOf(call.base.model, "openOffer");
    // A missing offer and one that the content no longer has both end as null, so the single check
    // below covers them.
    const Rules::TargetedOffer* offer =
        open.is_object() ? call.rules.content.Offer(OptionalTextIn(open, "offerUid")) : nullptr;
    if (!offer) {
        return std::nullopt;
    }
    return Rules::OpenOffer{.uid = offer->uid,
                            .runsOutAt = Rules::OfferRunsOutAt(*offer, NumberIn(open, "triggerDate"))};
}

Rules::Placement PlacementOf(const std::string& key, const Document& position) {
    // A coordinate beyond 32 bits is held at the limit, so 5000000000 becomes 2147483647 and does
    // not wrap round to a plausible place on the map.
    const auto coordinate = [&](const char* axis) {
        return static_cast<int32_t>(std::clamp<int64_t>(NumberIn(position, axis), INT32_MIN, INT32_MAX));
    };
    return {key, coordinate("x"), coordinate("z")};
}

Rules::SquadRank RankOf(SquadRank rank) {
    // There is no default case, so a compiler that checks enum switches can point out a rank added
    // later. A value outside the three falls through to None.
    switch (rank) {
        case SquadRank::Owner:
            return Rules::SquadRank::Owner;
        case SquadRank::Officer:
            return Rules::SquadRank::Officer;
        case SquadRank::Member:
            return Rules::SquadRank::Member;
    }
    return Rules::SquadRank::None;
}

// Returns only when the verdict allows the command, so code after the call can rely on that;
// otherwise the exception leaves the caller at once.
void Require(const Rules::Verdict& verdict, const std::string& what) {
    if (!verdict.Ok()) {
        throw Refusal(fmt::format("{} is refused: {}", what, verdict.Describe()));
    }
}

}  // namespace kelvos::server
