#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/hud/overlays/CurrencyTrayType.h"

namespace kelvos::widgets {
class Panel;
}  // namespace kelvos::widgets

namespace kelvos {

class Lang;
class ScreenTransition;
class UXButton;

// The result is true for a confirming button and nothing for closing,
// cancelling and the back key.
using OnScreenModalResult = Delegate<void(const Cookie& result, const Cookie& cookie)>;
using OnTransInComplete = Delegate<void()>;

// A screen or dialog, made from one layout.
//
// The load begins in the constructor and ends on a later frame in
// OnScreenLoaded. The opener sets the result callback and hands the screen to
// the ScreenController. Close reports the result once, and the screen destroys
// itself a moment later.
class ScreenBase : public UXFactory {
public:
    explicit ScreenBase(const std::string& assetName);

    virtual void Close(const Cookie& modalResult);
    void CloseNoTransition(const Cookie& modalResult);
    // Goes away at once, without a result.
    void DestroyScreen();

    const std::string& AssetName() const;
    bool IsClosing() const;
    // Set while the screen stack holds it back in its queue.
    bool IsWaitingToShow() const { return isWaitingToShow; }
    bool TransitionedIn() const;
    int GetRootPanelDepth();
    float GetAlpha() const;

    // Whether the screen hides the world, which then need not be drawn.
    virtual bool IsFullScreen() const;
    virtual bool WantTransitions() const;
    virtual bool AllowGarbageCollection() const;
    virtual bool ShowCurrencyTray() const;
    virtual CurrencyTrayType GetDisplayCurrencyTrayType() const;
    virtual void OnScreenLoaded();

    void HandleScreenLoaded();
    void OnScreenAddedToQueue();
    void OnScreeenPoppedFromQueue();
    void UpdateCurrencyTrayAttachment();
    void DestroyTransition();
    void CleanupScreenTransition(bool visible);

    void SetupRootCollider() override;
    void OnDestroyElement() override;

    OnScreenModalResult OnModalResult;
    Cookie ModalResultCookie;
    OnTransInComplete OnTransitionInComplete;
    // What the back key does on this screen, and the button that it stands for.
    UXButtonClickedDelegate CurrentBackDelegate;
    Ref<UXButton> CurrentBackButton;
    // Further on-screen back buttons, which are hidden together with the close
    // button.
    std::vector<Ref<UXButton>> BackButtons;
    // The back key works here even in the tutorial and while input is denied.
    bool AllowFUEBackButton = false;
    // Later screens slide in below this one.
    bool IsAlwaysOnTop = false;
    bool overlapsEpisodeWidget = false;

protected:
    // Whether to close when the layout cannot be loaded. Not so where closing
    // counts as an answer.
    virtual bool ClosesOnLoadFailure() const;

    Ref<Lang> lang;

private:
    void OnScreenLoadSuccess();
    void OnScreenLoadFailure();
    void SetupRootPanel();
    void TransitionIn();
    void TransitionInComplete();
    void TransitionOut();
    void TransitionOutComplete();

    std::string layoutName;
    AssetHandle layoutHandle{};
    Cookie closingResult;
    Ref<widgets::Panel> rootPanel;
    Ref<ScreenTransition> transition;
    bool closing = false;
    bool transitionedIn = false;
    bool isWaitingToShow = false;
};

}  // namespace kelvos
