#pragma once

#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/server/ServerAPI.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/story/ActionChain.h"
#include "game/story/QuestController.h"
#include "play/screens_play/ScreensFixture.h"

namespace kelvos {

// Counts one event while it lives, and keeps the last cookie.
class EventTally final : public Object, public virtual IEventObserver {
public:
    explicit EventTally(EventId id) : id(id) { Service::EventManager->RegisterObserver(this, id); }
    void Stop() { Service::EventManager->UnregisterObserver(this, id); }
    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        ++count;
        last = cookie;
        return EatResponse::NotEaten;
    }

    EventId id;
    int count = 0;
    Cookie last;
};

// The whole game with stories of a test's own, written as rows of the story sheet.
class StoryPlay : public ScreensTest {
protected:
    static constexpr const char* ACTION_HEADER = "uid, action_type, prepare_string, reaction, log_type, log_tag\n";

    // Starts the rich base and adds the rows.
    void StartWithStories(const std::string& rows, const Edit& edit = {}) {
        StartRich({}, edit);
        AddStories(rows);
    }

    void AddStories(const std::string& rows) { PatchSheet<StoryActionVO>("StoryActions", ACTION_HEADER + rows); }

    ActionChain* Run(const std::string& firstUid) { return New<ActionChain>(firstUid); }

    static bool Ran(std::string_view uid) {
        const std::vector<std::string>& steps = Service::QuestController->StepsHistory();
        return std::ranges::find(steps, uid) != steps.end();
    }
    static bool IsRunning(ActionChain* chain) { return !chain->IsDestroyed(); }
};

}  // namespace kelvos
