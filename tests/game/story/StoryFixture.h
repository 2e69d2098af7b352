/*
 * Gives story tests a running core whose story sheets are written inline as CSV rows. Load fills
 * the static data, sets the player id, creates the player and quest services, then registers the
 * witness for two events, so a test calls it before it touches any trigger or action. The witness
 * keeps what it is shown in two lists that tests compare afterwards.
 */
#pragma once

#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/story/ActionChain.h"
#include "game/story/QuestController.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"

namespace kelvos {

// Writes down the story events it is shown, one word each.
class StoryWitness final : public Object, public virtual IEventObserver {
public:
    EatResponse OnEvent(EventId id, const Cookie& cookie) override {
        if (id == EventId::StoryChainCompleted) {
            // The cookie of this event is the chain itself. A Ref to it is stored so that a test
            // can still look at the chain later.
            ended.emplace_back(cookie.As<ActionChain>());
        } else if (const auto* vo = cookie.TryAs<StoryActionVO>()) {
            logged.push_back(vo->Uid());
        }
        return EatResponse::NotEaten;
    }

    std::vector<Ref<ActionChain>> ended;
    std::vector<std::string> logged;
};

// The core of the game, the story sheets of the test, and the story's services.
class StoryFixture : public CoreFixture {
protected:
    static constexpr const char* ACTION_HEADER = "uid, action_type, prepare_string, reaction, log_type, log_tag\n";
    static constexpr const char* TRIGGER_HEADER = "uid, trigger_type, prepare_string, reaction, ui_action\n";

    void Load(const std::string& actions, const std::string& triggers = "") {
        // The headers are put in front here, so a test writes bare rows, each ended by a line
        // break.
        LoadStaticData({{{"StoryActions", ACTION_HEADER + actions}, {"StoryTriggers", TRIGGER_HEADER + triggers}}});
        PlayerCredentials::SetPlayerId("player");
        New<SharedPlayerPrefs>();
        New<CurrentPlayer>();
        New<QuestController>();
        Service::EventManager->RegisterObserver(witness,
                                                {EventId::StoryChainCompleted, EventId::LogStoryActionExecuted});
    }

    // This body runs before the witness member and the CoreFixture base are destroyed, so both are
    // still there. The event list has to match the one in Load.
    ~StoryFixture() override {
        Service::EventManager->UnregisterObserver(witness,
                                                  {EventId::StoryChainCompleted, EventId::LogStoryActionExecuted});
    }

    static StoryActionVO* Action(std::string_view uid) {
        return Service::StaticDataController->Get<StoryActionVO>(uid);
    }
    static std::vector<ActionChain*> Running() { return Service::StoryChainRegistry->Running(); }
    static const std::vector<std::string>& History() { return Service::QuestController->StepsHistory(); }

    // Built after the CoreFixture base and before any Load, which hands it to the event manager.
    Ref<StoryWitness> witness = New<StoryWitness>();
};

}  // namespace kelvos
