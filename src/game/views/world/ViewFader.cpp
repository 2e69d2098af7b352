/*
 * Runs fade-outs for entities and bare scene objects through one list of fading views. Both
 * FadeOut overloads wrap their target in a view and hand it to Add, which starts frame observation
 * for the first one. OnViewFrameTime then advances the list, drops what has finished, stops
 * observing once nothing is left, and runs the completion callbacks last.
 */
#include "game/views/world/ViewFader.h"

#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

void ViewFader::FadeOut(SmartEntity* entity, float delay, float fadeTime, FadingDelegate onFadeStart,
                        FadingDelegate onFadeComplete) {
    Add(New<FadingEntity>(entity, delay, fadeTime, std::move(onFadeStart), std::move(onFadeComplete)));
}

void ViewFader::FadeOut(engine::SceneObject* sceneObject, float delay, float fadeTime, FadingDelegate onFadeStart,
                        FadingDelegate onFadeComplete) {
    Add(New<FadingSceneObject>(sceneObject, delay, fadeTime, std::move(onFadeStart), std::move(onFadeComplete)));
}

void ViewFader::Add(AbstractFadingView* view) {
    // Registers on the change from empty to non-empty, so a second fade does not register the
    // observer again.
    if (fadingEntities.empty()) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
    fadingEntities.emplace_back(view);
}

void ViewFader::OnViewFrameTime(float dt) {
    std::vector<AbstractFadingView*> completedFaders;
    // Walks a separate list of pointers, because finished views are removed from fadingEntities
    // inside the loop.
    for (AbstractFadingView* view : ToPointers(fadingEntities)) {
        if (view->Fade(dt)) {
            RemoveFirst(fadingEntities, view);
            completedFaders.push_back(view);
        }
    }
    // Before the callbacks, which may start another fade.
    if (fadingEntities.empty()) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    for (AbstractFadingView* view : completedFaders) {
        view->Complete();
    }
}

}  // namespace kelvos
