#pragma once

#include "game/views/world/ShaderSwappedAsset.h"

namespace kelvos::engine {
class Renderer;
class SceneObject;
class Shader;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// One entity's flash from white to its own colours, once or again after each pause.
class FlashingEntity final : public ShaderSwappedAsset {
public:
    FlashingEntity(SmartEntity* entity, engine::SceneObject* model, float flashDuration, float flashDelay);

    SmartEntity* Entity() const;
    // True when the flash is over.
    bool Flash(float dt);
    void Complete();

protected:
    void EnsureMaterialForRenderer(engine::Renderer* renderer, engine::Shader* shader) override;
    void RestoreMaterialForRenderer(engine::Renderer* renderer) override;

private:
    static constexpr Color START_COLOR = Color::White();
    static constexpr Color FINAL_COLOR = Color::Gray();  // neutral to the boost shader

    Ref<SmartEntity> entity;
    Ref<engine::SceneObject> model;
    float flashDuration;
    float flashDelay;
    float flashActiveCounter = 0;
    float flashDelayCounter = 0;
};

}  // namespace kelvos
