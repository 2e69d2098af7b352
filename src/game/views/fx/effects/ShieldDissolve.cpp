/*
 * Runs two frame-driven animations, the dissolve of a dome and the fade of its ground glow. Each
 * registers as a frame observer when started, writes to its material as time passes and
 * unregisters itself at the end. Cleanup stops either one early, without a callback.
 */
#include "game/views/fx/effects/ShieldDissolve.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "runtime/engine/render/Material.h"

namespace kelvos {

namespace {

constexpr const char* DECAL_TINT = "_TintColor";

}  // namespace

void ShieldDissolve::Play(engine::Material* material, bool on, DissolveCompleteDelegate callback) {
    if (done && turnOn == on) {
        return;
    }
    shieldMaterial = material;
    turnOn = on;
    onComplete = std::move(callback);
    // A run under way just takes the new direction and callback: turned round at 0.3 s, it needs
    // 0.3 s to get back. Without a material nothing starts and nothing is called.
    if (!done || !material) {
        return;
    }
    done = false;
    delayTime = on ? DISSOLVE_DELAY : 0.0f;
    dissolveTime = on ? 0.0f : DISSOLVE_TIME;
    WriteProgress();
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void ShieldDissolve::WriteProgress() {
    if (shieldMaterial) {
        // Runs from 1, dissolved, to 0, whole, as `dissolveTime` grows from 0 to 0.75.
        shieldMaterial->SetFloat("_Dissolve", (DISSOLVE_TIME - dissolveTime) / DISSOLVE_TIME);
    }
}

void ShieldDissolve::OnViewFrameTime(float dt) {
    delayTime -= dt;
    if (delayTime > 0.0f) {
        return;
    }
    dissolveTime = Clamp(dissolveTime + (turnOn ? dt : -dt), 0.0f, DISSOLVE_TIME);
    WriteProgress();
    // The clamp yields the exact end value, so this equality is reliable.
    if (dissolveTime == (turnOn ? DISSOLVE_TIME : 0.0f)) {
        // Cleanup clears `onComplete`, hence the copy. Calling it last lets the callback start a
        // new run.
        const DissolveCompleteDelegate callback = onComplete;
        Cleanup();
        callback(!turnOn);
    }
}

void ShieldDissolve::Cleanup() {
    done = true;
    onComplete = nullptr;
    shieldMaterial = nullptr;
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

ShieldDecal::ShieldDecal(engine::Material* material)
    : material(material), authoredColor(material->GetColor(DECAL_TINT)) {}

void ShieldDecal::StartFade(bool fadeIn) {
    fromColor = fadeIn ? Color::Black() : material->GetColor(DECAL_TINT);
    toColor = fadeIn ? authoredColor : Color::Black();
    fadeTime = fadeIn ? FADE_TIME : FADE_OUT_TIME;
    fadeDelay = fadeIn ? FADE_DELAY : 0.0f;
    fadingTime = 0.0f;
    material->SetColor(DECAL_TINT, fromColor);
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void ShieldDecal::OnViewFrameTime(float dt) {
    // Negative during the delay and so clamped to 0: a fade-in stays black for 3 s, is halfway at
    // 3.75 s and ends at 4.5 s.
    const float progress = Clamp01((fadingTime - fadeDelay) / fadeTime);
    material->SetColor(DECAL_TINT, Lerp(fromColor, toColor, progress));
    fadingTime += dt;
    if (progress == 1.0f) {
        Cleanup();
    }
}

void ShieldDecal::Cleanup() {
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

}  // namespace kelvos
