/*
 * Feeds the shaders a reflection map, a tilt value and a running clock, and places one ambient
 * effect in the scene. The four controllers share no state with one another. The tilt and clock
 * controllers work from OnViewFrameTime and have to be registered with ViewTimeEngine to run. The
 * other two load an asset on request, finish their work in the load callback and keep a handle to
 * release later.
 */
#include "game/views/fx/lighting/WorldShaderControllers.h"

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/GameConstants.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/io/Random.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr const char* DEFAULT_REFLECTION_ASSET = "prestige_cubemap_highlight";
constexpr float DEFAULT_REFLECTION_INTENSITY = 1.0f;

// The share of the way to the newest sample that the resting attitude goes in each frame.
constexpr float HOME_ROTATION_FOLLOW = 0.01f;
constexpr float SHADER_CLOCK_RATE = 0.01f;

// Its weather follows the camera.
constexpr const char* VESK_PLANET_UID = "planet21";

// None at all when one of the listed effects is unusable.
std::vector<std::string> PlanetEffectAssetNames(const PlanetVO& planet) {
    std::vector<std::string> names;
    if (planet.PlanetaryFX().empty()) {
        return names;
    }
    // The field holds effect uids parted by '|', so "a|b" offers two effects to choose from.
    for (const std::string& uid : Text::Split(planet.PlanetaryFX(), '|')) {
        const auto* effect = Service::StaticDataController->GetOptional<EffectsTypeVO>(uid);
        if (!effect || effect->AssetName().empty()) {
            return {};
        }
        names.push_back(effect->AssetName());
    }
    return names;
}

}  // namespace

void ReflectionEffectsController::LoadReflectionMaps(PlanetVO* planet, FactionType faction) {
    std::string assetName;
    float intensity = DEFAULT_REFLECTION_INTENSITY;
    if (planet) {
        const bool empire = faction == FactionType::Empire;
        assetName = empire ? planet->ReflectionAssetNameEmpire() : planet->ReflectionAssetNameRovuz();
        intensity = empire ? planet->ReflectionIntensityEmpire() : planet->ReflectionIntensityRovuz();
    }
    // Covers both a null planet and a planet that names no map for this faction. In the second
    // case the planet's own intensity still goes with the default map.
    if (assetName.empty()) {
        assetName = DEFAULT_REFLECTION_ASSET;
    }
    Service::AssetManager->RegisterPreloadableAsset(assetName);
    // A change of planet or faction takes effect only after UnloadReflectionMaps has let the held
    // map go.
    if (reflectionHandle != AssetHandle::Invalid) {
        return;
    }
    // The intensity is captured by value because the callback can run after this call has
    // returned.
    const auto onLoaded = [intensity](engine::EngineObject* asset, const Cookie&) {
        engine::Shader::SetCustomReflection(Cast<engine::Texture>(asset), intensity);
    };
    const auto onFailed = [this] { Service::AssetManager->Release(reflectionHandle); };
    Service::AssetManager->Load(reflectionHandle, assetName, Bind(this, onLoaded), Bind(this, onFailed));
}

void ReflectionEffectsController::UnloadReflectionMaps() {
    if (reflectionHandle != AssetHandle::Invalid) {
        // The shader lets go of the texture before its handle is released, so it is not left with
        // a map that is no longer held.
        engine::Shader::SetCustomReflection(nullptr);
        Service::AssetManager->Release(reflectionHandle);
    }
}

GyroShaderController::GyroShaderController()
    : lastRotation(engine::Input::GyroscopeAttitude()), nextRotation(lastRotation), homeRotation(lastRotation) {
    Service::GyroShaderController = this;
    if (PlayerSettings::GetPrestigeFlairEnabled()) {
        EnableController(true);
    }
}

