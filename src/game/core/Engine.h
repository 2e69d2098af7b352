#pragma once

#include "runtime/base/DateTime.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Routine.h"

namespace kelvos {

class SimTimeEngine;
class UserInputManager;
class ViewTimeEngine;
class WebManager;

// The one component of the main scene that the runtime drives: it boots the game, is its main loop,
// turns pausing and quitting into events, and reloads the game from scratch.
class Engine final : public engine::Component {
public:
    static constexpr const char* MAIN_SCENE_NAME = "MainScene";
    static constexpr uint32_t SIM_TIME_PER_FRAME = 33;
    static constexpr float VIEW_PHYSICS_TIME_PER_FRAME = 0.033f;

    // Silences input and both clocks at once; the teardown follows a frame later.
    void Reload();
    // Calls back a few frames after the next moment at which a stall would not show.
    void ForceGarbageCollection(Delegate<void()> onComplete = nullptr);

    void OnStart() override;
    void OnFrame(float dt) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Since the process began.
    static inline int32_t NumReloads = 0;

    Ref<kelvos::WebManager> WebManager;

private:
    static constexpr int32_t TARGET_FRAME_RATE = 30;

    void OnGarbageCollectedStart();
    void OnGarbageCollectedReload();
    engine::Routine ReloadNow();
    void DropPendingCollection();

    Ref<UserInputManager> inputManager;
    Ref<SimTimeEngine> simTimeEngine;
    Ref<ViewTimeEngine> viewTimeEngine;
    bool isPaused = false;
    // By the device's clock: a machine that sleeps stops the frames without a pause, and the next frame comes as
    // late as a return from the background.
    DateTime lastFrameAt;
};

}  // namespace kelvos
