#include "game/story/actions/BaseStoryActions.h"

#include "game/staticdata/records/missions/StoryRecords.h"

namespace kelvos {

DeployBuildingStoryAction::DeployBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DeployBuildingStoryAction::Prepare() {
    ReportPrepared();
}

void DeployBuildingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

RemoveBuildingStoryAction::RemoveBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void RemoveBuildingStoryAction::Prepare() {
    ReportPrepared();
}

void RemoveBuildingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void RemoveBuildingStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

ReplaceBuildingStoryAction::ReplaceBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ReplaceBuildingStoryAction::Prepare() {
    ReportPrepared();
}

void ReplaceBuildingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

StartPlaceBuildingStoryAction::StartPlaceBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void StartPlaceBuildingStoryAction::Prepare() {
    ReportPrepared();
}

void StartPlaceBuildingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

EnableCancelBuildingPlacementStoryAction::EnableCancelBuildingPlacementStoryAction(StoryActionVO* vo,
                                                                                   IStoryReactor* parent, bool enable)
    : AbstractStoryAction(vo, parent), enable(enable) {}

void EnableCancelBuildingPlacementStoryAction::Prepare() {
    ReportPrepared();
}

void EnableCancelBuildingPlacementStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ExitEditModeStoryAction::ExitEditModeStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ExitEditModeStoryAction::Prepare() {
    ReportPrepared();
}

void ExitEditModeStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

DeselectBuildingStoryAction::DeselectBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DeselectBuildingStoryAction::Prepare() {
    ReportPrepared();
}

void DeselectBuildingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

SetBuildingRepairStateStoryAction::SetBuildingRepairStateStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SetBuildingRepairStateStoryAction::Prepare() {
    ReportPrepared();
}

void SetBuildingRepairStateStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

PauseBuildingRepairStoryAction::PauseBuildingRepairStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PauseBuildingRepairStoryAction::Prepare() {
    ReportPrepared();
}

void PauseBuildingRepairStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

UnpauseBuildingRepairStoryAction::UnpauseBuildingRepairStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void UnpauseBuildingRepairStoryAction::Prepare() {
    ReportPrepared();
}

void UnpauseBuildingRepairStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ShowBuildingTooltipsStoryAction::ShowBuildingTooltipsStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool show)
    : AbstractStoryAction(vo, parent), show(show) {}

void ShowBuildingTooltipsStoryAction::Prepare() {
    ReportPrepared();
}

void ShowBuildingTooltipsStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ShowBuildingTooltipByTypeStoryAction::ShowBuildingTooltipByTypeStoryAction(StoryActionVO* vo, IStoryReactor* parent,
                                                                           bool show)
    : AbstractStoryAction(vo, parent), show(show) {}

void ShowBuildingTooltipByTypeStoryAction::Prepare() {
    ReportPrepared();
}

void ShowBuildingTooltipByTypeStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

SuppressHqCelebrationStoryAction::SuppressHqCelebrationStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SuppressHqCelebrationStoryAction::Prepare() {
    ReportPrepared();
}

void SuppressHqCelebrationStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

AllowHqCelebrationStoryAction::AllowHqCelebrationStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void AllowHqCelebrationStoryAction::Prepare() {
    ReportPrepared();
}

void AllowHqCelebrationStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

}  // namespace kelvos
