/*
 * Plugs the headquarters model into the celebration flow of the base class, which loads the
 * layout, the rig and the model in turn and calls the private overrides at fixed points on the
 * way. A further asset, the prestige effect, has a handle and a load callback of its own.
 */
#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/ui/screens/celebrations/RigCelebrationScreen.h"

namespace kelvos::engine {
class Animator;
class EngineObject;
class GameObject;
class SceneObject;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

class BuildingTypeVO;
class UXGrid;

// Celebrates a finished headquarters upgrade with the new model and the buildings that it unlocks.
class HQCelebScreen final : public RigCelebrationScreen {
public:
    HQCelebScreen();

    void OnDestroyElement() override;
    void Close(const Cookie& modalResult) override;
    bool IsFullScreen() const override { return true; }

private:
    void InitLabels() override;
    std::string PrepareModelAsset() override;
    void OnModelReady() override;
    void PlaceModel(engine::SceneObject* placed) override;
    // The base class asks this while it outlines the model, and switches the model's shadow object
    // on or off accordingly.
    bool KeepsShadow() const override { return true; }
    void BeforeShow(engine::Animator* rigAnimator) override;

    void OnPrestigeEffectLoaded(engine::EngineObject* asset, const Cookie& cookie);

    Ref<BuildingTypeVO> headQuarter;
    int upgradedLevel = 0;
    Ref<UXGrid> itemGrid;
    AssetHandle prestigeEffectHandle{};
    Ref<engine::SceneObject> prestigeEffect;
};

}  // namespace kelvos
