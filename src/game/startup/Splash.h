#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class AudioSource;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// The first scene's one component: fades two logos in and out over the loading picture, then loads the main scene.
class Splash final : public engine::Component {
public:
    Splash(engine::SceneObject* firstLogo, engine::SceneObject* secondLogo);

    // Pixels per unit of the interface on a screen of this height.
    static float CalculateScale(int32_t screenHeight);
    static float CalculateScale();

    void OnStart() override;
    void OnFrame(float dt) override;

private:
    // The showing of one logo.
    struct SplashState {
        enum class State { Begin, FadeIn, Hold, FadeOut, Done };

        void Update(float dt);

        Ref<engine::SceneObject> splashObject;
        Ref<engine::AudioSource> source;
        State CurrentState = State::Begin;
        float stateTime = 0.0f;
    };

    engine::AudioSource* MakeStartupSound();

    std::deque<SplashState> splashStates;
};

}  // namespace kelvos
