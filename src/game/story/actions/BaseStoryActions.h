#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/story/StoryAction.h"

namespace kelvos {

class BuildingTypeVO;
class SmartEntity;
class StoryActionVO;
class ViewFader;

// Board cells, given by a corner and a size. A building is inside when its corner is.
struct BoardArea {
    // The buildable part of the board.
    static constexpr float DEFAULT_X = -21.0f;
    static constexpr float DEFAULT_Z = -21.0f;
    static constexpr float DEFAULT_SIZE = 42.0f;

    float x = DEFAULT_X;
    float z = DEFAULT_Z;
    float width = DEFAULT_SIZE;
    float height = DEFAULT_SIZE;

    bool Contains(int32_t boardX, int32_t boardZ) const;
};

// The story actions that change the base and its buildings for the story.

// Puts a new building on the board.
class DeployBuildingStoryAction final : public AbstractStoryAction {
public:
    DeployBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    Ref<BuildingTypeVO> buildingType;
    int32_t boardX = 0;
    int32_t boardZ = 0;
};

// Fades out and removes the building in a cell.
class RemoveBuildingStoryAction final : public AbstractStoryAction {
public:
    RemoveBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;

private:
    void OnFadeComplete(const Cookie& fadingObject);

    int32_t boardX = 0;
    int32_t boardZ = 0;
    Ref<SmartEntity> building;
    Ref<ViewFader> fader;
};

// Replaces a building by another type in place.
class ReplaceBuildingStoryAction final : public AbstractStoryAction {
public:
    ReplaceBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    std::string buildingId;
    std::string newTypeUid;
    bool buildingFound = false;
};

// Begins placing a new building.
class StartPlaceBuildingStoryAction final : public AbstractStoryAction {
public:
    StartPlaceBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    Ref<BuildingTypeVO> buildingType;
};

// Allows or forbids cancelling a placement.
class EnableCancelBuildingPlacementStoryAction final : public AbstractStoryAction {
public:
    EnableCancelBuildingPlacementStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool enable);
    void Prepare() override;
    void Execute() override;

private:
    bool enable;
};

// Leaves base editing for the home base.
class ExitEditModeStoryAction final : public AbstractStoryAction {
public:
    ExitEditModeStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Deselects the selected building.
class DeselectBuildingStoryAction final : public AbstractStoryAction {
public:
    DeselectBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Sets buildings to repair again from a share of their health.
class SetBuildingRepairStateStoryAction final : public AbstractStoryAction {
public:
    SetBuildingRepairStateStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    float repairPercent = 0.0f;
    BuildingType type = BuildingType::Any;
    BoardArea area;
};

// Pauses the shown repair of damaged buildings.
class PauseBuildingRepairStoryAction final : public AbstractStoryAction {
public:
    PauseBuildingRepairStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Resumes the shown repair.
class UnpauseBuildingRepairStoryAction final : public AbstractStoryAction {
public:
    UnpauseBuildingRepairStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Shows or hides the overlays of all buildings.
class ShowBuildingTooltipsStoryAction final : public AbstractStoryAction {
public:
    ShowBuildingTooltipsStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool show);
    void Prepare() override;
    void Execute() override;

private:
    bool show;
};

// Shows or hides the overlays of one building type in an area.
class ShowBuildingTooltipByTypeStoryAction final : public AbstractStoryAction {
public:
    ShowBuildingTooltipByTypeStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool show);
    void Prepare() override;
    void Execute() override;

private:
    BuildingType type = BuildingType::Invalid;
    BoardArea area;
    bool show;
};

// Holds back the headquarters celebration.
class SuppressHqCelebrationStoryAction final : public AbstractStoryAction {
public:
    SuppressHqCelebrationStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Allows the headquarters celebration again.
class AllowHqCelebrationStoryAction final : public AbstractStoryAction {
public:
    AllowHqCelebrationStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

}  // namespace kelvos
