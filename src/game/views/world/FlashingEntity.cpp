/*
 * Fades a model from white to grey in a boost shader, frame by frame, until told to stop. The
 * caller passes the frame time to Flash and calls Complete to put the own materials back, since
 * Flash itself never removes the swap. Through a pause the parts keep the last colour set.
 */
#include "game/views/world/FlashingEntity.h"

#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/startup/assets/GameShaders.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

FlashingEntity::FlashingEntity(SmartEntity* entity, engine::SceneObject* model, float flashDuration, float flashDelay)
    : entity(entity),
      model(model),
      flashDuration(std::max(flashDuration, 0.0f)),
      flashDelay(std::max(flashDelay, 0.0f)) {}

SmartEntity* FlashingEntity::Entity() const {
    return entity;
}

bool FlashingEntity::Flash(float dt) {
    // Negative times were clamped to 0 in the constructor, so this also ends a negative duration
    // and keeps the division below from dividing by zero.
    if (flashDuration == 0) {
        return true;
    }
    flashActiveCounter += dt;
    if (flashActiveCounter <= flashDuration) {
        // Init swaps only while there are no copies, so calling it each frame costs little after
        // the first.
        Init(model, GameShaders::UNLIT_TEXTURE_BOOST);
        for (engine::Material* material : shaderSwappedMaterials) {
            material->SetMainColor(Lerp(START_COLOR, FINAL_COLOR, flashActiveCounter / flashDuration));
        }
        // With nothing to swap there is nothing to show, and the flash counts as over.
        return shaderSwappedMaterials.empty();
    }
    if (flashDelay == 0) {
        return true;
    }
    flashDelayCounter += dt;
    if (flashDelayCounter > flashDelay) {
        // The excess carries over: with a delay of 0.5 and a counter of 0.75, the next pause
        // starts at 0.25.
        flashDelayCounter -= flashDelay;
        flashActiveCounter = 0;
    }
    return false;
}

void FlashingEntity::Complete() {
    RemoveAppliedShader();
}

void FlashingEntity::EnsureMaterialForRenderer(engine::Renderer* renderer, engine::Shader* shader) {
    WorldViewUtils::ShowIfCombined(entity, renderer, true);
    ShaderSwappedAsset::EnsureMaterialForRenderer(renderer, shader);
}

void FlashingEntity::RestoreMaterialForRenderer(engine::Renderer* renderer) {
    WorldViewUtils::ShowIfCombined(entity, renderer, false);
    ShaderSwappedAsset::RestoreMaterialForRenderer(renderer);
    if (!GameConstants::SEND_RESET_EVENT_ON_ENTITY_STOP_FLASHING) {
        Service::EventManager->SendEvent(EventId::ShaderResetOnEntity, entity);
    }
}

}  // namespace kelvos
