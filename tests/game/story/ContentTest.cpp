#include "game/player/GameConstants.h"
#include "game/story/StoryActionFactory.h"
#include "tests/game/story/StoryFixture.h"

namespace kelvos {
namespace {

// The game's own stories, read from content as the client reads them, and walked without running them.
class StoryContent : public CoreFixture {
protected:
    StoryContent() { LoadSampleData(); }

    static StoryActionVO* Action(const std::string& uid) {
        return Service::StaticDataController->GetOptional<StoryActionVO>(uid);
    }
    static StoryTriggerVO* Trigger(const std::string& uid) {
        return Service::StaticDataController->GetOptional<StoryTriggerVO>(uid);
    }

    // Whether the story from `first`, or one that it goes on into through a trigger that it activates, reaches the
    // end of the first-time experience. Fails the test on a link to nothing, and on a story that stops short of the
    // end while no story beside it goes on.
    bool LeadsToTheEnd(const std::string& first, std::set<std::string>& visited) {
        if (!visited.insert(first).second) {
            return false;
        }
        bool leads = false;
        std::vector<std::string> asides;
        std::string uid = first;
        for (int steps = 0; !uid.empty() && steps < ActionChain::RECURSIVE_LIMIT; ++steps) {
            const StoryActionVO* action = Action(uid);
            EXPECT_NE(action, nullptr) << "the story from " << first << " names " << uid;
            if (!action) {
                return false;
            }
            EXPECT_TRUE(StoryActionFactory::HasEntry(action->ActionType())) << uid;
            leads = leads || action->ActionType() == "EndFue";
            if (action->ActionType() == "ActivateTrigger" || action->ActionType() == "ActivateSaveTrigger") {
                const StoryTriggerVO* trigger = Trigger(action->PrepareString());
                EXPECT_NE(trigger, nullptr) << uid << " activates " << action->PrepareString();
                if (trigger && !trigger->Reaction().empty()) {
                    if (LeadsToTheEnd(trigger->Reaction(), visited)) {
                        leads = true;
                    } else {
                        asides.push_back(trigger->Reaction());
                    }
                }
            }
            uid = action->Reaction();
        }
        // A story that runs beside the main one, such as one that gives input back after a change of world, may stop.
        EXPECT_TRUE(leads || asides.empty()) << "the story from " << first << " stops short of the end";
        return leads;
    }
};

TEST_F(StoryContent, TheFirstTimeStoryEndsOnEverySidesWay) {
    std::set<std::string> visited;
    EXPECT_TRUE(LeadsToTheEnd(GameConstants::FUE_QUEST_UID, visited));
    for (const char* side : {"fue_emp_start", "fue_rov_start"}) {
        std::set<std::string> alone;
        EXPECT_TRUE(LeadsToTheEnd(side, alone)) << side;
    }
}

TEST_F(StoryContent, EveryTriggerOfTheContentIsOfAKnownKindAndLeadsToAStory) {
    for (const StoryTriggerVO* trigger : Service::StaticDataController->GetAll<StoryTriggerVO>()) {
        SCOPED_TRACE(trigger->Uid());
        EXPECT_TRUE(StoryTriggerFactory::HasEntry(trigger->TriggerType()));
        EXPECT_TRUE(trigger->Reaction().empty() || Action(trigger->Reaction()));
    }
}

}  // namespace
}  // namespace kelvos
