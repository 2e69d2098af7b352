/*
 * Drives the fill of a model's meter through a material copy that the component holds until
 * OnRemove destroys it.
 */
#include "game/board/views/MeterShaderComponent.h"

#include "game/core/scene/SceneUtils.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

MeterShaderComponent::MeterShaderComponent(engine::SceneObject* object) : meterObject(object) {
    if (auto* renderer = object->GetComponent<engine::Renderer>()) {
        meterMaterial = SceneUtils::EnsureMaterialCopy(renderer);
    }
    UpdatePercentage(0.0f);
}

void MeterShaderComponent::UpdatePercentage(float percentage) {
    // Kept within 0 to 1, so 1.3 is stored as 1.0; the value is stored even when there is no
    // material to show it.
    Percentage = Clamp01(percentage);
    if (meterMaterial) {
        meterMaterial->SetFloat("_Progress", Percentage);
    }
}

bool MeterShaderComponent::SceneObjectEquals(const engine::SceneObject* object) const {
    return meterObject == object;
}

void MeterShaderComponent::OnRemove() {
    if (meterMaterial) {
        SceneUtils::DestroyMaterial(std::exchange(meterMaterial, nullptr));
    }
}

}  // namespace kelvos
