/*
 * Loads a troop's shield effect, hangs a clone of it on the model and switches its animation on
 * and off. The constructor starts the load, OnEffectLoaded makes the clone and starts a short
 * timer, and the timer's callback plays the first activation. Until the clone exists, anim is null
 * and the play methods do nothing.
 */
#include "game/board/views/TroopShieldViewComponent.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/StateComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/EntityRenderController.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

TroopShieldViewComponent::TroopShieldViewComponent(TroopTypeVO* troopType) {
    const EffectsTypeVO* effect = Service::StaticDataController->Get<EffectsTypeVO>(troopType->ShieldAssetName());
    Service::AssetManager->Load(assetHandle, effect->AssetName(),
                                Bind(this, &TroopShieldViewComponent::OnEffectLoaded));
}

void TroopShieldViewComponent::OnEffectLoaded(engine::EngineObject* asset, const Cookie&) {
    // The owner is looked up on arrival, not when the load is asked for. If the troop or its view
    // is missing by then, no shield is made and no timer starts.
    const SmartEntity* troop = OwnerOf(this);
    auto* prototype = Cast<engine::SceneObject>(asset);
    if (!prototype || !troop || !troop->SceneObjectViewComp) {
        return;
    }
    engine::SceneObject* model = troop->SceneObjectViewComp->MainSceneObject();
    const auto* meshData = model->GetComponent<AssetMeshData>();
    // A model without mesh data, or without this part, carries the shield on its own root object.
    engine::SceneObject* anchor = meshData ? meshData->FindOther("bnd_shield") : nullptr;

    // Always a child of the model, so that it goes when the model does.
    engine::SceneObject* shield = prototype->Clone(anchor ? anchor : model);
    // The clone is put exactly on its parent at scale 1, whatever position and scale the prototype
    // had.
    shield->SetLocalPosition(Vec3::Zero());
    shield->SetLocalScale(Vec3::One());
    shield->SetActive(true);
    anim = shield->GetComponent<engine::Animator>();
    Service::ViewTimerManager->CreateViewTimer(ANIM_SHIELD_ON_DELAY, false,
                                               Bind(this, &TroopShieldViewComponent::ActivateShieldCallback));
}

void TroopShieldViewComponent::ActivateShieldCallback() {
    const SmartEntity* troop = OwnerOf(this);
    // Checked when the timer fires, not when it is set, because the troop may have started running
    // in between; a running troop gets no activation from this callback.
    if (troop && troop->StateComp && !troop->StateComp->IsRunning) {
        PlayActivateAnimation();
    }
}

void TroopShieldViewComponent::PlayActivateAnimation() {
    if (anim && anim->IsActiveAndEnabled()) {
        // Lines the bubble up with its parent again before the animation starts.
        anim->GetSceneObject()->SetLocalRotation(Quat::Identity());
        anim->SetInteger(EntityRenderController::ANIM_PROP_MOTIVATOR, ANIM_SHIELD_ON);
    }
}

void TroopShieldViewComponent::PlayDeactivateAnimation() {
    if (anim) {
        anim->SetInteger(EntityRenderController::ANIM_PROP_MOTIVATOR, ANIM_SHIELD_OFF);
    }
}

void TroopShieldViewComponent::OnRemove() {
    Service::AssetManager->Release(assetHandle);
}

}  // namespace kelvos
