#include "game/story/actions/FlowStoryActions.h"

#include "game/staticdata/records/missions/StoryRecords.h"

namespace kelvos {

DelayStoryAction::DelayStoryAction(StoryActionVO* vo, IStoryReactor* parent) : AbstractStoryAction(vo, parent) {}

void DelayStoryAction::Prepare() {
    ReportPrepared();
}

void DelayStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void DelayStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

DelayBlockingStoryAction::DelayBlockingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DelayBlockingStoryAction::Prepare() {
    ReportPrepared();
}

void DelayBlockingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void DelayBlockingStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

ClusterANDStoryAction::ClusterANDStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ClusterANDStoryAction::Prepare() {
    ReportPrepared();
}

void ClusterANDStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void ClusterANDStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

void ClusterANDStoryAction::ChildPrepared(IStoryAction*) {
    NotBuilt();
}

void ClusterANDStoryAction::ChildComplete(IStoryAction*) {
    NotBuilt();
}

ActivateTriggerStoryAction::ActivateTriggerStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ActivateTriggerStoryAction::Prepare() {
    ReportPrepared();
}

void ActivateTriggerStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

DeactivateTriggerStoryAction::DeactivateTriggerStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DeactivateTriggerStoryAction::Prepare() {
    ReportPrepared();
}

void DeactivateTriggerStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ActivateMissionStoryAction::ActivateMissionStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ActivateMissionStoryAction::Prepare() {
    ReportPrepared();
}

void ActivateMissionStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

EndFueStoryAction::EndFueStoryAction(StoryActionVO* vo, IStoryReactor* parent) : AbstractStoryAction(vo, parent) {}

void EndFueStoryAction::Prepare() {
    ReportPrepared();
}

void EndFueStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

SaveProgressStoryAction::SaveProgressStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SaveProgressStoryAction::Prepare() {
    ReportPrepared();
}

void SaveProgressStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ClearProgressStoryAction::ClearProgressStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ClearProgressStoryAction::Prepare() {
    ReportPrepared();
}

void ClearProgressStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

EditPrefStoryAction::EditPrefStoryAction(StoryActionVO* vo, IStoryReactor* parent) : AbstractStoryAction(vo, parent) {}

void EditPrefStoryAction::Prepare() {
    ReportPrepared();
}

void EditPrefStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

IfPrefGateStoryAction::IfPrefGateStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void IfPrefGateStoryAction::Prepare() {
    ReportPrepared();
}

void IfPrefGateStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

std::string IfPrefGateStoryAction::Reaction() const {
    NotBuilt();
    return AbstractStoryAction::Reaction();
}

MainFUEGateStoryAction::MainFUEGateStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void MainFUEGateStoryAction::Prepare() {
    ReportPrepared();
}

void MainFUEGateStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

std::string MainFUEGateStoryAction::Reaction() const {
    NotBuilt();
    return AbstractStoryAction::Reaction();
}

RovuzEmpireForkingStoryAction::RovuzEmpireForkingStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void RovuzEmpireForkingStoryAction::Prepare() {
    ReportPrepared();
}

void RovuzEmpireForkingStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

std::string RovuzEmpireForkingStoryAction::Reaction() const {
    NotBuilt();
    return AbstractStoryAction::Reaction();
}

PlayPlanetIntroStoryAction::PlayPlanetIntroStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PlayPlanetIntroStoryAction::Prepare() {
    ReportPrepared();
}

void PlayPlanetIntroStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

std::string PlayPlanetIntroStoryAction::Reaction() const {
    NotBuilt();
    return AbstractStoryAction::Reaction();
}

}  // namespace kelvos
