/*
 * Drives a screen from the layout load to its destruction. The constructor starts the load; once a
 * root exists, SetupRootCollider prepares the transition and plays it in. Close runs the other
 * way: closing is set, the transition plays out, the result callback is called, and a short timer
 * destroys the element, which gives back the layout and leaves the ScreenController's stack. The
 * flags closing, transitionedIn and isWaitingToShow tie these steps together, since the callbacks
 * may arrive after the screen has begun to close or while it is still queued.
 */
#include "game/ui/framework/screens/ScreenBase.h"

#include "game/core/Engine.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/controls/ScreenTransition.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"

namespace kelvos {

namespace {

constexpr const char* TRANSITION_IN = "guiAnim_dialogIn";
constexpr const char* TRANSITION_OUT = "guiAnim_dialogOut";
// Long enough to fall into the next frame, so that a screen outlasts the click that closed it.
constexpr float DESTROY_DELAY_SECONDS = 0.001f;

// While loading, and in the galaxy, the state decides about the HUD.
bool StateLeavesHudToScreens() {
    // Without a state machine there is no state to decide, so the screens do.
    return !Service::GameStateMachine ||
           !(Service::GameStateMachine->IsIn<ApplicationLoadState>() || Service::GameStateMachine->IsIn<GalaxyState>());
}

// A full-screen screen stands in for the world: while one that has come in is open, neither the
// world nor the names and timers that float over its buildings are drawn. The stack is asked
// afresh each time, so that closing one full-screen screen over another leaves the world hidden.
void ShowWorldUnlessCovered() {
    bool covered = false;
    if (Service::ScreenController) {
        for (UXElement* element : Service::ScreenController->ScreensFromTop()) {
            const auto* screen = dynamic_cast<const ScreenBase*>(element);
            // A full-screen screen that is still sliding in does not count yet, as the world must
            // stay drawn behind it until it has arrived.
            covered = covered || (screen && screen->IsFullScreen() && screen->TransitionedIn());
        }
    }
    if (Service::CameraManager) {
        MainCamera* camera = Service::CameraManager->MainCamera();
        covered ? camera->Disable() : camera->Enable();
    }
    if (Service::UXController && IsAlive(Service::UXController->WorldUIParent)) {
        Service::UXController->WorldUIParent->SetActive(!covered);
    }
}

}  // namespace

ScreenBase::ScreenBase(const std::string& assetName)
    : UXFactory(Service::CameraManager->UXCamera()), lang(&*Service::Lang), layoutName(assetName) {
    // The handle is kept in layoutHandle until OnDestroyElement gives it back.
    Load(layoutHandle, assetName, Bind(this, &ScreenBase::OnScreenLoadSuccess),
         Bind(this, &ScreenBase::OnScreenLoadFailure));
}

const std::string& ScreenBase::AssetName() const {
    return layoutName;
}

bool ScreenBase::IsClosing() const {
    return closing;
}

bool ScreenBase::TransitionedIn() const {
    return transitionedIn;
}

bool ScreenBase::IsFullScreen() const {
    return false;
}

bool ScreenBase::WantTransitions() const {
    return true;
}

bool ScreenBase::AllowGarbageCollection() const {
    return true;
}

bool ScreenBase::ShowCurrencyTray() const {
    return false;
}

CurrencyTrayType ScreenBase::GetDisplayCurrencyTrayType() const {
    return CurrencyTrayType::Default;
}

bool ScreenBase::ClosesOnLoadFailure() const {
    return true;
}

void ScreenBase::OnScreenLoaded() {}

void ScreenBase::SetupRootPanel() {
    if (!IsLoaded()) {
        return;
    }
    // A panel within the layout is preferred; one above the root is taken only when the layout has
    // none.
    rootPanel = root->GetComponentInChildren<widgets::Panel>(true);
    if (!rootPanel) {
        rootPanel = root->GetComponentInParent<widgets::Panel>();
    }
}

int ScreenBase::GetRootPanelDepth() {
    if (!rootPanel) {
        SetupRootPanel();
    }
    return rootPanel ? rootPanel->Depth() : 0;
}

// Unlike GetRootPanelDepth this does not look for the panel, so it answers 1 until SetupRootPanel
// has found one.
float ScreenBase::GetAlpha() const {
    return rootPanel ? rootPanel->Alpha() : 1.0f;
}

void ScreenBase::SetupRootCollider() {
    SetupRootPanel();
    // A screen closed before this point gets no transition, so TransitionIn completes at once.
    if (WantTransitions() && !closing) {
        auto* animation = root->GetComponent<engine::ClipPlayer>();
        if (!animation && Service::UXController) {
            animation = Service::UXController->MiscElementsManager->AddScreenTransitionAnimation(root);
        }
        if (animation) {
            transition = New<ScreenTransition>(animation);
            // A cached layout still shows as its last user left it.
            ScreenTransition::ForceAlpha(animation, animation->GetClip(TRANSITION_IN) ? 0.0f : 1.0f);
        }
    }
    TransitionIn();
}

// Loading and leaving the queue may happen in either order. If the load ends first, the screen is
// still waiting and OnScreeenPoppedFromQueue handles it later; if the queue lets it go first,
// HandleScreenLoaded finds nothing loaded and returns, and this call does the work.
void ScreenBase::OnScreenLoadSuccess() {
    if (!isWaitingToShow) {
        HandleScreenLoaded();
    }
}

void ScreenBase::OnScreenLoadFailure() {
    Service::Logger->ErrorFormat("The screen {0} could not be loaded", layoutName);
    if (ClosesOnLoadFailure()) {
        CloseNoTransition(nullptr);
    }
}

void ScreenBase::HandleScreenLoaded() {
    if (!IsLoaded()) {
        return;
    }
    OnScreenLoaded();
    // Asked again because an override of OnScreenLoaded may have torn the screen down.
    if (IsLoaded() && ShowCurrencyTray()) {
        UpdateCurrencyTrayAttachment();
    }
    Service::EventManager->SendEvent(EventId::ScreenLoaded, this);
}

void ScreenBase::OnScreenAddedToQueue() {
    isWaitingToShow = true;
}

void ScreenBase::OnScreeenPoppedFromQueue() {
    isWaitingToShow = false;
    HandleScreenLoaded();
}

void ScreenBase::UpdateCurrencyTrayAttachment() {
    UXElement* target = GetOptionalElement<UXElement>("CurrencyTray");
    if (!target) {
        // A layout without its own tray anchor uses the screen itself if it has a collider, or
        // else the element named after the root, such as "shop_main_widget" for a root named
        // "shop".
        target = HasCollider() ? this : GetElement<UXElement>(RootName() + "_main_widget");
    }
    Service::UXController->MiscElementsManager->AttachCurrencyTrayToScreen(target, GetDisplayCurrencyTrayType());
}

void ScreenBase::TransitionIn() {
    if (transition) {
        transition->PlayTransition(TRANSITION_IN, Bind(this, &ScreenBase::TransitionInComplete), true);
    } else {
        TransitionInComplete();
    }
}

void ScreenBase::TransitionInComplete() {
    if (AllowGarbageCollection() && Service::Engine) {
        Service::Engine->ForceGarbageCollection();
    }
    // Closing completes an opening that is still under way, and has already asked for the world.
    if (!closing) {
        transitionedIn = true;
        if (IsFullScreen()) {
            ShowWorldUnlessCovered();
        }
    }
    // Emptied before the call, so that a second completion cannot run the same callback again and
    // the callback may set a new one.
    std::exchange(OnTransitionInComplete, nullptr)();
}

void ScreenBase::Close(const Cookie& modalResult) {
    // The first call wins: a later one, even from an observer of ScreenClosing, changes neither
    // the result nor the transition. The flag must be set before the HUD is recalculated, because
    // the controller applies a different rule to closing screens.
    if (std::exchange(closing, true)) {
        return;
    }
    if (Service::ScreenController && StateLeavesHudToScreens()) {
        Service::ScreenController->RecalculateHudVisibility();
    }
    if (Service::EventManager) {
        Service::EventManager->SendEvent(EventId::ScreenClosing, this);
    }
    closingResult = modalResult;
    TransitionOut();
}

void ScreenBase::CloseNoTransition(const Cookie& modalResult) {
    // With no transition left, TransitionOut goes straight on to TransitionOutComplete, so the
    // result is reported within this call.
    DestroyTransition();
    Close(modalResult);
}

void ScreenBase::TransitionOut() {
    // Cleared before the world is asked for, or this screen would still count as covering it.
    transitionedIn = false;
    if (IsFullScreen()) {
        ShowWorldUnlessCovered();
    }
    if (transition && WantTransitions()) {
        transition->PlayTransition(TRANSITION_OUT, Bind(this, &ScreenBase::TransitionOutComplete), false);
    } else {
        TransitionOutComplete();
    }
}

void ScreenBase::TransitionOutComplete() {
    // The screen goes away even if its opener's callback throws.
    const ScopeGuard destruction([this] {
        if (Service::ViewTimerManager) {
            Service::ViewTimerManager->CreateViewTimer(DESTROY_DELAY_SECONDS, false,
                                                       Bind(this, &ScreenBase::DestroyScreen));
        }
    });
    // Copies are passed because the callback may destroy the screen, and OnDestroyElement clears
    // both members.
    OnModalResult(Cookie(closingResult), Cookie(ModalResultCookie));
    if (Service::EventManager) {
        Service::EventManager->SendEvent(EventId::ScreenClosed, this);
    }
    // With no timer to wait for, the screen is destroyed here, as the last step, after the result
    // and the event have gone out.
    if (!Service::ViewTimerManager) {
        DestroyScreen();
    }
}

void ScreenBase::DestroyScreen() {
    DestroyFactory();
}

void ScreenBase::DestroyTransition() {
    if (transition) {
        // The member is emptied before Destroy, so a nested call finds nothing left to destroy.
        std::exchange(transition, nullptr)->Destroy();
    }
}

// Acts only on a loaded screen that wants no transitions, bringing a layout that carries a clip
// player to its resting look without playing anything.
void ScreenBase::CleanupScreenTransition(bool visible) {
    auto* animation = IsLoaded() && !WantTransitions() ? root->GetComponent<engine::ClipPlayer>() : nullptr;
    if (!animation) {
        return;
    }
    animation->Stop();
    // A cached layout may also have been left shrunk by its last closing.
    if (const engine::AnimationClip* opening = animation->GetClip(TRANSITION_IN)) {
        // Sampling at the clip's full length gives the pose in which the opening ends; sampling at
        // 0 would give the one in which it starts.
        opening->Sample(*root, opening->Length);
    }
    ScreenTransition::ForceAlpha(animation, visible ? 1.0f : 0.0f);
}

void ScreenBase::OnDestroyElement() {
    DestroyTransition();
    // Invalid means that there is nothing to give back, and exchanging the handle first keeps it
    // from being unloaded twice.
    if (layoutHandle != AssetHandle::Invalid) {
        Unload(std::exchange(layoutHandle, AssetHandle::Invalid), layoutName);
    }
    if (Service::ScreenController) {
        // This also drops the screen from the queue and may show the next one waiting. The tray is
        // recalculated afterwards, so that it goes to the topmost remaining screen that wants it
        // and not to this one.
        Service::ScreenController->RemoveScreen(this);
        Service::ScreenController->RecalculateCurrencyTrayVisibility();
    }
    OnModalResult = nullptr;
    ModalResultCookie = nullptr;
    OnTransitionInComplete = nullptr;
    CurrentBackDelegate = nullptr;
    closingResult = nullptr;
    UXFactory::OnDestroyElement();
}

}  // namespace kelvos
