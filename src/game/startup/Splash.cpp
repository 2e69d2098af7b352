/*
 * Plays the logos one after another from a queue, then asks for the main scene. OnStart hides both
 * logos, gives the first one the sound and puts the loading picture behind them. OnFrame advances
 * the front entry alone and drops it once it is done.
 */
#include "game/startup/Splash.h"

#include "game/core/Engine.h"
#include "game/core/PlayerSettings.h"
#include "game/startup/LoadingPicture.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/io/Audio.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/tweens/Tween.h"

namespace kelvos {
namespace {

constexpr const char* STARTUP_SOUND = "stingerStartup";
constexpr float LOGO_FADE_SECONDS = 0.5f;
constexpr float LOGO_HOLD_SECONDS = 0.75f;

}  // namespace

Splash::Splash(engine::SceneObject* firstLogo, engine::SceneObject* secondLogo)
    : splashStates{{.splashObject = firstLogo}, {.splashObject = secondLogo}} {}

// Rounds down to quarters above 768: a height of 1200 gives 4800 / 768 = 6, so 1.5. Heights 1080
// and 1440 are taken out first and give 1.5 and 2.0; the rounding would make them 1.25 and 1.75.
float Splash::CalculateScale(int32_t screenHeight) {
    constexpr int32_t BASE_HEIGHT = 768;
    if (screenHeight <= BASE_HEIGHT) {
        return screenHeight < 640 ? 0.75f : 1.0f;
    }
    if (screenHeight == 1080 || screenHeight == 1440) {
        return static_cast<float>(screenHeight) / 720.0f;
    }
    // In whole quarters.
    return static_cast<float>(screenHeight * 4 / BASE_HEIGHT) * 0.25f;
}

float Splash::CalculateScale() {
    return CalculateScale(engine::Screen::Height());
}

void Splash::OnStart() {
    engine::SceneObject::Find("UX Camera")->SetLocalScale(Vec3::One() * CalculateScale());
    for (const SplashState& state : splashStates) {
        state.splashObject->GetComponent<widgets::Widget>()->SetAlpha(0.0f);
    }
    // Only the first logo gets a source, so the sound plays once; the second logo's stays null.
    splashStates.front().source = MakeStartupSound();
    // The logos over the loading picture, in the font of its words: without one, they were drawn in none.
    if (const LoadingPicture* picture = LoadingPicture::Show()) {
        for (const SplashState& state : splashStates) {
            state.splashObject->GetComponent<widgets::Label>()->SetFont(picture->WordsFont());
        }
    }
}

engine::AudioSource* Splash::MakeStartupSound() {
    auto* source = GetSceneObject()->AddComponent<engine::AudioSource>();
    source->SetVolume(engine::Preferences().GetFloat("prefSfxVolume", PlayerSettings::DEFAULT_AUDIO_VOLUME));
    const std::optional<std::string> file = Files::Read(engine::Application::ShippedFolder() + "/" + STARTUP_SOUND);
    // With no sound file the source is still returned, just without a clip from the bundle.
    if (engine::AssetBundle* bundle = file ? engine::AssetBundle::Open(*file) : nullptr) {
        source->Clip = Cast<engine::AudioClip>(bundle->LoadAsset(STARTUP_SOUND));
        bundle->Unload(false);
    }
    return source;
}

void Splash::OnFrame(float dt) {
    // The queue stays empty after the last logo, so this return keeps later frames from asking for
    // the main scene again.
    if (splashStates.empty()) {
        return;
    }
    splashStates.front().Update(dt);
    if (splashStates.front().CurrentState != SplashState::State::Done) {
        return;
    }
    splashStates.pop_front();
    if (splashStates.empty()) {
        engine::Application::LoadScene(Engine::MAIN_SCENE_NAME);
    }
}

void Splash::SplashState::Update(float dt) {
    // Indexed by state, with no entry for Done, which is why Update tests for Done before it looks
    // here.
    static constexpr float DURATIONS[] = {0.0f, LOGO_FADE_SECONDS, LOGO_HOLD_SECONDS, LOGO_FADE_SECONDS};

    stateTime += dt;
    if (CurrentState == State::Done || stateTime <= DURATIONS[ToInt(CurrentState)]) {
        return;
    }
    // Time left over is dropped and a call moves one state at most, so a long frame cannot skip a
    // fade.
    stateTime = 0.0f;
    CurrentState = static_cast<State>(ToInt(CurrentState) + 1);
    if (CurrentState == State::FadeIn) {
        widgets::AlphaTween::Begin(splashObject, LOGO_FADE_SECONDS, 1.0f);
        if (source) {
            source->Play();
        }
    } else if (CurrentState == State::FadeOut) {
        widgets::AlphaTween::Begin(splashObject, LOGO_FADE_SECONDS, 0.0f);
    }
}

}  // namespace kelvos
