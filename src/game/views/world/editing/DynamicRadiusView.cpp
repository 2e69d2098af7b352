/*
 * Draws two flat rings around a building, one for its attack band and one for its trigger range,
 * and turns them every frame while they show. ShowHighlight reads the ranges, rebuilds both ring
 * meshes, attaches their common parent to the building's view component and registers for frame
 * time; HideHighlight undoes the attachment and the registration. Materials are created on first
 * use and kept for later buildings. A RadiusView is shown and hidden in step with the rings.
 */
#include "game/views/world/editing/DynamicRadiusView.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/TrapUtils.h"
#include "game/economy/rules/Units.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/GameShaders.h"
#include "game/staticdata/FXUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/editing/RadiusView.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// In cells.
struct BuildingRanges {
    float min = 0;
    float max = 0;
    float trigger = 0;
};

// Anything without a building type gets all zeros, and so does a building with no shooter, trap or
// activation radius. A shooter takes precedence over a trap, and its trigger range equals its
// maximum range.
BuildingRanges RangesOf(const SmartEntity* entity) {
    BuildingTypeVO* type = WorldViewUtils::BuildingTypeOf(entity);
    BuildingRanges ranges;
    if (!type) {
        return ranges;
    }
    if (entity->ShooterComp) {
        ranges.min = static_cast<float>(entity->ShooterComp->ShooterVO->MinAttackRange());
        ranges.max = static_cast<float>(entity->ShooterComp->ShooterVO->MaxAttackRange());
        ranges.trigger = ranges.max;
    } else if (entity->TrapComp) {
        ranges.max = static_cast<float>(TrapUtils::GetTrapAttackRadius(entity->TrapComp->Type));
        ranges.trigger = static_cast<float>(TrapUtils::GetTrapMaxRadius(entity->TrapComp->Type));
    }
    // Runs last on purpose: for these two types the activation radius replaces a trigger range set
    // above, while min and max stay as they are.
    if (type->Type() == BuildingType::Squad || type->Type() == BuildingType::ChampionPlatform) {
        ranges.trigger = static_cast<float>(type->ActivationRadius());
    }
    return ranges;
}

}  // namespace

DynamicRadiusView::DynamicRadiusView() : particleView(New<RadiusView>()) {
    const int identity = ++LastIdentity;
    radiusParent = New<engine::SceneObject>(Concat("RadiusView_", identity));
    triggerRadius.sceneObject = SceneUtils::CreateChildSceneObject(Concat("Trigger_", identity), radiusParent);
    effectRadius.sceneObject = SceneUtils::CreateChildSceneObject(Concat("Effect_", identity), radiusParent);
}

// Numbering restarts, so the next view is again RadiusView_1 with children Trigger_1 and Effect_1.
void DynamicRadiusView::StaticReset() {
    LastIdentity = 0;
}

