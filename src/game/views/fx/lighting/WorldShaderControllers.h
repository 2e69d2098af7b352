#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class PlanetVO;

// Gives the scene the planet's reflection map for the player's faction.
class ReflectionEffectsController final : public Object {
public:
    // The planet may be null. A map that is already held stays.
    void LoadReflectionMaps(PlanetVO* planet, FactionType faction);
    void UnloadReflectionMaps();

private:
    AssetHandle reflectionHandle{};
};

// Turns the device's tilt away from its resting attitude into the global "_AdditionalRotation".
class GyroShaderController final : public Object, public virtual IViewFrameTimeObserver {
public:
    GyroShaderController();

    void EnableController(bool enable);

    void OnViewFrameTime(float dt) override;

private:
    float timeSinceLastSample = 0.0f;
    Quat lastRotation;
    Quat nextRotation;
    Quat homeRotation;
};

// Runs the global "_ShaderTime" from 0 to 1 every hundred seconds.
class ShaderTimeController final : public Object, public virtual IViewFrameTimeObserver {
public:
    ShaderTimeController();

    void OnViewFrameTime(float dt) override;

private:
    float shaderClockFloat = 0.0f;
};

// Puts one of the planet's ambient effects into the world, on strong devices.
class PlanetEffectController final : public Object {
public:
    PlanetEffectController();

    void AttachEffects(engine::SceneObject* ground, const PlanetVO* planet);
    void UnloadAllFx();

private:
    void PlaceEffect(engine::SceneObject* effect, bool followsCamera);

    std::vector<AssetHandle> fxHandles;
    std::vector<Ref<engine::SceneObject>> effectObjects;
};

}  // namespace kelvos
