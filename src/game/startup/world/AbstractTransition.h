#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/world/IMapDataLoader.h"
#include "game/views/camera/WipeCamera.h"

namespace kelvos {

class IState;
class Map;
class PlanetVO;
class TransitionVisuals;

// The steps from one world to the next: wipe out to a loading screen, change state, release, preload,
// load the map, build the world, wipe in. An object is used once.
//
// A soft wipe is a wipe-out that begins before the destination is known. It is later either continued
// to the destination or finished back into the world that it left.
class AbstractTransition : public Object, public virtual IEventObserver {
public:
    static constexpr const char* NOT_DOING_SOFT_WIPE =
        "You must already be in a soft wipe to call for a wipe to continue.";

    virtual void StartTransition();
    void StartWipe(PlanetVO* planet);
    void ContinueWipe(IState* state, IMapDataLoader* loader, TransitionCompleteDelegate onComplete);
    void FinishWipe();

    bool IsTransitioning() const { return transitioning; }
    bool IsSoftWipeing() const { return softWipe; }
    bool IsEverythingLoaded() const { return worldLoaded && preloadsLoaded; }
    // Whether the change keeps input off: from its beginning until its way in begins to wipe, whose end gives input
    // back. Any other wipe that ends meanwhile, such as the galaxy's own way home, leaves it off.
    bool HoldsInput() const { return softWipe || (transitioning && !wipingIn); }
    IMapDataLoader* GetMapDataLoader() const { return mapDataLoader; }

    void SetOnTransitionComplete(TransitionCompleteDelegate callback) { onTransitionComplete = callback; }
    void SetOnTransitionInStart(TransitionInStartDelegate callback) { onTransitionInStart = callback; }
    void SetSkipTransitions(bool skip) { skipTransitions = skip; }
    // Shown in an alert when the transition completes.
    void SetAlertMessage(const std::string& message) { alertMessage = message; }

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    AbstractTransition(IState* transitionToState, IMapDataLoader* mapDataLoader,
                       TransitionCompleteDelegate onTransitionComplete, bool skipTransitions, bool zoomOut,
                       WipeTransition startWipeTransition, WipeTransition endWipeTransition);

    void BeginTransitioning();
    static void HoldInput();
    // The next wipe to end is the last one of this change, and gives input back.
    void BeginWipingIn() { wipingIn = true; }
    virtual void StartTransitionIn();
    void StartTransitionInContinueSetup();
    virtual void OnTransitionInComplete();

    Ref<IState> transitionToState;
    WipeTransition startWipeTransition;
    float wipeDirection = 0.0f;  // of the wipe-out, in radians

private:
    void RandomizeWipeDirection();
    void StartTransitionOut(PlanetVO* planet, WipeCompleteDelegate onWipedOut);
    void OnSoftWipeComplete();
    void OnTransitionOutComplete();
    void LoadPreloads();
    void OnMapLoaded(Map* map);
    void OnMapLoadFail();
    void ReleaseVisuals();

    Ref<IMapDataLoader> mapDataLoader;
    TransitionCompleteDelegate onTransitionComplete;
    TransitionInStartDelegate onTransitionInStart;
    Ref<TransitionVisuals> transitionVisuals;
    WipeTransition endWipeTransition;
    std::string alertMessage;
    bool skipTransitions;
    bool zoomOut;
    bool transitioning = false;
    bool wipingIn = false;
    bool worldLoaded = false;
    bool preloadsLoaded = false;
    bool softWipe = false;
    bool softWipeComplete = false;    // its wipe-out has ended
    bool softWipeWorldLoad = false;   // continued before that
    bool softWipeAutoFinish = false;  // finished before that
};

}  // namespace kelvos
