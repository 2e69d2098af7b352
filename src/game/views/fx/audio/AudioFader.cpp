/*
 * Lowers the volume of one source in a straight line over a set time, a step per frame, then stops
 * it, restores its volume and tells the audio manager, which can then start the queued clip.
 */
#include "game/views/fx/audio/AudioFader.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/fx/audio/AudioManager.h"
#include "runtime/engine/io/Audio.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos {

AudioFader::AudioFader(engine::AudioSource* source, AudioCategory category)
    : source(source),
      category(category),
      originalVolume(source ? source->Volume() : 0.0f),
      constantTime(GameConstants::FADE_OUT_CONSTANT_LENGTH) {
    if (!source) {
        Service::Logger->Warn("Source is null");
    }
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void AudioFader::QueueNextAudio(AudioTypeVO* record) {
    nextType = record;
}

void AudioFader::Cancel() {
    if (Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void AudioFader::OnViewFrameTime(float dt) {
    age += dt;
    if (!engine::IsAlive(source)) {
        Cancel();
        return;
    }
    // With a length of 2 s, an age of 0.5 s leaves 75% of the original volume; a length of 0 goes
    // straight to the stop.
    if (age <= constantTime && constantTime > 0.0f) {
        source->SetVolume(Lerp(originalVolume, 0.0f, age / constantTime));
        return;
    }
    source->Stop();
    source->SetVolume(originalVolume);
    Cancel();
    // FadeOutComplete must come first: while the channel still holds this fader, PlayAudio would
    // only queue the clip here again.
    Service::AudioManager->FadeOutComplete(category);
    if (nextType) {
        Service::AudioManager->PlayAudio(nextType->Uid());
    }
}

}  // namespace kelvos
