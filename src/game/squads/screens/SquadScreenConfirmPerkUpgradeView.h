#pragma once

namespace kelvos {

class PerkVO;
class SquadSlidingScreen;
class UXButton;
class UXElement;
class UXGrid;
class UXLabel;
class UXSlider;
class UXTexture;

KELVOS_ENUM(PerkUpgradeConfirmState, Unlocked, Locked, MaxTier);

// The investment view of the upgrade tab: a perk's next tier, the squad's progress towards its price, and the
// amount of his own reputation that the member puts in, one at a time. It counts what it has seen invested and
// never counts down, so the member's own investment shows before the squad's progress comes back.
class SquadScreenConfirmPerkUpgradeView final : public Object {
public:
    static constexpr int32_t INVEST_AMT_PER_PRESS = 1;
    static constexpr const char* PERK_INVEST_CONFIRM_VIEW = "UpgradeSelectedGroupPerks";

    // Made in two steps: InitUI runs in OnCreated.
    SquadScreenConfirmPerkUpgradeView(PerkVO* perk, SquadSlidingScreen* screen, PerkUpgradeConfirmState state,
                                      Delegate<void()> onClose);
    void OnCreated() override;

    void Show();
    void HideAndCleanUp();
    bool IsVisible() const;
    PerkVO* GetPerkDataShown() const { return perkToInvestIn; }
    void RefreshProgress();
    void RefreshProgressFromServer();
    void UpdateInternalInvestCountFromServerData();
    void SetupDefaultInvestAmt();
    static int32_t GetCurrentReputation();
    // The most that one investment may put in: what the tier still lacks, as far as the member's reputation goes, and
    // never below none.
    static int32_t MostToInvest(int32_t remainingCost, int32_t reputation);
    void UpdateInvestUIBasedOnNewAmt();
    void UpdateRemainingPerkCost();

    void OnReduceInvestAmtClicked(UXButton* button);
    void OnIncInvestAmtClicked(UXButton* button);
    void OnInvestClicked(UXButton* button);
    void OnBackButtonClicked(UXButton* button);

    int32_t InternalInvestCount() const { return internalInvestCount; }
    int32_t NextInvestAmt() const { return nextInvestAmt; }
    PerkUpgradeConfirmState ViewState() const { return viewState; }

private:
    void InitUI();

    Ref<UXButton> backBtn;
    Ref<UXLabel> backLabel;
    Ref<UXLabel> titleLabel;
    Ref<UXLabel> descLabel;
    Ref<UXLabel> subTitleLabel;
    Ref<UXGrid> statGrid;
    Ref<UXElement> lockedGroup;
    Ref<UXLabel> lockedLevelLabel;
    Ref<UXLabel> lockedReqLabel;
    Ref<UXLabel> lockedSquadLabel;
    Ref<UXTexture> perkImage;
    Ref<UXLabel> progressValueLabel;
    Ref<UXSlider> progressSlider;
    Ref<UXElement> rootConfirmView;
    Ref<UXElement> investGroup;
    Ref<UXButton> reduceInvestAmtBtn;
    Ref<UXButton> incInvestAmtBtn;
    Ref<UXButton> investBtn;
    Ref<UXLabel> investBtnLabel;
    Ref<UXLabel> investAmtLabel;
    Ref<UXLabel> setInvestLabel;
    Ref<UXLabel> maxTierLabel;
    Ref<UXElement> titleGroup;
    Ref<UXElement> tabsGroup;
    Ref<PerkVO> perkToInvestIn;
    Weak<SquadSlidingScreen> squadScreen;
    PerkUpgradeConfirmState viewState;
    Delegate<void()> onCloseCB;
    int32_t perkTotalCost = 0;
    int32_t perkRemainingCost = 0;
    int32_t internalInvestCount = 0;
    int32_t nextInvestAmt = 0;
};

}  // namespace kelvos
