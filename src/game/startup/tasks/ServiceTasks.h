#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/tasks/StartupTask.h"

namespace kelvos {

// Makes the random generators and the timers.
class SchedulingStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Makes the two analytics logs.
class TelemetryStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Checks the network, and makes the services of purchases and notifications.
class ExternalsStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Makes the screen stack and the HUD, and waits for their layouts.
class UserInputStartupTask final : public StartupTask, public virtual IEventObserver {
public:
    using StartupTask::StartupTask;
    void Start() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Holds the start-up for whatever must be seen first: a critical message, the terms, an attack under way.
class ShowLoadingScreenPopupsStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;

private:
    static constexpr int32_t TOS_VERSION = 1;

    void TryComplete();
    void OnTOSViewed();
};

// Makes the board, the entities and the views of the galaxy and the war board.
class BoardStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Makes some fifty services, and waits for the shard shop's offer and the news feed.
class GeneralStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;

private:
    static void CreateBattleServices();
    static void CreateBaseServices();
    void AttemptComplete();

    bool telvanePrepared = false;
    bool shardShopPrepared = false;
};

// Makes the world services, and builds the first world behind the loading screen.
class WorldStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Ends the preloading. Every later task must complete at once.
class DonePreloadingStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Makes the services that put units on the board.
class PlacementStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Makes the home mode.
class HomeStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Makes the services of base editing.
class EditBaseStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

}  // namespace kelvos
