#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class Renderer;
}  // namespace kelvos::engine

namespace kelvos {

class BuildingTypeVO;
class MeshCombiner;
class SmartEntity;

// Decides which buildings of a world have their meshes merged, and hands their renderers to the combiners.
class AbstractCombineMeshHelper : public Object {
public:
    using Combiners = std::map<BuildingType, Ref<MeshCombiner>>;

    virtual std::span<const BuildingType> GetEligibleBuildingTypes() const = 0;
    bool IsBuildingTypeEligible(BuildingType kind) const { return Contains(GetEligibleBuildingTypes(), kind); }
    bool IsEntityEligible(SmartEntity* entity) const;

    virtual void CombineAllMeshTypes(const Combiners& combiners);
    virtual void CombineMesh(BuildingType kind, MeshCombiner* combiner);
    virtual void UncombineMesh(MeshCombiner* combiner);

private:
    virtual bool IsEntityEligibleForEligibleBuildingType(const BuildingTypeVO& type) const = 0;
    virtual std::vector<SmartEntity*> GetBuildingEntityListByType(BuildingType kind) const = 0;

    std::vector<engine::Renderer*> GetRenderersToCombine(BuildingType kind) const;
};

// At home nothing is merged or separated while the base is edited, and a selected building is let go
// meanwhile, so that its highlight is not merged with it.
class HomeBaseCombineMeshHelper final : public AbstractCombineMeshHelper {
public:
    std::span<const BuildingType> GetEligibleBuildingTypes() const override;
    void CombineAllMeshTypes(const Combiners& combiners) override;
    void CombineMesh(BuildingType kind, MeshCombiner* combiner) override;
    void UncombineMesh(MeshCombiner* combiner) override;

private:
    bool IsEntityEligibleForEligibleBuildingType(const BuildingTypeVO& type) const override;
    std::vector<SmartEntity*> GetBuildingEntityListByType(BuildingType kind) const override;
};

// For every other world.
class BattleBaseCombineMeshHelper final : public AbstractCombineMeshHelper {
public:
    std::span<const BuildingType> GetEligibleBuildingTypes() const override;

private:
    bool IsEntityEligibleForEligibleBuildingType(const BuildingTypeVO& type) const override;
    std::vector<SmartEntity*> GetBuildingEntityListByType(BuildingType kind) const override;
};

}  // namespace kelvos
