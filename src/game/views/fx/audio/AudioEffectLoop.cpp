/*
 * Keeps random clips going until the time is used up: PlayNext starts a clip, ScheduleAfter sets a
 * timer that calls PlayNext again, and a clip that must load first is awaited through an event and
 * the frame clock.
 */
#include "game/views/fx/audio/AudioEffectLoop.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/views/fx/audio/AudioManager.h"

namespace kelvos {

AudioEffectLoop::AudioEffectLoop(float duration, std::vector<StrIntPair> effectIds)
    : duration(duration), effectIds(std::move(effectIds)) {
    if (duration > 0.0f) {
        PlayNext();
    }
}

void AudioEffectLoop::PlayNext() {
    const float length = Service::AudioManager->PlayAudio(AudioManager::GetRandomClip(effectIds));
    if (length == AudioManager::WILL_PLAY_AFTER_LOAD) {
        Service::EventManager->RegisterObserver(this, EventId::PlayedLoadedOnDemandAudio);
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    } else {
        ScheduleAfter(length);
    }
}

void AudioEffectLoop::ScheduleAfter(float clipLength) {
    // The length comes off before the test, so the last clip may overrun: given 5 s and clips of 2
    // s, clips start at 0, 2 and 4 s and end at 6 s. A zero length ends the loop instead of
    // setting a timer without delay.
    duration -= clipLength;
    if (clipLength > 0.0f && duration > 0.0f) {
        Service::ViewTimerManager->CreateViewTimer(clipLength, false, Bind(this, &AudioEffectLoop::PlayNext));
    }
}

void AudioEffectLoop::StopWaiting() {
    Service::EventManager->UnregisterObserver(this, EventId::PlayedLoadedOnDemandAudio);
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

EatResponse AudioEffectLoop::OnEvent(EventId /*id*/, const Cookie& cookie) {
    StopWaiting();
    ScheduleAfter(cookie.As<float>());
    return EatResponse::NotEaten;
}

void AudioEffectLoop::OnViewFrameTime(float dt) {
    duration -= dt;
    // The clip may never come.
    if (duration <= 0.0f) {
        StopWaiting();
    }
}

}  // namespace kelvos
