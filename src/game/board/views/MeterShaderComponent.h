#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos::engine {
class Material;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// A fill meter painted on a model by its shader.
class MeterShaderComponent final : public ComponentBase {
public:
    explicit MeterShaderComponent(engine::SceneObject* object);

    void UpdatePercentage(float percentage);
    bool SceneObjectEquals(const engine::SceneObject* object) const;
    void OnRemove() override;

    float Percentage = 0.0f;
    int32_t FillSize = 0;

private:
    Ref<engine::SceneObject> meterObject;
    Ref<engine::Material> meterMaterial;
};

}  // namespace kelvos
