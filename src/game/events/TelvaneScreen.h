#pragma once

#include "game/events/TelvaneController.h"
#include "game/events/newsfeed/CommandCenterTelvaneTab.h"
#include "game/events/newsfeed/DevNotesTelvaneTab.h"
#include "game/events/newsfeed/TransmissionsTelvanePopupView.h"
#include "game/events/newsfeed/TransmissionsTelvaneTab.h"
#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos::engine {
class Animator;
}  // namespace kelvos::engine

namespace kelvos {

class EventManager;
class TelvaneScreen;
class UXTable;

// Plays the feed screen's animation states, which show its tabs and its popup, by their triggers.
class TelvaneAnimationController final : public Object {
public:
    explicit TelvaneAnimationController(TelvaneScreen* screen);

    void OpenToIncomingTransmission();
    void OpenToCommandCenter();
    void CloseTelvane();
    void ShowCommandCenter();
    void ShowDevNotes();
    void ShowTransmissionLog();
    void ResetAllTriggers();
    void Cleanup();

private:
    void SetTrigger(const char* trigger);
    void ResetTrigger(const char* trigger);

    Weak<TelvaneScreen> screen;
    Ref<engine::Animator> animator;
};

// The news feed: a tab for each source, and the popup of the transmissions that came in.
class TelvaneScreen final : public ClosableScreen {
public:
    TelvaneScreen(int32_t commandCenterCount, int32_t devNotesCount, int32_t transmissionsCount);

    bool WantTransitions() const override;
    void OnScreenLoaded() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void Close(const Cookie& modalResult) override;
    void OnDestroyElement() override;

    void OpenTab(TelvaneControllerType tabType);
    // Opens the command-center tab.
    void ShowDefaultTabs();
    void HideAllTabs();
    void EnableAllTabButtons();
    void DisableAllTabButtons();

    UXTable* NavTable() const { return navTable.Get(); }
    AbstractTelvaneTab* PreviousTab() const { return previousTab.Get(); }
    AbstractTelvaneTab* CurrentTab() const { return currentTab.Get(); }
    AbstractTelvaneTab* Tab(TelvaneControllerType tabType) const;
    // Null once the popup has returned to the tabs.
    TransmissionsTelvanePopupView* IncomingTransmissions() const { return incommingTransmissions.Get(); }

private:
    int32_t commandCenterCount;
    int32_t devNotesCount;
    int32_t transmissionsCount;
    Ref<UXTable> navTable;
    // Empty once the screen is destroyed.
    std::optional<std::vector<Ref<AbstractTelvaneTab>>> tabs;
    Ref<AbstractTelvaneTab> commandCenterTab;
    Ref<AbstractTelvaneTab> devNotesTab;
    Ref<AbstractTelvaneTab> transmissionsTab;
    Ref<AbstractTelvaneTab> currentTab;
    Ref<AbstractTelvaneTab> previousTab;
    Ref<TelvaneAnimationController> anims;
    Ref<TransmissionsTelvanePopupView> incommingTransmissions;
    Ref<UXElement> incomingTransmissionsGroup;
    Ref<EventManager> eventManager;
};

}  // namespace kelvos
