#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

class JewelControl;
class UXButton;
class UXCheckbox;
class UXElement;
class UXGrid;
class UXLabel;

// The war log page of the squad screen: one row per past war of the squad, with its result, scores, rival and age,
// and the player's reward with its collect button for as long as it can be claimed. The page's tab counts the
// unclaimed rewards.
class SquadScreenWarLogView final : public AbstractSquadScreenViewModule,
                                    public virtual IEventObserver,
                                    public virtual IViewFrameTimeObserver {
public:
    static constexpr const char* ITEM_TEMPLATE = "ItemWarlog";

    explicit SquadScreenWarLogView(SquadSlidingScreen* screen);

    void OnScreenLoaded() override;
    void ShowView() override;
    void HideView() override;
    void RefreshView() override;
    void OnDestroyElement() override;
    bool IsVisible() const override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    // Counts the rewards down while the page shows, and takes away those that expired.
    void OnViewFrameTime(float dt) override;

    // The number of unclaimed rewards, also shown on the page's tab.
    int32_t RefreshBadge();

private:
    void OnCollectButtonClicked(UXButton* button);
    void OnTabButtonSelected(UXCheckbox* checkbox, bool selected);
    void StopWaitingForSquad();

    Ref<UXElement> viewContainer;
    Ref<UXCheckbox> tabButton;
    Ref<UXLabel> labelEmptyWarlog;
    Ref<UXGrid> gridWarLog;
    Ref<JewelControl> warLogBadge;
    bool waitingForSquad = false;
    bool observingFrames = false;
};

}  // namespace kelvos
