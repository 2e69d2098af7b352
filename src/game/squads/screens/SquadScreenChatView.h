#pragma once

#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

class SquadMsg;
class SquadMsgChatDisplay;
class SquadScreenChatFilterView;
class SquadScreenChatInputView;
class SquadScreenChatTroopDonationProgressView;
class UXCheckbox;
class UXElement;

// The squad screen's first page: the feed with its filter menu, the input bars below it and the daily donation
// reward bar. The feed is filled from the existing messages a few at a time on the first opening, and torn down
// a few at a time after the screen has gone, so that no frame does all of it.
class SquadScreenChatView final : public AbstractSquadScreenViewModule {
public:
    static constexpr int32_t NUM_CREATE_PER_FRAME = 10;
    static constexpr int32_t NUM_DESTROY_PER_FRAME = 10;
    static constexpr float FRAME_DELAY_TIME = 0.01f;
    static constexpr float DESTROY_DELAY_TIME = 0.5f;
    static constexpr float CHAT_TIMESTAP_UPDATE_INTERVAL = 60.0f;

    explicit SquadScreenChatView(SquadSlidingScreen* screen);

    void OnScreenLoaded() override;
    void ShowView() override;
    void HideView() override;
    void RefreshView() override;
    void OnDestroyElement() override;
    bool IsVisible() const override;

    // The unseen messages of other players, over all categories.
    int32_t UpdateBadges();
    // Begins filling the feed; later calls do nothing.
    void SetupChatDisplay();
    bool ChatDisplaySetup() const { return chatDisplaySetup; }

    SquadMsgChatDisplay* ChatDisplay() const { return chatDisplay.Get(); }
    SquadScreenChatFilterView* ChatFilter() const { return chatFilter.Get(); }
    SquadScreenChatInputView* ChatInput() const { return chatInput.Get(); }

private:
    void OnTabButtonSelected(UXCheckbox* checkbox, bool selected);
    void OnSetupTick(uint32_t id, const Cookie& cookie);
    void OnDestroyDelay(uint32_t id, const Cookie& cookie);
    void OnDestroyTick(uint32_t id, const Cookie& cookie);
    void OnTimestampTimer(uint32_t id, const Cookie& cookie);
    // Kills and forgets the shared build and tear-down timers.
    static void KillScreenTimers();
    // The spinner that covered a build which did not finish.
    void EndUnfinishedSetup();

    Ref<UXElement> chatContainer;
    Ref<UXCheckbox> tabButton;
    Ref<SquadMsgChatDisplay> chatDisplay;
    Ref<SquadScreenChatFilterView> chatFilter;
    Ref<SquadScreenChatInputView> chatInput;
    Ref<SquadScreenChatTroopDonationProgressView> donationProgress;
    bool chatDisplaySetup = false;
    // While the spinner covers the build.
    bool setupInProgress = false;
    int32_t numExistingMsgsProcessed = 0;
    std::set<const SquadMsg*> existingMsgsProcessed;
    // The messages in the set, held so that no address is reused while it counts.
    std::vector<Ref<SquadMsg>> existingMsgsHeld;
    uint32_t timestampUpdateTimerId = 0;
};

}  // namespace kelvos
