#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/squadwar/SquadWarData.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos::engine {
class EngineObject;
class Material;
class SceneObject;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

class OutlinedAsset;
class SquadWarBoardBuilding;
class SquadWarBuffBaseData;

// Stands a hologram of each participant's headquarters, at its level, on a locator of the war planet, for
// both squads at once, and shows one squad at a time. A tap or a one-second hold on a building selects it
// with an outline; the view controller hands the selection to the flyout.
class WarBoardBuildingController final : public Object,
                                         public virtual IUserInputObserver,
                                         public virtual IViewFrameTimeObserver {
public:
    // Buildings in the order in which they were made; each knows its participant.
    using BuildingList = std::vector<Ref<SquadWarBoardBuilding>>;

    static constexpr const char* HOLO_OPACITY = "_Opacity";
    static constexpr float HOLO_OPACITY_DIM_VALUE = 0.3f;
    // How far, in degrees, a building's front angle may lie from the board's for it to be selected.
    static constexpr float MIN_SELECTION_X_ROTATION = -7.7f;
    static constexpr float MAX_SELECTION_X_ROTATION = 1.9f;
    static constexpr const char* BUILDING_NAME_PREFIX = "WarBoardBuilding_";
    static constexpr int32_t FINGER_ID = 0;
    static constexpr float TIME_TO_SELECT = 1.0f;

    WarBoardBuildingController();

    void ShowBuildings(const std::vector<Ref<engine::Transform>>& warBuildingLocators);
    void ShowWarBuildings(SquadWarSquadType squadType, bool deselectSelectedBuilding);
    void DestroyBuildings();

    // Among the buildings of the squad now shown; null when there is none.
    SquadWarParticipantState* GetParticipantState(engine::SceneObject* building) const;
    const BuildingList& GetCurrentParticipantBuildingList() const;
    engine::SceneObject* FindBuildingForParticipant(const std::string& squadMemberId) const;
    engine::SceneObject* SelectBuilding(const std::string& squadMemberId);
    void SelectBuilding(engine::SceneObject* building);
    void DeselectBuilding();
    void DeselectSelectedBuilding();
    void DisableBuilding(const std::string& squadMemberId);
    void DisableBuilding(engine::SceneObject* building);
    static bool ShouldParticipantBuildingBeDisabled(const SquadWarParticipantState* state);
    bool HaveCachedBuildingIds() const;
    static int32_t SortParticipantsAsc(const SquadWarParticipantState* a, const SquadWarParticipantState* b);
    static int32_t SortBuffBases(const SquadWarBuffBaseData* a, const SquadWarBuffBaseData* b);

    engine::SceneObject* SelectedBuilding() const { return selectedBuilding; }
    SquadWarSquadType CurrentSquadType() const { return currentSquadType; }
    FactionType CurrentFaction() const { return currentFaction; }
    void SetCurrentFaction(FactionType faction) { currentFaction = faction; }

    EatResponse OnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnDrag(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnRelease(int32_t id) override;
    EatResponse OnScroll(float delta, Vec2 screenPosition) override;
    void OnViewFrameTime(float dt) override;

private:
    void CacheHQBuildingIds();
    void AddBuildingsForParticipants(SquadWarSquadData* squad, BuildingList& buildings,
                                     const std::vector<Ref<engine::Transform>>& locators);
    void AddBuildingForParticipant(SquadWarParticipantState* participant, bool isEmpire, BuildingList& buildings,
                                   engine::Transform* locator, const std::string& assetName, int32_t sizeX,
                                   int32_t sizeY);
    void OnAssetLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void CreateNonSharedMaterials(engine::SceneObject* model);
    void OnBuildingPressedTimer(uint32_t id, const Cookie& cookie);
    void CancelPressTimer();
    void ForgetPress();
    void UpdateVisiblity();
    SquadWarBoardBuilding* FindBoardBuilding(const BuildingList& list, const engine::SceneObject* building) const;

    BuildingList participantBuildingsPlayer;
    BuildingList participantBuildingsOpponent;
    std::vector<AssetHandle> assetHandles;
    std::vector<Ref<engine::Material>> unsharedMaterials;
    std::string empireHQId;
    std::string rovuzHQId;
    std::string smugglerHQId;
    Ref<engine::SceneObject> pressedBuilding;
    uint32_t pressTimerId = 0;
    Vec2 pressScreenPosition;
    Ref<engine::SceneObject> selectedBuilding;
    Ref<OutlinedAsset> outline;
    bool dragged = false;
    bool hasBuildings = false;
    FactionType currentFaction = FactionType::Invalid;
    SquadWarSquadType currentSquadType = SquadWarSquadType::PLAYER_SQUAD;
};

}  // namespace kelvos
