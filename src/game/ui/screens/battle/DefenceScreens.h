#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class CampaignMissionVO;
class RaidMissionPoolVO;
class UXButton;
class UXLabel;
class UXSprite;
class UXTexture;

// The briefing of a raid: whether one runs or when the next comes, its three crates by stars, and
// the buttons to defend, wait, be notified or close. It follows a raid that begins or ends while it
// is open.
class RaidInfoScreen final : public ClosableScreen, public virtual IViewClockTimeObserver {
public:
    RaidInfoScreen();

    bool IsFullScreen() const override { return true; }
    void OnScreenLoaded() override;
    void OnViewClockTime(float dt) override;
    void OnDestroyElement() override;

    void RefreshRaidView();
    void UpdateRaidTimer();

    bool raidAvailable = false;
    Ref<RaidMissionPoolVO> raidPool;
    Ref<CampaignMissionVO> raidMission;
    std::string raidTimerText;

private:
    void OnRaidInfoScreenClosed(const Cookie& result, const Cookie& cookie);
    void OnCrateClicked(UXButton* button);
    void OnDefendButtonClicked(UXButton* button);
    void OnWaitClicked(UXButton* button);
    void OnNotifyClicked(UXButton* button);
    void OnCloseLikeClicked(UXButton* button);

    const ElementScope ui{this};
    Ref<UXLabel> title;
    Ref<UXLabel> message;
    Ref<UXSprite> messageBorderStroke;
    Ref<UXLabel> rewardSectionTitle;
    Ref<UXButton> leftContainerBtn;
    Ref<UXButton> midContainerBtn;
    Ref<UXButton> rightContainerBtn;
    Ref<UXSprite> leftCrateSprite;
    Ref<UXSprite> midCrateSprite;
    Ref<UXSprite> rightCrateSprite;
    Ref<UXLabel> oneStarLabel;
    Ref<UXLabel> twoStarLabel;
    Ref<UXLabel> threeStarLabel;
    Ref<UXTexture> rewardBGTexture;
    Ref<UXLabel> raidTimer;
    Ref<UXButton> okBtn;
    Ref<UXLabel> okLabel;
    Ref<UXButton> cancelBtn;
    Ref<UXLabel> cancelLabel;
    Ref<UXButton> confirmBtn;
    Ref<UXLabel> confirmLabel;
};

// Shown at start-up while another player attacks the base: counts the attack down, asks the server
// every few seconds whether it still runs, and reloads the game once it is over.
class UnderAttackScreen final : public ScreenBase, public virtual IViewClockTimeObserver {
public:
    // `expiration` is the server time at which the attack ends.
    explicit UnderAttackScreen(uint32_t expiration);

    void OnScreenLoaded() override;
    void OnViewClockTime(float dt) override;
    void OnDestroyElement() override;
    bool WantTransitions() const override { return false; }

    int32_t totalSecondsLeft = 0;
    int32_t intervalSecondsLeft = 0;
    Ref<UXLabel> timeCountLabel;

private:
    static constexpr int32_t DEFAULT_STATUS_CHECK_INTERVAL = 15;

    static int32_t StatusCheckInterval();

    const ElementScope ui{this};
};

// Warns that attacking now ends the protection of the player's base, with the time it has left.
// Yes gives true; No and closing give nothing.
class DisableProtectionAlertScreen final : public AlertScreen, public virtual IViewClockTimeObserver {
public:
    DisableProtectionAlertScreen();

    static void ShowModal(OnScreenModalResult onModalResult, const Cookie& modalResultCookie = {});
    static std::string GetProtectionTimeRemaining();

    void OnViewClockTime(float dt) override;
    void OnDestroyElement() override;

private:
    void SetupControls() override;
    void OnYesOrNoButtonClicked(UXButton* button);
    UXLabel* MessageLabel() const;
};

}  // namespace kelvos
