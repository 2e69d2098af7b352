#pragma once

#include "server/SavedBase.h"

namespace kelvos::server {

// A player's contracts, as of one moment: each building's job, and its queue of units. The client keeps the same
// list by the same rules (see SupportController), and the two only meet again at the next login.
class WorkSchedule {
public:
    WorkSchedule(SavedBase& base, int64_t time);
    // Writes the contracts back into the player's model.
    void Save();
    // "Infantry uid on bld_7" for each saved contract that the schedule passes by, as the game passes it by: one on a
    // building that the base does not know, or of a product that the content no longer has. It stays saved.
    std::vector<std::string> PassedByWork() const;

    // Hands over what is due. A queue whose next unit finds no room is frozen.
    void DeliverDue();
    // The same when the player's game comes home from a battle, during which it handed over nothing: what came due
    // meanwhile is handed over as of now, so a building that houses units lets the waiting queues go on from now.
    void DeliverDueAfterBattle();
    // Of what is due, only the champions' repairs and the creatures' captures: another player's attack meets them
    // defending the base, as the owner's game has them, though the server hands the rest of the owner's work over
    // only at his next call.
    void DeliverDefendersDue();
    // Of what is due, the defenders' work and the buildings' own jobs, as the owner's game shows them at their end:
    // another player's search meets the base so. Only on a copy that is not kept, for the same reason.
    void DeliverSeenBySearchDue();

    // The game's look before a battle, as its opponent is found and as the battle starts: of the units that are due,
    // those that find room take it, in order, and a queue whose due unit finds none is frozen from then on. Nothing
    // is handed over, as the game hands over nothing until it is home. The game marks each unit that took room so, and
    // each job that has ended, and a queue that thaws stands still from its first unit that it did not mark, and from
    // its building's job only where that job was not marked.
    void FreezeQueuesWithoutRoom() { FreezeQueuesWithoutRoomAt(time); }
    // The same as of an earlier moment, at which the player left home.
    void FreezeQueuesWithoutRoomAt(int64_t at);
    // A start of the game, which marks nothing of the looks before it.
    void ForgetTheRoomTaken();

    bool HasJob(const std::string& buildingKey) const;
    // The contract type and product of the job that runs on a building, as the player's record names them; empty for
    // none. Units in a queue are no job.
    std::pair<std::string, std::string> JobOn(const std::string& buildingKey) const;
    // The contract type of each piece of work, as the player's record names it, for the workers that the shared rules
    // count busy (`Rules::BusyWorkers`).
    std::vector<std::string> JobTypes() const;
    void StartJob(const std::string& buildingKey, const std::string& type, const std::string& uid, int64_t seconds,
                  const std::string& tag = {});
    void BuyOutJob(const std::string& buildingKey);
    void CancelJob(const std::string& buildingKey);

    // The unit keeps the perks that are active as it is ordered, and trains as long as they let it.
    void QueueUnit(const std::string& buildingKey, const UnitRule& unit, const std::vector<std::string>& perkIds);
    void BuyOutUnit(const std::string& buildingKey, const UnitRule& unit);
    void CancelUnit(const std::string& buildingKey, const UnitRule& unit);
    // Takes a unit that the client has used. It may have had room for one that is still waiting here.
    void SpendUnit(const UnitRule& unit);
    // There may be room again. Time stood still in the frozen buildings.
    void UnfreezeQueues() { UnfreezeQueues(time); }

    // A unit handed over: the end that its queue gave it, and the time at which it was handed over, which is earlier
    // for a unit bought out and later for one that came due while the game was away.
    struct Delivery {
        std::string uid;
        int64_t endTime = 0;
        int64_t handedOverAt = 0;
    };
    // The units handed over since the last call, in the order in which they came out.
    std::vector<Delivery> TakeDeliveredUnits() { return std::exchange(deliveredUnits, {}); }
    // The other jobs handed over since the last call, as the saved list had them.
    std::vector<Document> TakeFinishedJobs() { return std::exchange(finishedJobs, {}); }
    const std::vector<Document>& FinishedJobs() const { return finishedJobs; }

private:
    struct Work {
        std::string buildingKey;
        std::string type;
        std::string uid;
        int64_t endTime = 0;
        std::string tag;
        // Of a unit, the perks that were active when it was ordered.
        std::vector<std::string> perkIds;
        // That the game's look before a battle found room for this unit, or found this job ended.
        bool tookRoom = false;

        bool IsUnit() const;
    };
    using WorkList = std::vector<Work>;

    template <class Predicate>
    WorkList::iterator FindLast(Predicate matches);
    WorkList::iterator JobOf(const std::string& buildingKey);
    WorkList::iterator FirstUnitOf(const std::string& buildingKey);
    Work Take(WorkList::iterator work);
    void Add(Work work);
    void Sort();
    // Moves the units that end after a time.
    void ShiftQueue(const std::string& buildingKey, int64_t seconds, int64_t after = 0);
    void UnfreezeQueues(int64_t at);
    template <class Predicate>
    void DeliverDueOf(Predicate isOfThem);
    void Deliver(const Work& work);
    void DeliverBuilding(const Work& work);
    bool IsKnown(const Document& saved);

    SavedBase& base;
    int64_t time;
    // No work is handed over before this time.
    int64_t handOverFrom = 0;
    // In the order of their ends.
    WorkList contracts;
    std::set<std::string> frozen;
    std::vector<Delivery> deliveredUnits;
    std::vector<Document> finishedJobs;
    std::vector<Document> passedBy;
};

}  // namespace kelvos::server
