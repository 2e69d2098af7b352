#include "fuzz/Fuzzing.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/story/ActionChain.h"
#include "game/story/QuestController.h"
#include "game/story/StoryAction.h"
#include "game/story/StoryActionFactory.h"
#include "game/story/StoryTrigger.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "support/GameHarness.h"

namespace kelvos::fuzzing {
namespace {

// Frames that an action or a trigger is given to act before it is taken down.
constexpr int32_t FRAMES_OF_LIFE = 3;

// The game at home, which the story acts on. It lives as long as the fuzzer; what an input starts is taken down
// after it, so that each input finds the home that the first found, and a long run stays level.
GameHarness* game = nullptr;
// The kinds of action, then those of trigger.
std::vector<std::string> actionKinds;
std::vector<std::string> triggerKinds;

// The story's own steps that clear away what its other steps show, hold or switch off. None takes a prepare string.
constexpr const char* CLEARING_STEPS[] = {
    "HideHolo",
    "HideTranscript",
    "HideInstruction",
    "HideInfoPanel",
    "ClearPressHere",
    "ClearCircleButton",
    "EnableClicks",
    "EnableGridScrolling",
    "ShowBuildingTooltips",
    "EnableCancelBuildingPlacement",
    "ResumeBattle",
    "DeselectBuilding",
};

class IgnoringReactor final : public Object, public virtual ITriggerReactor {
public:
    void SatisfyTrigger(IStoryTrigger*) override {}
};

// An input's first byte picks the kind; the rest is the prepare string, which comes with the content.
std::string InputOf(size_t kind, const std::string& prepareString) {
    return static_cast<char>(kind) + prepareString;
}

// A cluster that names a story record which the content lacks passes the lookup's failure on to whoever started it,
// as the story is meant to (the game logs it where the frame called). Any other exception is a finding.
template <class Start>
void StartAllowingMissingStoryRecords(const Start& start) {
    try {
        start();
    } catch (const KeyNotFoundError& error) {
        const std::string_view what = error.what();
        if (what.find("StoryTriggerVO '") == std::string_view::npos &&
            what.find("StoryActionVO '") == std::string_view::npos) {
            throw;
        }
    }
}

// Prepares the action, which then executes at once.
Ref<IStoryAction> StartAction(const std::string& kind, const std::string& prepareString) {
    Ref action = New<StoryActionVO>();
    action->SetUid("fuzzedAction");
    action->SetActionType(kind);
    action->SetPrepareString(prepareString);
    Ref reactor = New<DebugStoryReactor>();
    Ref<IStoryAction> story = StoryActionFactory::GenerateStoryAction(action, reactor);
    StartAllowingMissingStoryRecords([&] { story->Prepare(); });
    return story;
}

// Stories that the input set going, triggers that it left waiting, what its steps showed and the screens that it
// opened: the game at home has none of them.
void TakeDownWhatTheInputStarted() {
    for (ActionChain* chain : Service::StoryChainRegistry->Running()) {
        chain->Destroy();
    }
    Service::QuestController->KillAllTriggers();
    std::vector<Ref<IStoryAction>> clearing;
    for (const char* kind : CLEARING_STEPS) {
        clearing.push_back(StartAction(kind, ""));
    }
    game->Step(FRAMES_OF_LIFE);
    for (const Ref<IStoryAction>& step : clearing) {
        step->Destroy();
    }
    Service::ScreenController->CloseAll();
    game->Step();
}

}  // namespace

std::vector<std::string> Prepare() {
    game = new GameHarness();
    game->Start();
    Service::Logger->ErrorLevels = LogLevel::None;
    actionKinds = StoryActionFactory::Keys();
    triggerKinds = StoryTriggerFactory::Keys();

    // The shipped story's own strings, each with its kind.
    std::vector<std::string> seeds;
    for (const StoryActionVO* action : Service::StaticDataController->GetAll<StoryActionVO>()) {
        const auto kind = std::ranges::find(actionKinds, action->ActionType());
        if (kind != actionKinds.end()) {
            seeds.push_back(InputOf(kind - actionKinds.begin(), action->PrepareString()));
        }
    }
    for (const StoryTriggerVO* trigger : Service::StaticDataController->GetAll<StoryTriggerVO>()) {
        const auto kind = std::ranges::find(triggerKinds, trigger->TriggerType());
        if (kind != triggerKinds.end()) {
            seeds.push_back(InputOf(actionKinds.size() + (kind - triggerKinds.begin()), trigger->PrepareString()));
        }
    }
    std::ranges::sort(seeds);
    seeds.erase(std::unique(seeds.begin(), seeds.end()), seeds.end());
    // The home as the inputs will find it: the story that waits at the start goes the way of theirs.
    TakeDownWhatTheInputStarted();
    return seeds;
}

void Read(std::string_view input) {
    if (input.empty()) {
        return;
    }
    const size_t kind = static_cast<uint8_t>(input[0]) % (actionKinds.size() + triggerKinds.size());
    const std::string prepareString(input.substr(1));
    if (kind < actionKinds.size()) {
        Ref<IStoryAction> story = StartAction(actionKinds[kind], prepareString);
        game->Step(FRAMES_OF_LIFE);
        story->Destroy();
    } else {
        Ref trigger = New<StoryTriggerVO>();
        trigger->SetUid("fuzzedTrigger");
        trigger->SetTriggerType(triggerKinds[kind - actionKinds.size()]);
        trigger->SetPrepareString(prepareString);
        Ref parent = New<IgnoringReactor>();
        Ref<AbstractStoryTrigger> story = StoryTriggerFactory::GenerateStoryTrigger(trigger, parent);
        StartAllowingMissingStoryRecords([&] { story->Activate(); });
        game->Step(FRAMES_OF_LIFE);
        story->Destroy();
    }
    TakeDownWhatTheInputStarted();
}

}  // namespace kelvos::fuzzing
