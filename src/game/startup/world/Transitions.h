#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/world/AbstractTransition.h"
#include "game/startup/world/IMapDataLoader.h"
#include "game/views/camera/WipeCamera.h"

namespace kelvos {

class IState;

// A transition that differs from the others only in its two wipes.
template <WipeTransition WIPE_OUT, WipeTransition WIPE_IN>
class WipedTransition : public AbstractTransition {
public:
    WipedTransition(IState* state, IMapDataLoader* loader, TransitionCompleteDelegate onComplete, bool skipTransitions,
                    bool zoomOut)
        : AbstractTransition(state, loader, onComplete, skipTransitions, zoomOut, WIPE_OUT, WIPE_IN) {}
};

// Between bases, battles, replays and visits.
using WorldToWorldTransition =
    WipedTransition<WipeTransition::FromStoryToLoadingScreen, WipeTransition::FromLoadingScreenToBase>;
using GalaxyMapToBaseTransition =
    WipedTransition<WipeTransition::FromGalaxyToLoadingScreen, WipeTransition::FromLoadingScreenToBase>;
using WarboardToWarbaseTransition =
    WipedTransition<WipeTransition::FromWarboardToLoadingScreen, WipeTransition::FromLoadingScreenToBase>;

// Back to the war board, whose screens stay open.
class WarbaseToWarboardTransition final
    : public WipedTransition<WipeTransition::FromStoryToLoadingScreen, WipeTransition::FromLoadingScreenToWarboard> {
public:
    using WipedTransition::WipedTransition;

protected:
    void StartTransitionIn() override { StartTransitionInContinueSetup(); }
};

// The home base stays loaded under the war board, so going there and back loads nothing: the wipe
// holds a snapshot until the board reports.
class WarboardSnapshotTransition : public AbstractTransition {
public:
    void StartTransition() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    WarboardSnapshotTransition(IState* state, IMapDataLoader* loader, TransitionCompleteDelegate onComplete,
                               WipeTransition wipe, EventId boardReport);

    void OnTransitionInComplete() override;

private:
    EventId boardReport;
};

class BaseToWarboardTransition final : public WarboardSnapshotTransition {
public:
    BaseToWarboardTransition(IState* state, IMapDataLoader* loader, TransitionCompleteDelegate onComplete);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    void OnTransitionInComplete() override;
};

class WarboardToBaseTransition final : public WarboardSnapshotTransition {
public:
    WarboardToBaseTransition(IState* state, IMapDataLoader* loader, TransitionCompleteDelegate onComplete);
};

}  // namespace kelvos
