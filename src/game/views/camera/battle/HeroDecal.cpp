/*
 * Puts a decal under units and turns it grey when they die. HeroIdentifier listens to game events
 * and owns one HeroDecal per announcement; each decal loads its own model and waits for the unit's
 * view. The two can arrive in either order, so both OnLoad and the TroopViewReady event call
 * TrySetupView, which acts once both are there. From then on the decal is updated every frame
 * until its fade is finished or the unit's view is gone, and it is destroyed at the end of the
 * battle or on a world reset.
 */
#include "game/views/camera/battle/HeroDecal.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/Units.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "game/views/world/EntityViewParams.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

HeroDecal::HeroDecal(SmartEntity* entity) : Entity(entity) {
    const TroopTypeVO& hero = *entity->TroopComp->TroopType;
    name = "HeroDecal " + hero.Uid();
    scale = hero.DecalSize();
    // Without an asset name nothing is loaded, view stays null and the decal never appears; the
    // other methods cope with that. The name is also passed as the cookie, from which OnLoad reads
    // it back.
    if (!hero.DecalAssetName().empty()) {
        Service::AssetManager->Load(heroHandle, hero.DecalAssetName(), Bind(this, &HeroDecal::OnLoad), nullptr,
                                    hero.DecalAssetName());
    }
}

void HeroDecal::OnLoad(engine::EngineObject* asset, const Cookie& cookie) {
    view = InstanceOfAsset(asset, cookie.As<std::string>());
    if (view) {
        view->SetName(name);
        // Hidden until it is attached, since the unit's view may not be there yet and the decal
        // would show in the wrong place.
        view->SetActive(false);
        TrySetupView();
    }
}

void HeroDecal::TrySetupView() {
    // The loaded flag makes this a one-time step, so a repeated TroopViewReady neither attaches
    // nor registers twice.
    if (loaded || !view || !Entity->SceneObjectViewComp) {
        return;
    }
    SetupDecal(view, scale);
    view->SetActive(true);
    Entity->SceneObjectViewComp->AttachSceneObject(name, view, Vec3::Zero(), true, true);
    loaded = true;
    // A unit can die before its decal is ready. FadeToGray has then set fading already, and the
    // fade runs in full from here.
    fadingTime = 0.0f;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void HeroDecal::SetupDecal(engine::SceneObject* decal, float decalScale) {
    // The scale is a length on the board, converted to world units and used for both sides. The
    // rotation lays the decal flat on the ground.
    const float side = Units::BoardToWorldX(decalScale);
    decal->SetLocalScale({side, side, 1.0f});
    decal->SetLocalEulerAngles({90.0f, 45.0f, 0.0f});
}

void HeroDecal::FadeToGray() {
    fading = true;
    fadingTime = 0.0f;
}

void HeroDecal::OnViewFrameTime(float dt) {
    SceneObjectViewComponent* unitView = Entity->SceneObjectViewComp;
    if (unitView) {
        unitView->UpdateAttachment(name);
    }
    // Runs on every frame until a material is found. It reads view unchecked, which holds because
    // frames come only after TrySetupView, and Cleanup unregisters before it drops the view.
    TrySetMaterial();
    if (fading) {
        fadingTime += dt;
        // The saturation falls in a straight line: 1 at the start, 0.5 after 0.75 s and 0 after
        // 1.5 s.
        SetMaterialSaturation(Clamp01(1.0f - fadingTime / FADE_TIME));
    }
    // A fade that has begun is finished, although the dead unit's view may go first.
    if (fading ? fadingTime >= FADE_TIME : !unitView) {
        // A decal that has turned grey stays on the ground until Cleanup; it just gets no more
        // frames.
        fading = false;
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void HeroDecal::TrySetMaterial() {
    if (material) {
        return;
    }
    for (engine::Renderer* renderer : view->GetComponentsInChildren<engine::Renderer>()) {
        if (renderer->SharedMaterial()) {
            // The decal gets its own copy, so that greying it does not grey others that share the
            // material. Only the first renderer with a material is taken.
            material = SceneUtils::EnsureMaterialCopy(renderer);
            SetMaterialSaturation(1.0f);
            return;
        }
    }
}

void HeroDecal::SetMaterialSaturation(float value) {
    if (material) {
        material->SetFloat("_Saturation", value);
    }
}

void HeroDecal::Cleanup() {
    // A null Entity marks a decal that has been cleaned up, so a second call does nothing.
    if (!Entity) {
        return;
    }
    // Stops the frames first, because OnViewFrameTime reads Entity, which is cleared below. The
    // decal is also detached from the unit's view before it is destroyed.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    if (Entity->SceneObjectViewComp) {
        Entity->SceneObjectViewComp->DetachSceneObject(name);
    }
    SceneUtils::DestroyMaterial(std::exchange(material, nullptr));
    engine::Destroy(std::exchange(view, nullptr));
    Service::AssetManager->Release(heroHandle);
    Entity = nullptr;
}

HeroIdentifier::HeroIdentifier() {
    Service::EventManager->RegisterObserver(
        this, {EventId::HeroDeployed, EventId::HeroKilled, EventId::AddDecalToTroop, EventId::ChampionKilled,
               EventId::GameStateChanged, EventId::TroopViewReady, EventId::WorldReset});
}

HeroDecal* HeroIdentifier::FindDecal(const SmartEntity* entity) const {
    const auto found =
        std::ranges::find_if(decals, [entity](const HeroDecal* decal) { return decal->Entity == entity; });
    return found == decals.end() ? nullptr : found->Get();
}

void HeroIdentifier::CleanupAllDecals() {
    // The list is emptied before the first Cleanup runs, so FindDecal can no longer return a decal
    // that is being torn down.
    for (HeroDecal* decal : std::exchange(decals, {})) {
        decal->Cleanup();
    }
}

EatResponse HeroIdentifier::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::HeroDeployed:
        case EventId::AddDecalToTroop:
            decals.emplace_back(New<HeroDecal>(cookie.As<SmartEntity>()));
            break;
        case EventId::TroopViewReady:
            // Units without a decal report their views too, so finding none is normal. If the
            // model is still loading, this call does nothing and OnLoad finishes the work.
            if (HeroDecal* decal = FindDecal(cookie.As<EntityViewParams>()->Entity)) {
                decal->TrySetupView();
            }
            break;
        case EventId::HeroKilled:
        case EventId::ChampionKilled:
            if (HeroDecal* decal = FindDecal(cookie.As<SmartEntity>())) {
                decal->FadeToGray();
            }
            break;
        case EventId::GameStateChanged:
            // The end of a replay is a kind of battle end too.
            if (Service::GameStateMachine->IsIn<BattleEndState>()) {
                CleanupAllDecals();
            }
            break;
        case EventId::WorldReset:
            CleanupAllDecals();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
