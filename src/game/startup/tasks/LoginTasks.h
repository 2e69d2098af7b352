#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/tasks/StartupTask.h"

namespace kelvos {

class GetEndpointsResponse;

// Asks where the analytics log goes. A failure does not hold the start-up back.
class EndpointStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;

private:
    void OnCommandComplete(GetEndpointsResponse* response, const Cookie& cookie);
};

// Makes the services that the login answer fills.
class PlayerIdentityStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;
};

// Logs in and starts the session.
class PlayerLoginStartupTask final : public StartupTask {
public:
    using StartupTask::StartupTask;
    void Start() override;

private:
    void OnLoginComplete();
};

// Makes the perk services, and waits for the squad's first update.
class PlayerSquadStartupTask final : public StartupTask, public virtual IEventObserver {
public:
    using StartupTask::StartupTask;
    void Start() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

}  // namespace kelvos
