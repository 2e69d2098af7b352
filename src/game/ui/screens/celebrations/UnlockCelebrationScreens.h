/*
 * Declares the two shard celebrations, one for units and starships and one for equipment. Each
 * keeps the record it was built with and answers the base class's hooks from it.
 */
#pragma once

#include "game/ui/screens/celebrations/RigCelebrationScreen.h"

namespace kelvos::engine {
class SceneObject;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

class BuildingTypeVO;
class EquipmentVO;
class IDeployableVO;

// Celebrates a unit or starship that shards have unlocked or upgraded.
class DeployableUnlockedCelebrationScreen final : public RigCelebrationScreen {
public:
    DeployableUnlockedCelebrationScreen(IDeployableVO* vo, bool isSpecialAttack, bool isUnlock);

    void Close(const Cookie& modalResult) override;
    // Without transitions the base class's Close skips the model's fade, so the model keeps its
    // outline shader until the screen is destroyed.
    bool WantTransitions() const override { return false; }

private:
    void InitLabels() override;
    std::string PrepareModelAsset() override;
    void PlaceModel(engine::SceneObject* placed) override;

    std::string KindName() const;
    BuildingTypeVO* FindTrainingBuilding() const;

    Ref<IDeployableVO> deployable;
    // Selects the starship texts and the fleet command instead of the lookup by troop.
    bool isSpecialAttack;
    // Affects only the title, which says either unlocked or upgraded.
    bool isUnlock;
};

// Celebrates a piece of equipment that shards have unlocked.
class EquipmentUnlockedCelebrationScreen final : public RigCelebrationScreen {
public:
    explicit EquipmentUnlockedCelebrationScreen(EquipmentVO* vo);

    bool IsFullScreen() const override { return true; }
    bool WantTransitions() const override { return false; }

private:
    void InitLabels() override;
    std::string PrepareModelAsset() override;
    void PlaceModel(engine::SceneObject* placed) override;

    Ref<EquipmentVO> equipment;
};

}  // namespace kelvos