void GyroShaderController::EnableController(bool enable) {
    if (enable) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    } else {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

// Blends from the previous sample to the newest over one sampling interval, so the attitude shown
// trails the sensor but moves smoothly. The tilt is the turn from the slowly drifting resting
// attitude to that blend.
void GyroShaderController::OnViewFrameTime(float dt) {
    const float interval = GameConstants::GYRO_SECONDS_BETWEEN_SAMPLES;
    timeSinceLastSample += dt;
    if (timeSinceLastSample >= interval) {
        // The surplus is carried over to keep the sampling rate even: with an interval of 0.1, a
        // time of 0.104 leaves 0.004, a blend weight of 0.04.
        timeSinceLastSample -= interval;
        if (timeSinceLastSample >= interval) {
            // After a long frame the surplus can still exceed the interval, as 0.35 - 0.1 = 0.25
            // does with 0.1. Starting from zero keeps the weight below 1. An interval of zero also
            // ends here and samples on every frame.
            timeSinceLastSample = 0.0f;
        }
        // The newest sample becomes the older end of the blend as the sensor's present attitude
        // takes its place.
        lastRotation = std::exchange(nextRotation, engine::Input::GyroscopeAttitude());
    }
    const Quat current =
        interval > 0.0f ? Lerp(lastRotation, nextRotation, timeSinceLastSample / interval) : nextRotation;
    // A device held still at a new angle slowly makes that angle its rest, and the tilt fades.
    // After 100 frames about 37% of the gap is left, since 0.99 to the power of 100 is about 0.37.
    homeRotation = Lerp(homeRotation, nextRotation, HOME_ROTATION_FOLLOW);

    float tilt = (homeRotation.Inverse() * current).EulerAngles().x;
    if (tilt > 180.0f) {
        // Brings angles above 180 to the negative side, so 350 becomes -10 and a slight backward
        // tilt does not read as nearly a full turn.
        tilt -= 360.0f;
    }
    engine::Shader::SetGlobalFloat("_AdditionalRotation", GameConstants::GYRO_EFFECT_MULTIPLIER * tilt);
}

ShaderTimeController::ShaderTimeController() {
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void ShaderTimeController::OnViewFrameTime(float dt) {
    // fmod keeps what goes past 1: a clock at 0.995 and a frame of one second give 1.005, which
    // wraps to 0.005.
    shaderClockFloat = std::fmod(shaderClockFloat + dt * SHADER_CLOCK_RATE, 1.0f);
    engine::Shader::SetGlobalFloat("_ShaderTime", shaderClockFloat);
}

PlanetEffectController::PlanetEffectController() {
    Service::PlanetEffectController = this;
}

// The planet must not be null. One name is picked at random from its list, and PlaceEffect takes
// over when the asset arrives.
void PlanetEffectController::AttachEffects(engine::SceneObject* /*ground*/, const PlanetVO* planet) {
    if (HardwareProfile::IsLowEndDevice()) {
        return;
    }
    const std::vector<std::string> names = PlanetEffectAssetNames(*planet);
    if (names.empty()) {
        return;
    }
    const std::string name = names[static_cast<size_t>(engine::Random::Range(0, CountOf(names)))];
    const bool followsCamera = planet->Uid() == VESK_PLANET_UID;
    // The name and the flag are copied into the callback, which can run after the locals are gone.
    const auto onLoaded = [this, name, followsCamera](engine::EngineObject* asset, const Cookie&) {
        PlaceEffect(InstanceOfAsset(asset, name), followsCamera);
    };
    Service::AssetManager->RegisterPreloadableAsset(name);
    Service::AssetManager->Load(fxHandles.emplace_back(), name, Bind(this, onLoaded));
}

void PlanetEffectController::PlaceEffect(engine::SceneObject* effect, bool followsCamera) {
    if (!effect) {
        return;
    }
    effectObjects.emplace_back(effect);
    const MainCamera* camera = Service::CameraManager->MainCamera();
    if (followsCamera && camera && camera->Camera()) {
        // As a child of the camera's object the effect moves with the view; other effects stay
        // where they were created.
        effect->SetParent(camera->Camera()->GetSceneObject());
    }
}

void PlanetEffectController::UnloadAllFx() {
    // Both lists are emptied before they are walked, so a second call finds nothing to do. The
    // instances go before the handles of the assets they were made from.
    for (engine::SceneObject* effect : std::exchange(effectObjects, {})) {
        engine::Destroy(effect);
    }
    for (AssetHandle& handle : std::exchange(fxHandles, {})) {
        Service::AssetManager->Release(handle);
    }
}

}  // namespace kelvos
