#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class Animator;
class RenderTexture;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SupplyCrateTag;

// The 3D stage of a crate opening: the rig "crate_controller" with a crate on it. Parts that the rig
// lacks are logged and skipped.
class CrateRig final : public Object {
public:
    CrateRig(engine::SceneObject* crateController, engine::SceneObject* crate);

    bool HasAnimator() const;
    // The stage's trigger, which the crate follows too.
    void Trigger(const char* trigger);
    // Shows what stands for this reward, in place of the one before.
    void SetupReward(const SupplyCrateTag& reward);
    void HideRewards();
    void PlayRewardBurst();

private:
    // The places in the OtherObjects of the rig's mesh data.
    enum Slot { CrateHolder, CrateEffect, Burst, FirstQualityIndicator, DataCard = 7 };

    struct RewardStand {
        std::string name;
        Ref<engine::SceneObject> reward;
        Ref<engine::SceneObject> backEffect;
    };

    engine::SceneObject* SlotObject(int32_t slot) const;
    void MountCrate(engine::SceneObject* crate);
    engine::SceneObject* FindRigChild(const std::string& path) const;
    void ShowStand(std::string_view name);
    void SetupDataCard(engine::RenderTexture* picture);
    void SetupQuality(ShardQuality quality);

    Ref<engine::SceneObject> crateController;
    Ref<engine::Animator> crateAnimator;
    // The crate's own, which opens its lid; a crate without one stays shut.
    Ref<engine::Animator> modelAnimator;
    Ref<engine::SceneObject> crateRayEffect;
    std::vector<RewardStand> stands;
};

}  // namespace kelvos
