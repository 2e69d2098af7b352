#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class ActivatedPerkData;
class PerkVO;
class SquadSlidingScreen;
class UXButton;
class UXElement;
class UXGrid;
class UXLabel;

// The modal views that the perk tabs draw in the squad screen's one perk panel, which they all share: its title,
// story, picture, stats and lock notes. Made in two steps: the subclass's InitUI runs in OnCreated.
class SquadScreenBasePerkInfoView : public Object {
public:
    static constexpr const char* PERK_ACTIVATION_INFO_VIEW = "PanelContainerModalPerks";
    static constexpr const char* LEVEL_LOCKED_GROUP = "GroupLvlLockedModalPerks";
    static constexpr const char* REP_LOCKED_GROUP = "GroupRepLockedModalPerks";
    static constexpr const char* CLOSE_BUTTON = "BtnClose";
    static constexpr const char* STAT_GRID = "GridModalStatsPerks";
    static constexpr const char* TITLE_LABEL = "LabelModalTitlePerks";
    static constexpr const char* STORY_LABEL = "LabelModalStoryPerks";
    static constexpr const char* TICKER_LABEL = "LabelTickerModalPerks";
    static constexpr const char* PERK_IMAGE = "TexturePerkArtModalCardPerks";
    static constexpr const char* PERK_LEVEL_LABEL = "LabelPerkLvlModalPerks";
    static constexpr const char* REP_LOCKED_LABEL = "LabelPrimaryRepLockedModalPerks";
    static constexpr const char* LEVEL_LOCKED_LABEL = "LabelPrimaryLvlLockedModalPerks";
    static constexpr const char* SQUAD_LEVEL_LOCKED_LABEL = "LabelSquadLvlLockedModalPerks";
    static constexpr const char* LEVEL_LOCKED_SECONDARY_LABEL = "LabelSecondaryLvlLockedModalPerks";
    static constexpr const char* STAT_TEMPLATE = "TemplateModalStatsPerks";
    static constexpr const char* STAT_INFO_LABEL = "LabelModalStatsInfoPerks";
    static constexpr const char* STAT_VALUE_LABEL = "LabelModalStatsValuePerks";
    static constexpr const char* ONE_CURRENCY_BUTTON = "BtnModalOneCurrencyPerks";
    static constexpr const char* ONE_CURRENCY_COST = "CostModalOnePerks";
    static constexpr const char* TWO_CURRENCY_BUTTON = "BtnModalTwoCurrencyPerks";
    static constexpr const char* TWO_CURRENCY_COST_TOP = "CostModalTwoTopPerks";
    static constexpr const char* TWO_CURRENCY_COST_BOTTOM = "CostModalTwoBotPerks";
    static constexpr const char* CONTINUE_BUTTON = "BtnContinuePerkUpgradeCeleb";
    static constexpr const char* CONTINUE_LABEL = "LabelContinuePerkUpgradeCeleb";
    static constexpr const char* HIDE_TRIGGER = "Hide";

    SquadScreenBasePerkInfoView(SquadSlidingScreen* screen, PerkVO* perk);
    void OnCreated() override;

    virtual void InitUI();
    virtual void HideAndCleanUp();
    virtual void OnCloseButtonClicked(UXButton* button);

    PerkVO* TargetPerk() const { return targetPerkVO; }

protected:
    // The name under which the view announces that it closes.
    virtual const char* ViewName() const = 0;
    SquadSlidingScreen* Screen() const;

    Weak<SquadSlidingScreen> squadScreen;
    Ref<PerkVO> targetPerkVO;
    Ref<UXElement> rootInfoView;
    Ref<UXElement> levelLockedGroup;
    Ref<UXElement> repLockedGroup;
    Ref<UXButton> closeBtn;
    Ref<UXGrid> statGrid;
    // A view closes once, whoever asks first.
    bool cleanedUp = false;
};

// Celebrates a perk that the squad has just unlocked or upgraded.
class SquadScreenUpgradeCelebPerkInfoView final : public SquadScreenBasePerkInfoView {
public:
    static constexpr const char* SHOW_CELEB = "ShowCeleb";
    static constexpr const char* PERK_UPGRADE_CELEBRATION_TITLE = "PERK_UPGRADE_CELEBRATION_TITLE";
    static constexpr const char* PERK_UPGRADE_UNLOCK_CELEBRATION_TITLE = "PERK_UPGRADE_UNLOCK_CELEBRATION_TITLE";
    static constexpr const char* CONTINUE = "CONTINUE";

    using SquadScreenBasePerkInfoView::SquadScreenBasePerkInfoView;

    void InitUI() override;
    void Show();
    void OnContinueButtonClicked(UXButton* button);
    void HideAndCleanUp() override;

protected:
    const char* ViewName() const override { return "SquadScreenUpgradeCelebPerkInfoView"; }

private:
    Ref<UXButton> continueBtn;
};

// A perk seen from the activate tab: what it does, why it is locked, how long it still runs, and for a perk that
// is ready, the button that activates it, buying what currency is missing with crystals.
class SquadScreenActivationInfoView final : public SquadScreenBasePerkInfoView, public virtual IViewClockTimeObserver {
public:
    static constexpr const char* SHOW_ACT = "ShowActivation";

    SquadScreenActivationInfoView(SquadSlidingScreen* screen, PerkVO* perk, bool isActivation);

    void InitUI() override;
    void Show();
    void OnActivateButtonClicked(UXButton* button);
    void CompletePerkActivation();
    void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie);
    void HideAndCleanUp() override;
    void OnViewClockTime(float dt) override;

protected:
    const char* ViewName() const override { return "SquadScreenActivationInfoView"; }

private:
    static constexpr float TICK_SECONDS = 1.0f;

    void UpdateActivationTimeRemaining();
    void StopClock();

    Ref<UXLabel> activationTimerLabel;
    Ref<ActivatedPerkData> activatedPerkData;
    bool isActivation;
    bool observingClock = false;
};

}  // namespace kelvos
