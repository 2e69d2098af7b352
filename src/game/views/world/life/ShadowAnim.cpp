/*
 * Lays a flat shadow under a flying ship on each view frame while playing. The set-up takes the
 * ship's centre of mass and shadow object from the model's mesh data and succeeds once. The
 * placing helpers are static and keep no state, so another class can drive them with objects of
 * its own.
 */
#include "game/views/world/life/ShadowAnim.h"

#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/startup/assets/GameShaders.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

ShadowAnim::ShadowAnim(engine::SceneObject* model, float shadowYPosition) : shadowYPosition(shadowYPosition) {
    EnsureShadowAnimSetup(model);
}

engine::Material* ShadowAnim::MakeShadowMaterial(engine::SceneObject* shadow) {
    auto* renderer = shadow ? shadow->GetComponent<engine::Renderer>() : nullptr;
    engine::Material* material = renderer ? SceneUtils::EnsureMaterialCopy(renderer) : nullptr;
    if (material) {
        material->SetShader(WorldViewUtils::FindGameShader(GameShaders::TRANSPORT_SHADOW));
    }
    return material;
}

// Only the heading is taken over. Pitch and roll are dropped, so the follower stays flat while the
// ship tilts.
void ShadowAnim::PlaceUnder(engine::SceneObject* centerOfMass, engine::SceneObject* follower, float height) {
    if (!IsAlive(centerOfMass) || !IsAlive(follower)) {
        return;
    }
    const Vec3 center = centerOfMass->Position();
    follower->SetPosition({center.x, height, center.z});
    follower->SetEulerAngles({0, centerOfMass->EulerAngles().y, 0});
}

void ShadowAnim::PlaceShadow(engine::SceneObject* centerOfMass, engine::SceneObject* shadow, engine::Material* material,
                             float height) {
    if (!IsAlive(centerOfMass) || !IsAlive(shadow) || !material) {
        return;
    }
    PlaceUnder(centerOfMass, shadow, height);
    const float altitude = centerOfMass->Position().y;
    // At altitude 11 the spread is 1 + 10 / 50 = 1.2 and the alpha 1 - 11 / 15, about 0.27. From
    // 13.5 up the alpha stays at 0.1.
    const float spread = 1 + (altitude - 1) / SCALE_FACTOR;
    shadow->SetLocalScale({spread, 1, spread});
    material->SetMainColor(Color::Black().WithAlpha(Clamp(1 - altitude / FADE_FACTOR, SHADOW_MIN_ALPHA, 1)));
}

void ShadowAnim::EnsureShadowAnimSetup(engine::SceneObject* model) {
    const AssetMeshData* meshData = WorldViewUtils::MeshDataOf(model);
    // A model without mesh data leaves the set-up open, so a later call can still complete it.
    if (setup || !meshData) {
        return;
    }
    CenterOfMass = meshData->FindOther(CENTER_OF_MASS);
    ShadowSceneObject = meshData->ShadowObject;
    ShadowMaterial = MakeShadowMaterial(ShadowSceneObject);
    if (ShadowMaterial) {
        // Keeps the shadow unseen until a frame has placed it.
        ShadowMaterial->SetMainColor(Color::Clear());
    }
    setup = true;
    // Registers for frames now if play was asked for before there was anything to move.
    PlayShadowAnim(playing);
}

void ShadowAnim::PlayShadowAnim(bool play) {
    playing = play;
    if (setup && play) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    } else {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void ShadowAnim::OnViewFrameTime(float) {
    PlaceShadow(CenterOfMass, ShadowSceneObject, ShadowMaterial, shadowYPosition);
}

}  // namespace kelvos
