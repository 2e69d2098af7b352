/*
 * Fades one model by swapping its mesh materials for copies under a fade shader and lowering their
 * alpha. After the delay, Fade announces the start, makes the copies and dims them until it
 * returns true. Complete puts the old materials back, destroys the copies and announces the end.
 * The subclasses only choose the model and the meter to skip.
 */
#include "game/views/world/AbstractFadingView.h"

#include "game/board/SmartEntity.h"
#include "game/board/views/MeterShaderComponent.h"
#include "game/core/scene/SceneUtils.h"
#include "game/startup/assets/GameShaders.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

AbstractFadingView::AbstractFadingView(const Cookie& fadingObject, float delay, float fadeTime, FadingDelegate onStart,
                                       FadingDelegate onComplete)
    : fadingObject(fadingObject),
      delay(std::max(delay, 0.0f)),
      fadeTime(std::max(fadeTime, 0.0f)),
      onStart(std::move(onStart)),
      onComplete(std::move(onComplete)) {}

bool AbstractFadingView::Fade(float dt) {
    curTime += dt;
    const float fadingFor = curTime - delay;
    if (fadingFor < 0) {
        return false;
    }
    // Exchanging empties onStart, so the callback runs once although this line is reached on each
    // frame after the delay.
    std::exchange(onStart, nullptr)(fadingObject);
    // With no shader or no parts to fade, the fade is over at once.
    if (!EnsureMaterials()) {
        return true;
    }
    // With a delay of 1 and a fade time of 2, a curTime of 1.5 gives an alpha of 1 - 0.5 / 2 =
    // 0.75. A fade time of 0 is finished on its first step, so it never reaches the division.
    const bool finished = fadingFor >= fadeTime;
    for (engine::Material* material : fadingMaterials) {
        material->SetMainColor(Color::White().WithAlpha(finished ? 0 : 1 - fadingFor / fadeTime));
    }
    return finished;
}

void AbstractFadingView::Complete() {
    // Announces the start if the fade is completed before its delay ran out.
    std::exchange(onStart, nullptr)(fadingObject);
    // Restoring comes before the copies are destroyed, so no living part is left with a dead
    // material. A destroyed model yields no renderers, but its copies still go.
    for (engine::Renderer* renderer : FadingRenderers()) {
        if (engine::Material* previous = GetOr(oldMaterials, renderer->GetSceneObject()->InstanceId())) {
            renderer->SetSharedMaterial(previous);
        }
    }
    oldMaterials.clear();
    for (engine::Material* material : std::exchange(fadingMaterials, {})) {
        SceneUtils::DestroyMaterial(material);
    }
    std::exchange(onComplete, nullptr)(fadingObject);
}

bool AbstractFadingView::EnsureMaterials() {
    // Existing copies mean the swap is done; a second one would record the copies as the old
    // materials.
    engine::Shader* shader =
        fadingMaterials.empty() ? WorldViewUtils::FindGameShader(GameShaders::UNLIT_TEXTURE_FADE) : nullptr;
    if (shader) {
        for (engine::Renderer* renderer : FadingRenderers()) {
            oldMaterials[renderer->GetSceneObject()->InstanceId()] = renderer->SharedMaterial();
            fadingMaterials.emplace_back(WorldViewUtils::SwapInMaterialCopy(renderer, shader));
        }
    }
    return !fadingMaterials.empty();
}

std::vector<engine::Renderer*> AbstractFadingView::FadingRenderers() const {
    if (!IsAlive(renderableSceneObject)) {
        return {};
    }
    std::vector<engine::Renderer*> renderers = renderableSceneObject->GetComponentsInChildren<engine::Renderer>(true);
    // Particles are left to run out: under the fade shader they would show as squares.
    std::erase_if(renderers, [this](engine::Renderer* renderer) {
        return !Cast<engine::MeshRenderer>(renderer) || !renderer->SharedMaterial() ||
               (meter && meter->SceneObjectEquals(renderer->GetSceneObject()));
    });
    return renderers;
}

FadingEntity::FadingEntity(SmartEntity* entity, float delay, float fadeTime, FadingDelegate onStart,
                           FadingDelegate onComplete)
    : AbstractFadingView(entity, delay, fadeTime, std::move(onStart), std::move(onComplete)) {
    renderableSceneObject = WorldViewUtils::ModelOf(entity);
    meter = entity->MeterShaderComp;
}

FadingSceneObject::FadingSceneObject(engine::SceneObject* sceneObject, float delay, float fadeTime,
                                     FadingDelegate onStart, FadingDelegate onComplete)
    : AbstractFadingView(sceneObject, delay, fadeTime, std::move(onStart), std::move(onComplete)) {
    renderableSceneObject = sceneObject;
}

}  // namespace kelvos
