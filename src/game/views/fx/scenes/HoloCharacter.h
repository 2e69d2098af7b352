#pragma once

#include "game/core/time/TimerManager.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class Animator;
class Camera;
class EngineObject;
class SceneObject;
class Texture;
}  // namespace kelvos::engine

namespace kelvos {

// A story character as a hologram: a picture on a rig, before a camera of its own far above the world.
// Whatever fails to load, ShowHologramComplete is raised, so that the story goes on.
class HoloCharacter final : public Object {
public:
    // The position is a viewport point.
    HoloCharacter(const std::string& characterId, Vec3 holoPosition);

    void ChangeCharacter(const std::string& characterId);
    // Plays a state of the rig's animator.
    void Animate(const std::string& animName);
    void UpdatePosition(Vec3 viewportPosition);
    // Turns off, calls back, raises HideHologramComplete, and destroys itself.
    void CloseAndDestroy(Delegate<void()> callback = {});
    // Harmless when repeated.
    void Destroy();

    // Null until the rig has come.
    engine::Camera* Camera() const { return holoCam; }

    std::string CharacterId;
    // Told when a picture has come, or has failed to.
    Delegate<void()> OnDoneLoading;

private:
    static constexpr int32_t LAYER = 11;
    static constexpr float DELAY_SHOW_EVENT = 0.7f;
    static constexpr float DELAY_SWITCH = 0.4f;
    static constexpr float DELAY_TURN_OFF = 1.0f;

    void LoadCharacter(const std::string& characterId, bool transition);
    void OnRigLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnRigFailed();
    void OnPictureLoaded(engine::EngineObject* asset, const Cookie& transition);
    void OnPictureFailed(const Cookie& transition);
    void CreateCamera();
    void ApplyPicture();
    void TryTurnOn();
    void FinishChangeOver();
    void FinishTurningOff();
    void Trigger(const char* trigger);
    // There is one timer; a new step takes the place of a waiting one.
    void After(float seconds, TimerDelegate step);

    Vec3 holoPosition;
    AssetHandle holoHandle{};
    AssetHandle charHandle{};
    AssetHandle prevCharHandle{};
    Ref<engine::SceneObject> holoContainer;
    Ref<engine::Camera> holoCam;
    Ref<engine::SceneObject> holoAssetPositioner;
    Ref<engine::SceneObject> holo;
    Ref<engine::Animator> holoAnimator;
    Ref<engine::Texture> holoCharacterTexture;
    Delegate<void()> destructionCallback;
    uint32_t timerId = 0;
    bool turnedOn = false;
};

}  // namespace kelvos
