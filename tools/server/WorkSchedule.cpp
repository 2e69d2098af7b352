/*
 * Keeps a base's list of timed work, which is units in training and the jobs of buildings, and
 * applies what each piece brings once its end time has come. The constructor reads the list out of
 * the base's model, the methods change it in memory, and Save writes it back, so changes made
 * after the last Save are not in the model. The list stays sorted by end time, which the searches
 * for a first or last work rely on. Units of one building form a queue that moves as a whole when
 * a job runs there, and that freezes when its front unit finds no room.
 */
#include "server/WorkSchedule.h"

#include "game/staticdata/cells/TrainingRoom.h"
#include "server/NewsActions.h"
#include "server/PerkActions.h"

namespace kelvos::server {

namespace {

constexpr int64_t NEW_CONTRABAND_GENERATOR_HOLDS = 1;
// Kept with a unit's contract, as the game keeps the mark with its own until it starts again.
constexpr const char* TOOK_ROOM = "tookRoom";

}  // namespace

// Every work that is no housing's contract counts as a job. The difference decides nearly
// everything here: jobs hold their building alone and run on when it is frozen, while units queue,
// shift and freeze.
bool WorkSchedule::Work::IsUnit() const {
    return std::ranges::any_of(ALL_HOUSINGS, [this](const Housing& housing) { return type == housing.contractType; });
}

// Work that the content does not know is set aside before its fields are read strictly, so it
// cannot cause a refusal here, and Save hands it back as it was.
WorkSchedule::WorkSchedule(SavedBase& base, int64_t time) : base(base), time(time) {
    for (const Document& saved : base.model["contracts"]) {
        if (!IsKnown(saved)) {
            passedBy.push_back(saved);
            continue;
        }
        Work& work =
            contracts.emplace_back(TextIn(saved, "buildingId"), TextIn(saved, "contractType"), TextIn(saved, "uid"),
                                   NumberIn(saved, "endTime"), OptionalTextIn(saved, "tag"));
        if (const auto perkIds = saved.find("perkIds"); perkIds != saved.end() && perkIds->is_array()) {
            work.perkIds = perkIds->get<std::vector<std::string>>();
        }
        // A missing mark reads as null, which does not equal true, so works saved without it count
        // as not having taken room.
        work.tookRoom = MemberOf(saved, TOOK_ROOM) == true;
    }
    Sort();
    for (const Document& key : base.model["frozenBuildings"]) {
        frozen.insert(key.get<std::string>());
    }
}

// Rewrites both lists in the model from memory. Deliver calls it too, so it has to be right in the
// middle of a delivery and not just at the end of a batch.
void WorkSchedule::Save() {
    Document& saved = base.model["contracts"] = Document::array();
    for (const Work& work : contracts) {
        Document& entry = saved.emplace_back(Document{{"buildingId", work.buildingKey},
                                                      {"contractType", work.type},
                                                      {"uid", work.uid},
                                                      {"endTime", work.endTime},
                                                      {"tag", work.tag}});
        // The client times the unit again by them at the next login.
        if (!work.perkIds.empty()) {
            entry["perkIds"] = work.perkIds;
        }
        if (work.tookRoom) {
            entry[TOOK_ROOM] = true;
        }
    }
    for (const Document& work : passedBy) {
        saved.push_back(work);
    }
    // A frozen mark lasts only as long as a unit waits on the building. Otherwise the next unit
    // queued there would stand still from the start.
    std::erase_if(frozen, [this](const std::string& key) { return FirstUnitOf(key) == contracts.end(); });
    base.model["frozenBuildings"] = frozen;
}

// As the game takes it up: on a building of a kind that the content has, and of a product that it has.
bool WorkSchedule::IsKnown(const Document& saved) {
    // The later lookups by uid use Get and count on this check, as do those of a building by its
    // key.
    const std::string key = OptionalTextIn(saved, "buildingId");
    if (std::ranges::none_of(base.KnownBuildings(),
                             [&](const Document& building) { return OptionalTextIn(building, "key") == key; })) {
        return false;
    }
    const std::string type = OptionalTextIn(saved, "contractType");
    const std::string uid = OptionalTextIn(saved, "uid");
    if (std::ranges::any_of(ALL_HOUSINGS, [&](const Housing& housing) { return type == housing.contractType; })) {
        return base.rules.units.TryGet(uid) != nullptr;
    }
    if (type == "Research") {
        return base.rules.units.TryGet(uid) != nullptr || base.rules.equipment.TryGet(uid) != nullptr;
    }
    // A creature's and a clearing's work take nothing from their uid.
    return type == "Creature" || type == "Clear" || base.rules.buildings.TryGet(uid) != nullptr;
}

std::vector<std::string> WorkSchedule::PassedByWork() const {
    std::vector<std::string> described;
    for (const Document& work : passedBy) {
        described.push_back(fmt::format("{} {} on {}", OptionalTextIn(work, "contractType"),
                                        OptionalTextIn(work, "uid"), OptionalTextIn(work, "buildingId")));
    }
    return described;
}

template <class Predicate>
WorkSchedule::WorkList::iterator WorkSchedule::FindLast(Predicate matches) {
    const auto found = std::find_if(contracts.rbegin(), contracts.rend(), matches);
    // The base of a reverse iterator points one past the element found, hence the step back. As
    // the list is sorted, the last match is the one that ends latest.
    return found != contracts.rend() ? std::prev(found.base()) : contracts.end();
}

bool WorkSchedule::HasJob(const std::string& buildingKey) const {
    return std::ranges::any_of(contracts,
                               [&](const Work& work) { return work.buildingKey == buildingKey && !work.IsUnit(); });
}

std::pair<std::string, std::string> WorkSchedule::JobOn(const std::string& buildingKey) const {
    const auto found = std::ranges::find_if(
        contracts, [&](const Work& work) { return work.buildingKey == buildingKey && !work.IsUnit(); });
    // A pair of empty texts stands for a building without a job.
    return found != contracts.end() ? std::pair(found->type, found->uid) : std::pair<std::string, std::string>();
}

WorkSchedule::WorkList::iterator WorkSchedule::JobOf(const std::string& buildingKey) {
    return FindLast([&](const Work& work) { return work.buildingKey == buildingKey && !work.IsUnit(); });
}

WorkSchedule::WorkList::iterator WorkSchedule::FirstUnitOf(const std::string& buildingKey) {
    return std::ranges::find_if(contracts,
                                [&](const Work& work) { return work.buildingKey == buildingKey && work.IsUnit(); });
}

// Removes the work from the list and hands it over. Passing the end iterator is how a search that
// found nothing becomes a refusal. Iterators found earlier must not be used afterwards.
WorkSchedule::Work WorkSchedule::Take(WorkList::iterator work) {
    if (work == contracts.end()) {
        throw Refusal("there is no such contract");
    }
    Work taken = std::move(*work);
    contracts.erase(work);
    return taken;
}

void WorkSchedule::Add(Work work) {
    contracts.push_back(std::move(work));
    Sort();
}

void WorkSchedule::Sort() {
    // Stable, so that works with the same end time keep their order, and a unit queued later does
    // not overtake one that is due in the same second.
    std::ranges::stable_sort(contracts, std::less(), &Work::endTime);
}

// Moves the building's units that end strictly later than `after`; its job stays where it is. A
// negative number of seconds brings them forward. It sorts the list again, so search afresh after
// calling it.
void WorkSchedule::ShiftQueue(const std::string& buildingKey, int64_t seconds, int64_t after) {
    for (Work& work : contracts) {
        if (work.buildingKey == buildingKey && work.IsUnit() && work.endTime > after) {
            work.endTime += seconds;
        }
    }
    Sort();
}

void WorkSchedule::DeliverDue() {
    DeliverDueOf([](const Work&) { return true; });
}

namespace {

bool IsDefendersWork(const std::string& type) {
    return type == CHAMPION_HOUSING.contractType || type == "Creature";
}

}  // namespace

void WorkSchedule::DeliverDefendersDue() {
    DeliverDueOf([](const Work& work) { return IsDefendersWork(work.type); });
}

// Leaves out research and the training of all units but champions; those stay in the list for a
// later delivery.
void WorkSchedule::DeliverSeenBySearchDue() {
    DeliverDueOf(
        [](const Work& work) { return IsDefendersWork(work.type) || (!work.IsUnit() && work.type != "Research"); });
}

template <class Predicate>
void WorkSchedule::DeliverDueOf(Predicate isOfThem) {
    // Being frozen holds back units alone. A job on the same building must still end, since it may
    // be the very one that makes room.
    const auto canEnd = [&](const Work& work) {
        return isOfThem(work) && work.endTime <= time && !(work.IsUnit() && frozen.contains(work.buildingKey));
    };
    // A delivery can thaw and reorder the others, so each search starts afresh.
    for (auto next = std::ranges::find_if(contracts, canEnd); next != contracts.end();
         next = std::ranges::find_if(contracts, canEnd)) {
        // Works come in the order of their end, so housing finished at 100 makes room for a unit
        // due at 120. A unit without room stays in the list and freezes its whole queue, even if a
        // smaller one behind it would fit. Each round removes a work or freezes a queue, so the
        // loop ends.
        if (next->IsUnit() && !base.HasRoomFor(base.rules.units.Get(next->uid))) {
            frozen.insert(next->buildingKey);
        } else {
            Deliver(Take(next));
        }
    }
}

// Marks what would have come out by `at` without delivering it. As the base does not gain the
// units, the room they take is summed here for each storage. With 5 free and two units of size 3
// due, the first is marked and the second, needing 6 in all, blocks and freezes its queue.
void WorkSchedule::FreezeQueuesWithoutRoomAt(int64_t at) {
    // Housing -> the room that the due units ahead have taken.
    std::map<std::string, int64_t> taken;
    std::set<std::string> blocked;
    for (Work& work : contracts) {
        if (work.endTime > at) {
            continue;
        }
        // A job that has ended waits to be handed over at home, and the game marks it too.
        if (!work.IsUnit()) {
            work.tookRoom = true;
            continue;
        }
        if (blocked.contains(work.buildingKey)) {
            continue;
        }
        const UnitRule& unit = base.rules.units.Get(work.uid);
        int64_t& room = taken[unit.housing.storage];
        if (base.HasRoomFor(unit, room)) {
            room += unit.size;
            work.tookRoom = true;
        } else {
            blocked.insert(work.buildingKey);
            frozen.insert(work.buildingKey);
        }
    }
}

void WorkSchedule::DeliverDueAfterBattle() {
    // While this is set, finished housing thaws the queues from now on and not from its own end.
    // Housing that ended at 500 and is handed over at 800 makes a front unit due at 450 due at
    // 800. The reset to 0 lets later deliveries thaw by the work's own end again.
    handOverFrom = time;
    DeliverDue();
    handOverFrom = 0;
}

// Expects a work that has been taken out of the list already: the Save below would otherwise write
// it back as still running.
void WorkSchedule::Deliver(const Work& work) {
    // The base counts a building's room only once its construction is off the saved list.
    Save();
    if (work.IsUnit()) {
        base.AddUnit(base.rules.units.Get(work.uid));
        deliveredUnits.push_back({work.uid, work.endTime, time});
        return;
    }
    finishedJobs.push_back({{"buildingId", work.buildingKey},
                            {"contractType", work.type},
                            {"uid", work.uid},
                            {"endTime", work.endTime},
                            {"tag", work.tag}});
    if (work.type == "Research") {
        if (const EquipmentRule* equipment = base.rules.equipment.TryGet(work.uid)) {
            base.FinishResearch(*equipment);
            news_actions::PostEventMessage(base.model, news_actions::ResearchMessage(work.endTime, *equipment));
        } else {
            const UnitRule& unit = base.rules.units.Get(work.uid);
            base.FinishResearch(unit);
            news_actions::PostEventMessage(base.model, news_actions::ResearchMessage(work.endTime, unit));
        }
    } else if (work.type == "Creature") {
        base.BuildingAt(work.buildingKey)["currentStorage"] = 1;
        base.CreatureIn(work.buildingKey)["ready"] = true;
    } else if (work.type == "Clear") {
        // The crystals are read from the building before it is removed. One that holds no such
        // number gives 0.
        base.AddAmount("crystals", base.BuildingAt(work.buildingKey).value("currentStorage", int64_t{0}));
        base.RemoveBuilding(work.buildingKey);
    } else {
        DeliverBuilding(work);
    }
}

void WorkSchedule::DeliverBuilding(const Work& work) {
    Document& building = base.BuildingAt(work.buildingKey);
    // Has to be looked up before the uid is overwritten, since the champion and level comparisons
    // below need the old rule.
    const BuildingRule& before = base.RuleOf(building);
    const BuildingRule& rule = base.rules.buildings.Get(work.uid);
    building["uid"] = rule.uid;
    if (rule.type == BuildingType::Resource) {
        // Production counts from the moment the work ended, not from when it was delivered, so a
        // player who returns late loses none of it.
        building["lastCollectTime"] = work.endTime;
        if (work.type.starts_with("Build") && rule.currency == "contraband") {
            building["currentStorage"] = NEW_CONTRABAND_GENERATOR_HOLDS;
        }
    } else if (rule.type == BuildingType::ChampionPlatform) {
        base.ReplaceChampion(before.champion, rule.champion);
    } else if (rule.type == BuildingType::NavigationCenter) {
        base.UnlockPlanet(work.tag);
    }
    if (std::ranges::any_of(ALL_HOUSINGS, [&](const Housing& housing) { return rule.type == housing.buildingType; })) {
        UnfreezeQueues(std::max(work.endTime, handOverFrom));
    }
    // A swap keeps the level, and a new building has had none.
    if (work.type.starts_with("Upgrade") && rule.level > before.level) {
        if (Document message = news_actions::UpgradeMessage(work.endTime, rule); !message.is_null()) {
            news_actions::PostEventMessage(base.model, std::move(message));
        }
    }
}

void WorkSchedule::ForgetTheRoomTaken() {
    for (Work& work : contracts) {
        work.tookRoom = false;
    }
}

// Thaws every frozen queue, whether or not there is room for it now; the next delivery freezes
// again those that still find none. The set is emptied first. A queue whose front unit was due at
// 100 and that thaws at 300 moves by 200, so a unit behind it due at 160 becomes due at 360.
void WorkSchedule::UnfreezeQueues(int64_t at) {
    for (const std::string& key : std::exchange(frozen, {})) {
        // The units that took room before the battle came out on time, and the queue stood still behind them, as the
        // game has it: its thaw passes over the units that it marked then, and over a job that had ended by then.
        const auto firstUnit = std::ranges::find_if(
            contracts, [&](const Work& work) { return work.buildingKey == key && work.IsUnit() && !work.tookRoom; });
        if (firstUnit != contracts.end()) {
            const auto job = JobOf(key);
            const bool jobRuns = job != contracts.end() && !job->tookRoom;
            // StartJob has already made a waiting unit due at its job's end, so the difference is
            // then 0 and nothing moves twice. The lower bound of 0 keeps a thaw from bringing
            // units forward.
            ShiftQueue(key,
                       std::max<int64_t>(jobRuns ? firstUnit->endTime - job->endTime : at - firstUnit->endTime, 0));
        }
    }
}

// The types of units in training are among these too, one entry for each work, so a type may
// repeat.
std::vector<std::string> WorkSchedule::JobTypes() const {
    std::vector<std::string> types;
    for (const Work& work : contracts) {
        types.push_back(work.type);
    }
    return types;
}

void WorkSchedule::StartJob(const std::string& buildingKey, const std::string& type, const std::string& uid,
                            int64_t seconds, const std::string& tag) {
    if (HasJob(buildingKey)) {
        throw Refusal(buildingKey + " is busy");
    }
    // The queue rests while the job runs. A unit that was already waiting for room is due when the job ends.
    if (const auto firstUnit = FirstUnitOf(buildingKey); firstUnit != contracts.end()) {
        // A frozen unit due at 100, with a job of 50 seconds started at 300, is overdue by 200 and
        // moves by 250 to 350, which is when the job ends. A queue that is not frozen moves by the
        // job's length alone.
        const int64_t overdue = frozen.contains(buildingKey) ? std::max<int64_t>(time - firstUnit->endTime, 0) : 0;
        ShiftQueue(buildingKey, seconds + overdue);
    }
    Add({buildingKey, type, uid, time + seconds, tag});
}

void WorkSchedule::BuyOutJob(const std::string& buildingKey) {
    Work job = Take(JobOf(buildingKey));
    // The units had been pushed back behind the job, so they come forward by the time it had left:
    // a job due at 900 and bought out at 600 moves them by -300. This needs the old end time,
    // which the next line replaces so that the delivery counts as made now.
    ShiftQueue(buildingKey, time - job.endTime);
    job.endTime = time;
    Deliver(job);
}

void WorkSchedule::CancelJob(const std::string& buildingKey) {
    const Work job = Take(JobOf(buildingKey));
    ShiftQueue(buildingKey, time - job.endTime);
    if (Document& building = base.BuildingAt(buildingKey); base.RuleOf(building).type == BuildingType::Resource) {
        // The generator did not produce while the job ran, so its production starts counting from
        // the cancellation.
        building["lastCollectTime"] = time;
    }
}

// A unit joins the queue behind the last of its own kind, and pushes the others back.
void WorkSchedule::QueueUnit(const std::string& buildingKey, const UnitRule& unit,
                             const std::vector<std::string>& perkIds) {
    if (HasJob(buildingKey)) {
        throw Refusal(buildingKey + " is busy");
    }
    // The queue's limit is in unit sizes, not in the number of units, and all kinds of units in it
    // count together.
    int64_t occupied = 0;
    for (const Work& work : contracts) {
        occupied += work.buildingKey == buildingKey && work.IsUnit() ? base.rules.units.Get(work.uid).size : 0;
    }
    if (!CellReaders::QueueHasRoomFor(base.RuleOf(base.BuildingAt(buildingKey)).storage, occupied, unit.size)) {
        throw Refusal(fmt::format("{} has no room for {} in its queue", buildingKey, unit.uid));
    }
    auto ahead = FindLast([&](const Work& work) { return work.buildingKey == buildingKey && work.uid == unit.uid; });
    if (ahead == contracts.end()) {
        // No check for units is needed here, as a building with a job has been refused above.
        ahead = FindLast([&](const Work& work) { return work.buildingKey == buildingKey; });
    }
    // With A due at 100 and B at 160, another A of 40 seconds starts at 100 and ends at 140, and B
    // moves to 200. A kind new to the queue starts after B, and in an empty queue training starts
    // now.
    const int64_t startTime = ahead != contracts.end() ? ahead->endTime : time;
    const int64_t seconds = perk_actions::TrainingSeconds(base.rules, unit, perkIds);
    ShiftQueue(buildingKey, seconds, startTime);
    Add({buildingKey, unit.housing.contractType, unit.uid, startTime + seconds, "", perkIds});
}

void WorkSchedule::BuyOutUnit(const std::string& buildingKey, const UnitRule& unit) {
    const auto first = std::ranges::find_if(
        contracts, [&](const Work& work) { return work.buildingKey == buildingKey && work.uid == unit.uid; });
    // The client counts units that were due, and that have been delivered here already.
    if (first != contracts.end()) {
        Deliver(Take(first));
    }
}

void WorkSchedule::CancelUnit(const std::string& buildingKey, const UnitRule& unit) {
    const auto last =
        FindLast([&](const Work& work) { return work.buildingKey == buildingKey && work.uid == unit.uid; });
    if (last != contracts.end()) {
        // Takes the last of its kind, so those of the same kind ahead keep their times.
        const Work cancelled = Take(last);
        if (!frozen.contains(buildingKey)) {
            // Uses the perks that the unit was queued with, so that the seconds match those it
            // added to the queue.
            const int64_t seconds = perk_actions::TrainingSeconds(base.rules, unit, cancelled.perkIds);
            // Units behind gain no more than the time that was left. If one of 60 seconds has 30
            // to go, they come forward by 30; if it has not begun, by the full 60.
            ShiftQueue(buildingKey, -std::min(seconds, cancelled.endTime - time), cancelled.endTime);
        }
    } else if (!base.TakeUnit(unit)) {
        // Of two units that were due together for the last free room, the client may have chosen the other.
        throw Refusal(fmt::format("{} is not training {}", buildingKey, unit.uid));
    }
    // The unit taken away may have been the one that blocked a queue, or may have left room for
    // one that waits.
    UnfreezeQueues();
}

void WorkSchedule::SpendUnit(const UnitRule& unit) {
    if (base.TakeUnit(unit)) {
        return;
    }
    // Matches by group and not by uid, so the waiting unit may have another uid than the one asked
    // for. If none waits either, nothing changes and nothing is refused.
    const auto waiting = std::ranges::find_if(contracts, [&](const Work& work) {
        return work.IsUnit() && base.rules.units.Get(work.uid).group == unit.group;
    });
    if (waiting != contracts.end()) {
        contracts.erase(waiting);
    }
}

}  // namespace kelvos::server
