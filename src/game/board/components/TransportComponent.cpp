/*
 * Sets up a transport from its record, which supplies both the asset name and the spline's speed
 * and so must not be null. Removal tears down the engine objects.
 */
#include "game/board/components/TransportComponent.h"

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/CivilianRecords.h"
#include "game/views/world/life/LinearSpline.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

TransportComponent::TransportComponent(TransportTypeVO* transportType)
    : AssetComponent(transportType->AssetName()),
      TransportType(transportType),
      Spline(New<LinearSpline>(static_cast<float>(transportType->MaxSpeed()))) {}

void TransportComponent::OnRemove() {
    // Destroy needs the pointers, so the references are cleared only afterwards.
    engine::Destroy(ShadowMaterial);
    engine::Destroy(GameObj);
    ShadowMaterial = nullptr;
    GameObj = nullptr;
    ShadowSceneObject = nullptr;
}

}  // namespace kelvos
