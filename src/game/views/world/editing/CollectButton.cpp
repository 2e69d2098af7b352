/*
 * Shows and hides a model that floats above one building. SetVisible records the wanted state,
 * then either starts the load on the first show or plays the matching animation. OnLoad creates
 * the model, attaches it to the building and catches up with whatever state is wanted by then.
 * Destroy detaches and destroys the model and releases the asset.
 */
#include "game/views/world/editing/CollectButton.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

CollectButton::CollectButton(SmartEntity* building)
    : building(building),
      assetName(GameUtils::GetSingleCurrencyItemAssetName(building->BuildingComp->BuildingType->Currency())) {}

void CollectButton::SetVisible(bool value) {
    if (std::exchange(visible, value) == value) {
        return;
    }
    if (visible && assetHandle == AssetHandle::Invalid) {
        Service::AssetManager->RegisterPreloadableAsset(assetName);
        Service::AssetManager->Load(assetHandle, assetName, Bind(this, &CollectButton::OnLoad));
    } else {
        // During the load there is no model to animate, so a hide only changes the flag, which
        // OnLoad reads when it finishes.
        Animate();
    }
}

void CollectButton::OnLoad(engine::EngineObject* asset, const Cookie&) {
    view3d = WorldViewUtils::Instantiate(asset);
    // The building is held weakly and may be gone by the time the load ends; the new instance is
    // then destroyed rather than attached.
    if (!view3d || !WorldViewUtils::ModelOf(building)) {
        engine::Destroy(std::exchange(view3d, nullptr));
        return;
    }
    view3d->SetName(assetName);
    const float height = WorldViewUtils::IsContrabandGenerator(building) ? CONTRABAND_HEIGHT_OFFSET : HEIGHT_OFFSET;
    building->SceneObjectViewComp->AttachSceneObject(assetName, view3d, {0, height, 0}, false, false);
    if (visible) {
        Animate();
    }
}

void CollectButton::Animate() {
    if (auto* animator = IsAlive(view3d) ? view3d->GetComponent<engine::Animator>() : nullptr) {
        // An unused trigger of the other kind would undo this one a frame later.
        animator->ResetTrigger(visible ? "Hide" : "Show");
        animator->SetTrigger(visible ? "Show" : "Hide");
    }
}

void CollectButton::Destroy() {
    if (building && building->SceneObjectViewComp) {
        // Needs the same key that OnLoad attached with, and comes before the model itself is
        // destroyed.
        building->SceneObjectViewComp->DetachSceneObject(assetName);
    }
    engine::Destroy(std::exchange(view3d, nullptr));
    Service::AssetManager->Release(assetHandle);
}

}  // namespace kelvos