void DynamicRadiusView::ShowHighlight(SmartEntity* entity) {
    constexpr Vec3 ABOVE_GROUND(0, 0.04f, 0);
    constexpr float LEAST_TEXTURE_SHARE = 0.1f;
    if (!entity || !entity->SceneObjectViewComp) {
        return;
    }
    const BuildingRanges ranges = RangesOf(entity);
    // The share shrinks as the inner hole grows: a minimum range of 3 cells gives (15 - 3) / 15 =
    // 0.8. From 13.5 cells upwards the floor of 0.1 holds, which also keeps the share from
    // reaching zero or going negative.
    const float textureShare = std::max((AVERAGE_MAX_RADIUS - ranges.min) / AVERAGE_MAX_RADIUS, LEAST_TEXTURE_SHARE);
    CircleMeshUtils::AddCircleMesh(effectRadius.sceneObject, ranges.min * Units::GRID_TO_WORLD,
                                   (ranges.max - ranges.min) * Units::GRID_TO_WORLD, textureShare);
    EnsureMaterial(effectRadius, EFFECT_STYLE);
    CircleMeshUtils::AddCircleMesh(triggerRadius.sceneObject, ranges.trigger * Units::GRID_TO_WORLD, TRIGGER_WIDTH, 1);
    EnsureMaterial(triggerRadius, TRIGGER_STYLE);
    // Smaller rings turn faster: a trigger range of 5 cells gives a factor of 3, one of 15 gives
    // 1. A range of zero gives 0, which avoids the division and leaves the rings still.
    inverseSpeedFactor = ranges.trigger > 0 ? AVERAGE_MAX_RADIUS / ranges.trigger : 0;

    // The rings overlap when the trigger line falls inside the band, so the line is then raised
    // above it. Otherwise, as for shooters whose two ranges are equal, the band is the one raised.
    const bool triggerOnTop = ranges.trigger < ranges.max;
    triggerRadius.sceneObject->SetLocalPosition({0, triggerOnTop ? DEPTH_DELTA : 0, 0});
    effectRadius.sceneObject->SetLocalPosition({0, triggerOnTop ? 0 : DEPTH_DELTA, 0});
    radiusParent->SetActive(true);
    govc = entity->SceneObjectViewComp;
    govc->AttachSceneObject(RADIUS_KEY, radiusParent, ABOVE_GROUND, true, false);
    showing = true;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    particleView->ShowHighlight(entity);
}

// Does its work once per ring; later calls return at the first test. If the shader isn't found the
// ring stays without a material, and the next ShowHighlight tries again.
void DynamicRadiusView::EnsureMaterial(Ring& ring, const RingStyle& style) {
    engine::Shader* shader = ring.material ? nullptr : WorldViewUtils::FindGameShader(GameShaders::SCROLL_XY_ALPHA);
    if (!shader) {
        return;
    }
    ring.material = SceneUtils::CreateMaterial(shader);
    ring.material->SetMainColor(style.color);
    ring.material->SetFloat("_tint", style.tint);
    // The shader's own scrolling is set to zero, as the motion comes from rotating the objects in
    // OnViewFrameTime.
    ring.material->SetFloat(style.speedProperty, 0);
    ring.material->MainTextureScale = style.textureScale;
    ring.material->MainTextureOffset = style.textureOffset;
    ring.sceneObject->GetComponent<engine::Renderer>()->SetSharedMaterial(ring.material);

    // Without its texture the ring would be a solid disc.
    ring.sceneObject->SetActive(false);
    const auto onLoaded = [ring](engine::EngineObject* texture, const Cookie&) {
        ring.material->SetMainTexture(Cast<engine::Texture>(texture));
        ring.sceneObject->SetActive(true);
    };
    const std::string& assetName = Service::StaticDataController->Get<TextureVO>(style.textureUid)->AssetName();
    // Starts after the ring is hidden, so that even a callback that runs at once has the last word
    // and leaves the ring active.
    Service::AssetManager->Load(ring.textureHandle, assetName, Bind(this, onLoaded));
}

void DynamicRadiusView::HideHighlight() {
    // Makes a repeated hide harmless, and guarantees that govc is set when it is detached below.
    if (!std::exchange(showing, false)) {
        return;
    }
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    std::exchange(govc, nullptr)->DetachSceneObject(RADIUS_KEY);
    radiusParent->SetActive(false);
    particleView->HideHighlight();
}

bool DynamicRadiusView::IsShowing(SceneObjectViewComponent* view) const {
    // The flag matters for a null view, which would otherwise match the cleared govc while nothing
    // is shown.
    return showing && govc == view;
}

void DynamicRadiusView::OnViewFrameTime(float dt) {
    // With a trigger range of 5 cells this is 4 * 3 = 12 degrees per unit of dt.
    const float degrees = ROTATION_FACTOR * inverseSpeedFactor * dt;
    effectRadius.sceneObject->Rotate(Vec3::Up(), degrees);
    triggerRadius.sceneObject->Rotate(Vec3::Up(), degrees);
}

}  // namespace kelvos
