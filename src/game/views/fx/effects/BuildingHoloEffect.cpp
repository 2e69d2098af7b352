/*
 * Shows a cone of light and a hologram model at a locator in a building's model. Each request
 * loads its piece through the asset manager, and one shared callback makes the instance and mounts
 * it. The order of the unit on show decides whether a later unit may replace it. When another
 * entity takes the building's place, the pieces are remounted at once or parked, hidden and
 * without a parent, until UpdateEffect finds a view.
 */
#include "game/views/fx/effects/BuildingHoloEffect.h"

#include "game/board/SmartEntity.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/core/scene/SceneUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/values/GeometryTag.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr const char* CONE_ASSET_NAME = "fx_summon_hologram";
constexpr Vec3 HOLO_EULER_ANGLES{90.0f, 0.0f, 0.0f};
// No int32_t is greater, so once this order is set the test in CreateMobilizationHolo turns every
// later unit away until the order is reset.
constexpr int32_t NEVER_REPLACED_ORDER = std::numeric_limits<int32_t>::max();

// Particle sizes, per unit of the locator's scale.
constexpr float FX_BASE_SCALE = 6.59f;
constexpr float FX_FLOWBITS_SCALE1 = 0.63f;
constexpr float FX_FLOWBITS_SCALE2 = 0.67f;

void SetStartSize(engine::SceneObject* emitter, float size) {
    if (auto* particles = emitter->GetComponent<engine::ParticleSystem>()) {
        particles->StartSize = size;
    }
}

void MountOn(engine::SceneObject* piece, engine::SceneObject* locator) {
    piece->SetActive(true);
    piece->SetParent(locator);
    piece->SetLocalPosition(Vec3::Zero());
}

}  // namespace

// Also runs on a piece that holds nothing yet, since LoadHolo calls it before the first request.
void BuildingHoloEffect::Piece::Destroy() {
    engine::Destroy(std::exchange(object, nullptr));
    Service::AssetManager->Release(handle);
}

BuildingHoloEffect::BuildingHoloEffect(SmartEntity* building) : building(building) {}

// Looked up afresh on each call, because the building and its view can change while an asset is
// loading.
engine::SceneObject* BuildingHoloEffect::BuildingModel() const {
    const SceneObjectViewComponent* view = building->SceneObjectViewComp;
    return view ? view->MainSceneObject() : nullptr;
}

void BuildingHoloEffect::CreateMobilizationHolo(const std::string& unitUid, bool isStarship, bool isNavCenter) {
    // A valid handle means the cone has already been requested, so calls for further units share
    // it.
    if (cone.handle == AssetHandle::Invalid && !isNavCenter) {
        Service::AssetManager->Load(cone.handle, CONE_ASSET_NAME, Bind(this, &BuildingHoloEffect::OnEffectLoaded),
                                    nullptr, CONE_ASSET_NAME);
    }
    if (unitUid.empty()) {
        return;
    }
    // Stays null for a nav center, whose uid is used directly as the hologram's uid.
    IDeployableVO* unit = nullptr;
    std::string hologramUid = unitUid;
    if (isStarship) {
        auto* starship = Service::StaticDataController->Get<SpecialAttackTypeVO>(unitUid);
        unit = starship;
        hologramUid = starship->HologramUid();
    } else if (!isNavCenter) {
        auto* hero = Service::StaticDataController->Get<TroopTypeVO>(unitUid);
        unit = hero;
        hologramUid = hero->HologramUid();
    }
    const int32_t order = unit ? unit->Order() : NEVER_REPLACED_ORDER;
    // With order 3 on show, a unit of order 2 or 3 is turned away and one of order 4 replaces it.
    if (order <= unitOrder || hologramUid.empty()) {
        return;
    }
    unitOrder = order;
    useHoloRotation = true;

    // A skin may put its own model in the tag.
    const auto* hologram = Service::StaticDataController->Get<MobilizationHologramVO>(hologramUid);
    auto* tag = New<GeometryTag>(unit, hologram->AssetName());
    // Must be sent before LoadHolo, which reads the name back from the tag.
    Service::EventManager->SendEvent(EventId::HologramCreated, tag);
    LoadHolo(tag->assetName);
}

void BuildingHoloEffect::CreateGenericHolo(const std::string& assetName, const std::string& locatorOverride) {
    // The current order is not compared here, so a generic model replaces whatever is on show and
    // then blocks later units.
    unitOrder = NEVER_REPLACED_ORDER;
    if (!locatorOverride.empty()) {
        locatorName = locatorOverride;
    }
    if (!assetName.empty()) {
        LoadHolo(assetName);
    }
}

