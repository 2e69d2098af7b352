#pragma once

#include "game/ui/framework/screens/PersistentAnimatedScreen.h"

namespace kelvos {

class JewelControl;
class SquadFeedBadgeWatch;
class SquadScreenAdvancementView;
class SquadScreenChatView;
class SquadScreenMembersView;
class SquadScreenOverviewView;
class SquadScreenTroopDonationView;
class SquadScreenWarButtonView;
class SquadScreenWarLogView;
class TroopDonationProgress;
class UXButton;
class UXElement;

// The squad panel that slides in over the base. It shows nothing of the squad itself: it owns the seven
// modules (chat, members, overview, troop donation, war button, war log, advancement) and shows the one that
// the squad screen state names, with the slide button and its badge, the close button, the dialog background
// and the navigation bar around them. The HUD keeps one while the player is in a squad.
class SquadSlidingScreen final : public PersistentAnimatedScreen {
public:
    static constexpr const char* ASSET_NAME = "gui_squad";
    static constexpr const char* ANIMATION_ELEMENT = "ChatHolder";
    static constexpr const char* ANIMATION_CLIP = "anim_chat_display";

    SquadSlidingScreen();

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    // Only while it is out: put away, it leaves the tray to the screens beneath, and to nobody over the HUD.
    bool ShowCurrencyTray() const override { return !IsClosed(); }
    CurrencyTrayType GetDisplayCurrencyTrayType() const override;
    void OnScreenLoaded() override;
    void AnimateOpen() override;

    void HideAllViews();
    // Hides every visible page but the one given; the war button is no page and stays.
    void HideAllOtherVisibleContainerViews(const Object* module);
    // Shows the page of the squad screen state, and refreshes the war button.
    void RefreshViews();
    void ToggleSquadSlideScren();
    void RefreshVisibility();
    void UpdateBadges();
    // The hand-off from a troop request's Donate button.
    void OpenDonationView(const std::string& recipientId, const std::string& recipientUserName,
                          int32_t alreadyDonatedSize, int32_t totalCapacity, int32_t currentPlayerDonationCount,
                          const std::string& requestId, bool isWarRequest, int32_t troopDonationLimit,
                          TroopDonationProgress* donationProgress);
    bool IsDonationViewOpen() const;
    void CloseDonationView();
    void HideSquadSlideButton();
    void ShowSquadSlideButton();

    SquadScreenChatView* ChatView() const;
    SquadScreenMembersView* MembersView() const;
    SquadScreenOverviewView* OverviewView() const;
    SquadScreenTroopDonationView* TroopDonationView() const;
    SquadScreenWarButtonView* WarButtonView() const;
    SquadScreenWarLogView* WarLogView() const;
    SquadScreenAdvancementView* AdvancementView() const;

protected:
    void OnAnimationComplete(uint32_t id, const Cookie& cookie) override;
    void OnOpening() override;
    void OnOpen() override;
    void OnClosing() override;
    void OnClose() override;

private:
    static constexpr std::array<EventId, 6> OBSERVED_EVENTS = {EventId::CurrentPlayerMemberDataUpdated,
                                                               EventId::GameStateChanged,
                                                               EventId::HUDVisibilityChanged,
                                                               EventId::SquadLeft,
                                                               EventId::SquadUpdated,
                                                               EventId::WarRewardClaimed};

    void OnSquadSlideClicked(UXButton* button);
    void OnCloseSquad(UXButton* button);
    // The modules in the order in which they are made, loaded, hidden and destroyed.
    template <typename Visit>
    void ForEachModule(Visit visit) const;

    Ref<SquadScreenChatView> chatView;
    Ref<SquadScreenMembersView> membersView;
    Ref<SquadScreenOverviewView> overviewView;
    Ref<SquadScreenTroopDonationView> troopDonationView;
    Ref<SquadScreenWarButtonView> warButtonView;
    Ref<SquadScreenWarLogView> warLogView;
    Ref<SquadScreenAdvancementView> advancementView;

    Ref<UXElement> chatHolderPanel;
    Ref<UXButton> squadSlideBtn;
    Ref<UXElement> bgDialog;
    Ref<UXElement> currencyTrayMount;
    Ref<UXButton> closeSquadBtn;
    Ref<UXElement> squadNavigation;
    Ref<JewelControl> squadBadge;
    // Counts what the feed takes in before the chat has been opened, which makes the chat's display.
    Ref<SquadFeedBadgeWatch> feedWatch;
    bool eventsRegistered = false;
};

}  // namespace kelvos
