/*
 * Keeps one generator's shield parts from cloning to destruction. Build clones the loaded assets,
 * hidden, and attaches them to the building's view; SetRadius then sizes and places them, and
 * PowerUp and PowerDown show and hide them around a dissolve of the dome. The dome's materials are
 * copies of its own, so DestroyParts has to destroy them as well as the clones. Parts without an
 * asset stay null in `instances`, and each step checks for that.
 */
#include "game/views/fx/effects/ShieldBuildingInfo.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/core/scene/SceneUtils.h"
#include "game/player/Building.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/fx/effects/ShieldDissolve.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Rows are looked up by the enum value, so a new part needs its row at the same position. The key
// is used both to attach the part and to detach it again.
struct ShieldPartSetup {
    const char* empireUid;
    const char* rovuzUid;
    const char* attachmentKey;
    bool pinnedToFloor;
};

// In the order of ShieldBuildingInfo::Part. Impacts are pooled, not attached.
constexpr ShieldPartSetup SHIELD_PARTS[] = {
    {"effect160", "effect161", "shield", true}, {"effect39", "effect166", "spark", true},
    {"effect157", "effect165", "", false},      {"effect159", "effect164", "beam", true},
    {"effect158", "effect167", "top", false},   {"fx_debris_6x6", "fx_debris_6x6", "destroy", true}};

// A dome of more cells than the limit grows flatter.
constexpr float SHIELD_VERTICAL_LIMIT = 5.0f;
constexpr float SHIELD_VERTICAL_TAPER = 9.0f;
constexpr float SHIELD_WORLD_RADIUS_SCALE_FACTOR = 3.0f;
constexpr float SHIELD_CORE_VERTICAL_OFFSET = 3.8f;
constexpr float SHIELD_CORE_ASSET_SCALE_FACTOR = 0.2425f;

// Gives the renderer a material copy, so that dissolving or tinting it does not change other
// objects that share the material. A missing object or renderer gives null.
engine::Material* OwnMaterialOf(engine::SceneObject* object) {
    auto* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
    return renderer ? SceneUtils::EnsureMaterialCopy(renderer) : nullptr;
}

Quat RandomYaw(float minDegrees, float maxDegrees) {
    return Quat::Euler({0.0f, Service::Rand->ViewRangeFloat(minDegrees, maxDegrees), 0.0f});
}

}  // namespace

ShieldBuildingInfo::ShieldBuildingInfo(SmartEntity* building) : Building(building), dissolve(New<ShieldDissolve>()) {}

const char* ShieldBuildingInfo::EffectUid(Part part, FactionType faction) {
    return faction == FactionType::Empire ? SHIELD_PARTS[part].empireUid : SHIELD_PARTS[part].rovuzUid;
}

FactionType ShieldBuildingInfo::Faction() const {
    const BuildingComponent* component = Building->BuildingComp;
    const bool empire = component && component->BuildingType->Faction() == FactionType::Empire;
    return empire ? FactionType::Empire : FactionType::Rovuz;
}

// The clone is switched off before it is attached, so nothing shows until PowerUp. A missing asset
// leaves the slot empty and returns null.
engine::SceneObject* ShieldBuildingInfo::InstantiateEffect(Part part, Vec3 position) {
    if (!EffectAssets[part]) {
        return nullptr;
    }
    engine::SceneObject* instance = EffectAssets[part]->Clone();
    instance->SetActive(false);
    instance->SetPosition(position);
    instances[part] = instance;
    Building->SceneObjectViewComp->AttachSceneObject(SHIELD_PARTS[part].attachmentKey, instance, Vec3::Zero(),
                                                     SHIELD_PARTS[part].pinnedToFloor, false);
    return instance;
}

void ShieldBuildingInfo::Build() {
    if (!Building->SceneObjectViewComp) {
        return;
    }
    // An earlier set has to go first, or its clones would stay attached with nothing left here
    // that points to them.
    DestroyParts(true);
    const Vec3 position = Building->SceneObjectViewComp->MainSceneObject()->Position();
    // The dome stands at height zero whatever the height of the main object; the other parts start
    // at its full position.
    if (engine::SceneObject* dome = InstantiateEffect(Dome, {position.x, 0.0f, position.z})) {
        BuildDome(dome);
    }
    if (engine::SceneObject* spark = InstantiateEffect(Spark, position)) {
        spark->Rotate(Vec3::Up(), 270.0f);
    }
    for (Part part : {Debris, Beam, Top}) {
        InstantiateEffect(part, position);
    }
}

void ShieldBuildingInfo::BuildDome(engine::SceneObject* dome) {
    shieldMesh = dome->FindDescendant("shieldMesh");
    shieldMaterial = OwnMaterialOf(shieldMesh);
    decalMaterial = OwnMaterialOf(dome->FindDescendant("shieldGroundMesh"));
    // ShieldDecal reads the authored tint when it is constructed, so it is made here, before any
    // fade has changed the copy.
    if (decalMaterial) {
        decal = New<ShieldDecal>(decalMaterial);
    }
    if (shieldMesh) {
        Building->SceneObjectViewComp->AddSO("dome", shieldMesh);
    }
}

