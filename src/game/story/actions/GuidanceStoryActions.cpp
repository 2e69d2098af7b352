#include "game/story/actions/GuidanceStoryActions.h"

#include "game/staticdata/records/missions/StoryRecords.h"

namespace kelvos {

CircleButtonStoryAction::CircleButtonStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void CircleButtonStoryAction::Prepare() {
    ReportPrepared();
}

void CircleButtonStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void CircleButtonStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

ClearButtonCircleStoryAction::ClearButtonCircleStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ClearButtonCircleStoryAction::Prepare() {
    ReportPrepared();
}

void ClearButtonCircleStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

CircleBuildingStoryAction::CircleBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void CircleBuildingStoryAction::Prepare() {
    ReportPrepared();
}

void CircleBuildingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ClearBuildingHighlightStoryAction::ClearBuildingHighlightStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ClearBuildingHighlightStoryAction::Prepare() {
    ReportPrepared();
}

void ClearBuildingHighlightStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

CircleRegionStoryAction::CircleRegionStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void CircleRegionStoryAction::Prepare() {
    ReportPrepared();
}

void CircleRegionStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

HighlightAreaStoryAction::HighlightAreaStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void HighlightAreaStoryAction::Prepare() {
    ReportPrepared();
}

void HighlightAreaStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void HighlightAreaStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

PressHereStoryAction::PressHereStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool screen)
    : AbstractStoryAction(vo, parent), screen(screen) {}

void PressHereStoryAction::Prepare() {
    ReportPrepared();
}

void PressHereStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ClearPressHereStoryAction::ClearPressHereStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ClearPressHereStoryAction::Prepare() {
    ReportPrepared();
}

void ClearPressHereStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ShowInstructionStoryAction::ShowInstructionStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowInstructionStoryAction::Prepare() {
    ReportPrepared();
}

void ShowInstructionStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

HideInstructionStoryAction::HideInstructionStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void HideInstructionStoryAction::Prepare() {
    ReportPrepared();
}

void HideInstructionStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

DisableClicksStoryAction::DisableClicksStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DisableClicksStoryAction::Prepare() {
    ReportPrepared();
}

void DisableClicksStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

EnableClicksStoryAction::EnableClicksStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void EnableClicksStoryAction::Prepare() {
    ReportPrepared();
}

void EnableClicksStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

DisableGridScrollingStoryAction::DisableGridScrollingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DisableGridScrollingStoryAction::Prepare() {
    ReportPrepared();
}

void DisableGridScrollingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

EnableGridScrollingStoryAction::EnableGridScrollingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void EnableGridScrollingStoryAction::Prepare() {
    ReportPrepared();
}

void EnableGridScrollingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ConfigureControlsStoryAction::ConfigureControlsStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ConfigureControlsStoryAction::Prepare() {
    ReportPrepared();
}

void ConfigureControlsStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ShowUIElementStoryAction::ShowUIElementStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool show)
    : AbstractStoryAction(vo, parent), show(show) {}

void ShowUIElementStoryAction::Prepare() {
    ReportPrepared();
}

void ShowUIElementStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

TrainingInstructionsStoryAction::TrainingInstructionsStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void TrainingInstructionsStoryAction::Prepare() {
    ReportPrepared();
}

void TrainingInstructionsStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void TrainingInstructionsStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

}  // namespace kelvos
