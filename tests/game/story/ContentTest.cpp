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

    // The stories that the one from `first` goes on into through the triggers that it activates. Fails the test
    // on a link to nothing, and on a story that ends without an end and without a trigger to go on.
    void Walk(const std::string& first, std::set<std::string>& visited, std::vector<std::string>& ends) {
        if (!visited.insert(first).second) {
            return;
        }
        bool goesOn = false;
        std::string uid = first;
        std::string last;
        for (int steps = 0; !uid.empty() && steps < ActionChain::RECURSIVE_LIMIT; ++steps) {
            const StoryActionVO* action = Action(uid);
            ASSERT_NE(action, nullptr) << "the story from " << first << " names " << uid;
            EXPECT_TRUE(StoryActionFactory::HasEntry(action->ActionType())) << uid;
            if (action->ActionType() == "ActivateTrigger" || action->ActionType() == "ActivateSaveTrigger") {
                const StoryTriggerVO* trigger = Trigger(action->PrepareString());
                ASSERT_NE(trigger, nullptr) << uid << " activates " << action->PrepareString();
                if (!trigger->Reaction().empty()) {
                    goesOn = true;
                    Walk(trigger->Reaction(), visited, ends);
                }
            }
            last = action->ActionType();
            uid = action->Reaction();
        }
        if (last == "EndFue") {
            ends.push_back(first);
        } else {
            EXPECT_TRUE(goesOn) << "the story from " << first << " stops at " << last << " short of its end";
        }
    }
};

TEST_F(StoryContent, TheFirstTimeStoryEndsOnEverySidesWay) {
    std::set<std::string> visited;
    std::vector<std::string> ends;
    Walk(GameConstants::FUE_QUEST_UID, visited, ends);
    EXPECT_EQ(ends, (std::vector<std::string>{"fue_emp_done", "fue_rov_done"}));
    for (const char* side : {"fue_emp_start", "fue_rov_start"}) {
        EXPECT_TRUE(visited.contains(side)) << side;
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
