#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class AudioSource;
}  // namespace kelvos::engine

namespace kelvos {

class AudioTypeVO;

// Fades one source out, and then plays what was asked for in the meantime.
class AudioFader final : public Object, public virtual IViewFrameTimeObserver {
public:
    AudioFader(engine::AudioSource* source, AudioCategory category);

    void QueueNextAudio(AudioTypeVO* record);
    // What plays once the fade is over; null for nothing.
    AudioTypeVO* NextAudio() const { return nextType; }
    void Cancel();

    void OnViewFrameTime(float dt) override;

private:
    Ref<engine::AudioSource> source;
    AudioCategory category;
    float originalVolume;
    float constantTime;
    float age = 0.0f;
    Ref<AudioTypeVO> nextType;
};

}  // namespace kelvos