void ShieldBuildingInfo::SetRadius(int32_t radius) {
    if (!Building->SceneObjectViewComp) {
        return;
    }
    const auto width = static_cast<float>(radius);
    // Up to a radius of 5 the height equals the width. At 8 the excess is 3, so the height is 8 *
    // (1 - 3 / 9), about 5.33, while the width stays 8.
    const float excess = std::max(width - SHIELD_VERTICAL_LIMIT, 0.0f);
    const float height = width * (1.0f - excess / SHIELD_VERTICAL_TAPER);
    const Vec3 position = Building->SceneObjectViewComp->MainSceneObject()->Position();
    engine::SceneObject* top = instances[Top];
    engine::SceneObject* beam = instances[Beam];

    if (shieldMesh && shieldMesh->Parent()) {
        shieldMesh->Parent()->SetLocalScale({width, height, width});
    }
    // The top follows the flattened height, not the width: for a radius of 8 it sits 3 * 5.33 = 16
    // units above the building.
    if (top) {
        top->SetPosition(position + Vec3::Up() * (SHIELD_WORLD_RADIUS_SCALE_FACTOR * height));
    }
    if (beam) {
        beam->SetPosition(position + Vec3::Up() * SHIELD_CORE_VERTICAL_OFFSET);
    }
    // For Empire the beam and the top keep the scale and rotation of their assets.
    if (Faction() == FactionType::Empire) {
        return;
    }

    // Beam and top share one scale and one random turn, so they stay lined up. A radius of 8 gives
    // a scale of about 1.29. Each call draws new angles, so a resize turns the shield too.
    const Vec3 coreScale = Vec3::One() * (height * SHIELD_CORE_ASSET_SCALE_FACTOR);
    const Quat coreTurn = RandomYaw(-30.0f, 30.0f);
    if (beam) {
        beam->SetRotation(coreTurn);
        if (engine::SceneObject* core = beam->FindDescendant("shield_beam_root")) {
            core->SetLocalScale(coreScale);
        }
    }
    if (top) {
        top->SetLocalScale(coreScale);
        top->SetRotation(coreTurn);
    }
    if (shieldMesh) {
        shieldMesh->SetRotation(RandomYaw(60.0f, 120.0f));
    }
}

void ShieldBuildingInfo::SetPartActive(Part part, bool active) {
    if (instances[part]) {
        instances[part]->SetActive(active);
    }
}

// The dissolve changes just the material, so the parts have to be active for it to be seen. No
// completion step is passed, as the parts stay on afterwards.
void ShieldBuildingInfo::PowerUp(bool withSpark) {
    for (Part part : {Beam, Top, Dome}) {
        SetPartActive(part, true);
    }
    dissolve->Play(shieldMaterial, true, {});
    if (decal) {
        decal->StartFade(true);
    }
    if (withSpark && instances[Spark]) {
        SetPartActive(Spark, true);
        if (auto* particles = instances[Spark]->GetComponentInChildren<engine::ParticleSystem>()) {
            particles->Play();
        }
    }
}

// Hiding waits for the callback, so beam and top remain visible while the dome dissolves. If the
// dome already rests that way, Play returns at once and InternalPowerDown does not run.
void ShieldBuildingInfo::PowerDown(bool turnOn) {
    dissolve->Play(shieldMaterial, turnOn, Bind(this, &ShieldBuildingInfo::InternalPowerDown));
}

void ShieldBuildingInfo::InternalPowerDown() {
    for (Part part : {Spark, Beam, Top, Dome}) {
        SetPartActive(part, false);
    }
}

void ShieldBuildingInfo::FadeDecalOut() {
    if (decal) {
        decal->StartFade(false);
    }
}

void ShieldBuildingInfo::DestroyParts(bool detach) {
    // The next dome begins dissolved, whatever this one was doing.
    std::exchange(dissolve, New<ShieldDissolve>())->Cleanup();
    // Both animations stop observing frames before their materials are destroyed below; otherwise
    // a later frame could write to a destroyed material.
    if (decal) {
        std::exchange(decal, nullptr)->Cleanup();
    }
    for (size_t part = 0; part < instances.size(); ++part) {
        if (instances[part] && detach && Building->SceneObjectViewComp) {
            Building->SceneObjectViewComp->DetachSceneObject(SHIELD_PARTS[part].attachmentKey);
        }
        engine::Destroy(std::exchange(instances[part], nullptr));
    }
    // The mesh is part of the dome's clone and goes with it, whereas the material copies need
    // destroying by hand.
    shieldMesh = nullptr;
    SceneUtils::DestroyMaterial(std::exchange(shieldMaterial, nullptr));
    SceneUtils::DestroyMaterial(std::exchange(decalMaterial, nullptr));
}

}  // namespace kelvos