void BuildingHoloEffect::LoadHolo(const std::string& assetName) {
    // The old model and its handle go first, because the new request uses the same handle.
    DestroyHolo();
    Service::AssetManager->Load(holo.handle, assetName, Bind(this, &BuildingHoloEffect::OnEffectLoaded),
                                Bind(this, &BuildingHoloEffect::OnEffectLoadFailed), assetName);
}

void BuildingHoloEffect::OnEffectLoaded(engine::EngineObject* asset, const Cookie& assetName) {
    // Both pieces load through this callback, and the cookie with the asset's name tells them
    // apart.
    const bool isCone = assetName == Cookie(CONE_ASSET_NAME);
    Piece& piece = isCone ? cone : holo;
    piece.object = InstanceOfAsset(asset, assetName.As<std::string>());
    // The building may have lost its view during the load; the piece is then dropped together with
    // its handle.
    if (!piece.object || !BuildingModel()) {
        piece.Destroy();
        return;
    }
    engine::SceneObject* locator = GameUtils::FindAssetMetaDataTransform(BuildingModel(), locatorName);
    if (isCone && !locator) {
        Service::Logger->Error("Cone Holo Effect Needs Building Transform");
        engine::Destroy(std::exchange(cone.object, nullptr));
        return;
    }
    MountOn(piece.object, locator);
    if (isCone) {
        SizeCone(locator->LocalScale().x);
    } else if (useHoloRotation) {
        holo.object->SetLocalEulerAngles(HOLO_EULER_ANGLES);
    }
    WaitingForBuildingView = false;
}

void BuildingHoloEffect::OnEffectLoadFailed() {
    // Otherwise the order of a unit that never appeared would go on blocking units of the same or
    // a lower order.
    unitOrder = 0;
    WaitingForBuildingView = false;
}

// For a locator scale of 2 the base gets 13.18, its first child 2, and its second a random size
// between 1.26 and 1.34.
void BuildingHoloEffect::SizeCone(float locatorScale) {
    engine::SceneObject* base = cone.object->Child(0);
    if (!base) {
        return;
    }
    SetStartSize(base, locatorScale * FX_BASE_SCALE);
    if (base->ChildCount() >= 2) {
        SetStartSize(base->Child(0), locatorScale);
        SetStartSize(base->Child(1),
                     locatorScale * Service::Rand->ViewRangeFloat(FX_FLOWBITS_SCALE1, FX_FLOWBITS_SCALE2));
    }
}

void BuildingHoloEffect::TransferEffect(SmartEntity* newBuilding) {
    building = newBuilding;
    if (!cone.object) {
        return;
    }
    if (BuildingModel()) {
        UpdateEffect();
    } else {
        WaitingForBuildingView = true;
        OrphanEffects();
    }
}

void BuildingHoloEffect::UpdateEffect() {
    if (!cone.object || !BuildingModel()) {
        // Without a cone or a view nothing changes, so a waiting effect goes on waiting and the
        // call can be repeated.
        return;
    }
    WaitingForBuildingView = false;
    engine::SceneObject* locator = BuildingModel()->FindDescendant(LOCATOR_NAME);
    if (!locator) {
        OrphanEffects();
        return;
    }
    MountOn(cone.object, locator);
    if (holo.object) {
        const Vec3 scale = holo.object->LocalScale();
        MountOn(holo.object, locator);
        holo.object->SetLocalEulerAngles(HOLO_EULER_ANGLES);
        // Offsets the locator's own scale: a model scale of 1 becomes 0.5 under a locator of scale
        // 2.
        holo.object->SetLocalScale(SceneUtils::Divide(scale, locator->LocalScale()));
    }
}

// The instances and their handles are kept, so UpdateEffect can mount them again without a new
// load.
void BuildingHoloEffect::OrphanEffects() {
    for (const Piece* piece : {&cone, &holo}) {
        if (piece->object) {
            piece->object->SetParent(nullptr);
            piece->object->SetActive(false);
        }
    }
}

void BuildingHoloEffect::DestroyHoloCone() {
    cone.Destroy();
}

void BuildingHoloEffect::DestroyHolo() {
    holo.Destroy();
}

void BuildingHoloEffect::Cleanup() {
    DestroyHoloCone();
    DestroyHolo();
    unitOrder = 0;
}

}  // namespace kelvos
