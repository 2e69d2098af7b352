/*
 * Declares a frame-driven fader that takes either a board entity or a plain scene object, with a
 * delay, a fade time and callbacks for start and completion.
 */
#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/views/world/AbstractFadingView.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// Fades models out. It observes frames only while something fades.
class ViewFader final : public Object, public virtual IViewFrameTimeObserver {
public:
    void FadeOut(SmartEntity* entity, float delay, float fadeTime, FadingDelegate onFadeStart,
                 FadingDelegate onFadeComplete);
    void FadeOut(engine::SceneObject* sceneObject, float delay, float fadeTime, FadingDelegate onFadeStart,
                 FadingDelegate onFadeComplete);

    void OnViewFrameTime(float dt) override;

private:
    void Add(AbstractFadingView* view);

    // Being non-empty goes with being registered for frames, so add entries through Add.
    std::vector<Ref<AbstractFadingView>> fadingEntities;
};

}  // namespace kelvos
