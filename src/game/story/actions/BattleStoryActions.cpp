#include "game/story/actions/BattleStoryActions.h"

#include "game/staticdata/records/missions/StoryRecords.h"

namespace kelvos {

DefendBaseStoryAction::DefendBaseStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DefendBaseStoryAction::Prepare() {
    ReportPrepared();
}

void DefendBaseStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

DeployStarshipAttackStoryAction::DeployStarshipAttackStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DeployStarshipAttackStoryAction::Prepare() {
    ReportPrepared();
}

void DeployStarshipAttackStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

SpawnDefensiveTroopStoryAction::SpawnDefensiveTroopStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SpawnDefensiveTroopStoryAction::Prepare() {
    ReportPrepared();
}

void SpawnDefensiveTroopStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

PauseBattleStoryAction::PauseBattleStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PauseBattleStoryAction::Prepare() {
    ReportPrepared();
}

void PauseBattleStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ResumeBattleStoryAction::ResumeBattleStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ResumeBattleStoryAction::Prepare() {
    ReportPrepared();
}

void ResumeBattleStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

AllowDeployStoryAction::AllowDeployStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void AllowDeployStoryAction::Prepare() {
    ReportPrepared();
}

void AllowDeployStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

MoveCameraStoryAction::MoveCameraStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void MoveCameraStoryAction::Prepare() {
    ReportPrepared();
}

void MoveCameraStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ZoomCameraStoryAction::ZoomCameraStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ZoomCameraStoryAction::Prepare() {
    ReportPrepared();
}

void ZoomCameraStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

PanToPlanetStoryAction::PanToPlanetStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PanToPlanetStoryAction::Prepare() {
    ReportPrepared();
}

void PanToPlanetStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void PanToPlanetStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

SpinPlanetForwardStoryAction::SpinPlanetForwardStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SpinPlanetForwardStoryAction::Prepare() {
    ReportPrepared();
}

void SpinPlanetForwardStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void SpinPlanetForwardStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

TransitionToWorldStoryAction::TransitionToWorldStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void TransitionToWorldStoryAction::Prepare() {
    ReportPrepared();
}

void TransitionToWorldStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void TransitionToWorldStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

TransitionToHomeStoryAction::TransitionToHomeStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void TransitionToHomeStoryAction::Prepare() {
    ReportPrepared();
}

void TransitionToHomeStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void TransitionToHomeStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

}  // namespace kelvos
