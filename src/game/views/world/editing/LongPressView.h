/*
 * Declares a frame-time observer that is started either on an entity or at a world position,
 * receives its time steps through OnViewFrameTime and is ended with KillTimer, holding one element
 * and two sprites, a fill and a background, between those calls.
 */
#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class SmartEntity;
class UXElement;
class UXSprite;

// The ring that fades in and fills under a resting finger.
class LongPressView final : public Object, public virtual IViewFrameTimeObserver {
public:
    static constexpr const char* LONG_PRESS_FILL = "SpriteLongPressFill";
    static constexpr const char* LONG_PRESS_BKG = "SpriteLongPressBkg";

    LongPressView();

    void StartTimer(SmartEntity* entity);
    void StartTimer(Vec3 worldPosition);
    void KillTimer();

    void OnViewFrameTime(float dt) override;

private:
    void SetAlpha(float alpha);

    float preFadeDuration;
    float fadeDuration;
    float age = 0;
    Ref<UXElement> longPress;
    Ref<UXSprite> longPressFill;
    Ref<UXSprite> longPressBkg;
    bool started = false;
    bool registered = false;
};

}  // namespace kelvos
