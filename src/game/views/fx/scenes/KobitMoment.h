#pragma once

#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class Animator;
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// A worker who looks on, in a camera rig of his own, while the player is asked to buy another.
// It loads and shows itself.
class KobitMoment final : public Object {
public:
    KobitMoment();

    // He leaves, and the moment destroys itself three seconds later.
    void HideKobitMoment(bool happy);
    void DestroyKobitMoment();

private:
    static constexpr float EXIT_ANIMATION_TIME = 3.0f;

    // The numbers are the model's "Motivation".
    enum class Mood { Show, Exit, ExitHappy };

    void OnAssetLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void Assemble();
    void Animate(Mood mood);

    Ref<engine::SceneObject> rigSceneObject;
    Ref<engine::SceneObject> modelSceneObject;
    Ref<engine::Animator> rigAnim;
    Ref<engine::Animator> modelAnim;
    AssetHandle rigHandle{};
    AssetHandle modelHandle{};
    uint32_t exitTimerId = 0;
};

}  // namespace kelvos
