#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class ContractEventData;
class SceneObjectViewComponent;
class SmartEntity;

// One piece of a building's scaffolding.
class ScaffoldingData final : public Object {
public:
    ScaffoldingData(SmartEntity* building, int offset, bool flip);

    Ref<SmartEntity> Building;
    int Offset;  // cells back from the far end of its run
    bool Flip;   // false on the +x edge; true for the mirrored run on the +z edge
    AssetHandle Handle{};
    Ref<engine::SceneObject> GameObj;
};

// Puts scaffolding along the two far sides of buildings that are being worked on.
class Scaffolding final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* SCAFFOLD_ASSET = "scaffold_{0}-mod{1}_{2}";
    static constexpr const char* SCAFFOLD_NAME = "Scaffold_{0}_{1}{2}";
    static constexpr const char* PRESTIGE_SCAFFOLD_PREFIX = "-up11";
    static constexpr int MIN_SCAFFOLD_SIZE = 2;
    static constexpr int MAX_SCAFFOLD_SIZE = 6;

    Scaffolding();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static bool IsPrestige(ContractEventData* data);
    static void AttachToView(engine::SceneObject* piece, SceneObjectViewComponent* view);
    static void UnloadScaffold(ScaffoldingData* piece);

    void ShowScaffold(ContractEventData* data);
    void HideScaffold(SmartEntity* building);
    void OnAssetSuccess(engine::EngineObject* asset, const Cookie& cookie);
    void OnAssetFailure(const Cookie& cookie);
    void OnBuildingViewReady(SmartEntity* building);

    // Every piece requested, whether it has arrived or not.
    OrderedMap<Ref<SmartEntity>, std::vector<Ref<ScaffoldingData>>> viewObjects;
    // Buildings whose pieces came before their own model.
    std::vector<Ref<SmartEntity>> waitingForView;
};

}  // namespace kelvos
