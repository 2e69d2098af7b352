#pragma once

#include "game/board/components/TrapComponent.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

class SmartEntity;
class TrapViewComponent;

// Shows a trap to its owner, hides it from attackers until it fires, and feeds its animator.
class TrapViewController final : public Object, public virtual IEventObserver, public virtual IViewFrameTimeObserver {
public:
    static constexpr const char* TRAP_ANIM_STATE = "trapAnimState";
    static constexpr int TRAP_LAYER_BATTLE = 0;
    static constexpr int TRAP_LAYER_HOME = 1;

    TrapViewController();

    // States reach the animator one a frame, so that a quick sequence plays every transition.
    void SetTrapViewState(TrapViewComponent* view, TrapState state);
    void UpdateTrapVisibility(SmartEntity* entity);
    // Reloads the traps whose add-ons a change of equipment has changed.
    void RefreshTrapViews();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;

private:
    static bool InBattle();
    static bool ShouldHideTrapLayer();
    static void RefreshTrapState(SmartEntity* entity);

    void RegisterObservers();
    void RefreshCreatureTrapView(TrapState state);

    bool observing = false;
    bool shouldUpdateTrapState = false;
};

}  // namespace kelvos
