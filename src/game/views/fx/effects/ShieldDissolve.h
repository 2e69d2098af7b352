#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos::engine {
class Material;
}  // namespace kelvos::engine

namespace kelvos {

// Dissolves a shield's dome in or out. Asked for the other direction on the way, it turns round where it is.
class ShieldDissolve final : public Object, public virtual IViewFrameTimeObserver {
public:
    // `death` is true when the dome has dissolved away.
    using DissolveCompleteDelegate = Delegate<void(bool death)>;

    // Does nothing, and does not call back, when the dome already rests that way.
    void Play(engine::Material* material, bool on, DissolveCompleteDelegate callback);
    void Cleanup();

    void OnViewFrameTime(float dt) override;

private:
    static constexpr float DISSOLVE_TIME = 0.75f;
    static constexpr float DISSOLVE_DELAY = 0.25f;

    void WriteProgress();

    Ref<engine::Material> shieldMaterial;
    DissolveCompleteDelegate onComplete;
    bool turnOn = false;
    bool done = true;
    float delayTime = 0.0f;
    float dissolveTime = 0.0f;
};

// Fades the glow on the ground under a dome between black and the tint that it was authored with.
class ShieldDecal final : public Object, public virtual IViewFrameTimeObserver {
public:
    explicit ShieldDecal(engine::Material* material);

    // Takes the place of a fade that is running.
    void StartFade(bool fadeIn);
    void Cleanup();

    void OnViewFrameTime(float dt) override;

private:
    static constexpr float FADE_TIME = 1.5f;
    static constexpr float FADE_DELAY = 3.0f;
    static constexpr float FADE_OUT_TIME = 0.75f;

    Ref<engine::Material> material;
    Color authoredColor;
    Color fromColor;
    Color toColor;
    float fadeTime = 0.0f;
    float fadeDelay = 0.0f;
    float fadingTime = 0.0f;
};

}  // namespace kelvos
