#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/containers/ObjectPool.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class AbstractCombineMeshHelper;
class MeshCombiner;
class SmartEntity;

// Decides when the buildings of one kind are merged into a few meshes, to save draw calls: after a
// world has loaded, not while the base is edited, and again when one of them changes.
class CombineMeshManager final : public Object, public virtual IEventObserver {
public:
    CombineMeshManager();

    void CombineAllMeshTypes();
    void UncombineAllMeshTypes(bool resetPool);
    bool IsRendererCombined(SmartEntity* entity, engine::Renderer* renderer) const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void OnGameStateChanged(TypeId previousStateType);
    void OnBuildingChanged(EventId id, const Cookie& cookie);
    AbstractCombineMeshHelper* GetCurrentCombineMeshHelper() const;

    bool isSomeMeshesCombined = false;
    bool isStartupTasksCompleted = false;
    Ref<engine::SceneObject> combinedMeshesRoot;
    Ref<SceneObjectPool> meshCombinerObjectPool;
    std::map<BuildingType, Ref<MeshCombiner>> meshCombiners;
    Ref<AbstractCombineMeshHelper> homeBaseCombineMeshHelper;
    Ref<AbstractCombineMeshHelper> battleBaseCombineMeshHelper;
};

}  // namespace kelvos
