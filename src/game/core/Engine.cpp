#include "game/core/Engine.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/GarbageCollector.h"
#include "game/core/Logger.h"
#include "game/core/MainController.h"
#include "game/core/ServerController.h"
#include "game/core/Service.h"
#include "game/core/diagnostics/LogAppenders.h"
#include "game/core/diagnostics/MemoryUse.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/core/utils/DateUtils.h"
#include "game/platform/BILogAppender.h"
#include "game/platform/WebManager.h"
#include "game/startup/flow/GameIdleController.h"
#include "game/views/camera/input/TouchManager.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/kits/ICrashReporter.h"
#include "runtime/kits/Kits.h"

namespace kelvos {
namespace {

void SetUpLogger() {
    auto* logger = New<Logger>();
    logger->ErrorLevels = LogLevel::Error | LogLevel::Warn;
    // A desktop has a terminal, and the tests listen there too.
    auto* terminal = New<EngineLogAppender>();
    logger->AddAppender(New<BILogAppender>(terminal));
    logger->AddAppender(terminal);
    logger->Start();
}

void LogMemory(std::string_view format) {
    const MemoryUse heap = MemoryUse::Now();
    Service::Logger->DebugFormat(format, MemoryUse::Megabytes(heap.used), MemoryUse::Megabytes(heap.reserved));
}

}  // namespace

void Engine::OnStart() {
    SetEnabled(false);
    WebManager = New<kelvos::WebManager>(this);
    ForceGarbageCollection(Bind(this, &Engine::OnGarbageCollectedStart));
}

void Engine::OnGarbageCollectedStart() {
    SetEnabled(true);
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Service::Engine = this;
    SetUpLogger();
    if (kits::CrashReporter) {
        // A report is of a failure: the game's own warnings, such as a request held back for coming too soon, tell of
        // nothing that failed, and would stand in the player's report in place of the failure that it is kept for.
        kits::CrashReporter->Start({.apiKey = engine::Setting("CRASH_REPORTER_API_KEY"),
                                    .lowestReportedSeverity = RuntimeLog::Severity::Error});
    }
    LogMemory("Managed memory on load: {0:F1}MB/{1:F1}MB");

    inputManager = New<TouchManager>();
    lastFrameAt = DateUtils::UtcNow();
    simTimeEngine = New<SimTimeEngine>(SIM_TIME_PER_FRAME);
    viewTimeEngine = New<ViewTimeEngine>(VIEW_PHYSICS_TIME_PER_FRAME);
    New<MainController>();
}

void Engine::OnFrame(float) {
    // Before anything runs on what the game held when its frames stopped, a queue's dispatch and a keep-alive among it.
    const DateTime stoppedAt = std::exchange(lastFrameAt, DateUtils::UtcNow());
    if (Service::GameIdleController && Service::GameIdleController->StartAgainIfStoppedLong(stoppedAt)) {
        return;
    }
    inputManager->OnUpdate();
    simTimeEngine->OnUpdate();
    viewTimeEngine->OnUpdate();
}

void Engine::OnApplicationPause(bool paused) {
    if (paused != isPaused && Service::EventManager) {
        isPaused = paused;
        // The return from the background judges the pause by its own start.
        lastFrameAt = DateUtils::UtcNow();
        Service::EventManager->SendEvent(EventId::ApplicationPauseToggled, paused);
    }
}

void Engine::OnApplicationQuit() {
    if (Service::EventManager) {
        Service::EventManager->SendEvent(EventId::ApplicationQuit);
    }
}

void Engine::ForceGarbageCollection(Delegate<void()> onComplete) {
    GetSceneObject()->GetOrAddComponent<GarbageCollector>()->RegisterCompleteCallback(std::move(onComplete));
}

void Engine::Reload() {
    Service::Logger->Debug("Reloading the game...");
    ++NumReloads;
    // Before the routines stop: what the game has shown as done is not to be lost with it.
    if (Service::ServerController) {
        Service::ServerController->OnReload();
    }
    inputManager->UnregisterAll();
    simTimeEngine->UnregisterAll();
    viewTimeEngine->UnregisterAll();
    StopAllRoutines();
    StartRoutine(ReloadNow());
    DropPendingCollection();
}

engine::Routine Engine::ReloadNow() {
    co_await engine::NextFrame();
    LogMemory("Managed memory before reload: {0:F1}MB/{1:F1}MB");
    SetEnabled(false);
    MainController::StaticReset();
    MainController::CleanupReferences();
    Service::ResetAll();
    DropPendingCollection();
    ForceGarbageCollection(Bind(this, &Engine::OnGarbageCollectedReload));
}

// What the old game asked for must not be called once its services are gone.
void Engine::DropPendingCollection() {
    engine::DestroyImmediate(GetComponent<GarbageCollector>());
}

void Engine::OnGarbageCollectedReload() {
    engine::Application::LoadScene(MAIN_SCENE_NAME);
}

}  // namespace kelvos
