#pragma once

#include <string>

#include "runtime/base/Object.h"

namespace kelvos {

class EventManager;
class HoloCharacter;
class Lang;
class TelvaneScreen;
class TournamentVO;
class TransmissionVO;
class UXButton;
class UXElement;
class UXGrid;
class UXLabel;
class UXSprite;

// Plays the transmissions that came in since the feed was last opened, one at a time, inside the feed screen: a
// hologram character speaks each, arrows step between them, and each kind has a view of its own. Closing it empties
// the incoming list and shows the feed's first tab.
class TransmissionsTelvanePopupView final : public Object {
public:
    static constexpr const char* BTN_GOLD = "BtnGold";
    static constexpr const char* BTN_BLUE = "BtnBlue";
    static constexpr const char* DISMISS_BTN_ID_POSTFIX = "_DISMISS";
    static constexpr const char* CTA_BTN_ID_POSTFIX = "_CTA";
    static constexpr const char* DAILY_CRATE_REWARD_CTA_BTN_ID = "DailyCrateReward";
    static constexpr const char* BATTLE = "battle";
    static constexpr const char* SHOW_CONFLICT_END = "Show";
    static constexpr float ANIM_DELAY = 0.5f;

    explicit TransmissionsTelvanePopupView(TelvaneScreen* screen);

    // Shows one transmission; without one, the list has gone and the popup closes.
    void RefreshView(TransmissionVO* transmission);
    void SetMaxTransmissionIndex(int32_t count) { maxIndex = count; }
    void IncrementMaxTransmissionsIndex() { ++maxIndex; }

    void OnNextTransmission(UXButton* button);
    void OnPreviousTransmission(UXButton* button);
    void OnDismissTransmissionClicked(UXButton* button);
    void OnGenericCTA(UXButton* button);
    void OnBattleLog(UXButton* button);
    void DismissTransmission();

    void CloseTransmission();
    // Also when the screen goes; what was started is stopped once.
    void CleanUp();
    void ReturnToTelvane();

    std::string GetBiUid() const;
    std::string GetBITabName() const;
    std::string GetCTAButtonText(const TransmissionVO* transmission) const;

    TransmissionVO* CurrentTransmission() const { return currentTransmission.Get(); }
    // From 1.
    int32_t CurrentIndex() const { return currentIndex; }
    int32_t MaxIndex() const { return maxIndex; }

private:
    void InitView();
    void ShowCharacter(const std::string& characterId);
    void OnCharacterLoaded();
    void SetArrowsEnabled(bool enabled);
    void ShowGenericView(const std::string& title, const std::string& body);
    void ShowConflictEndView();
    void ShowBattleView();
    void ShowWarEndedView();
    void ShowSquadLevelUpView();
    void ShowDailyCrateRewardView();
    void SetupStandardButtons();
    void AddButton(const std::string& id, int32_t position, const char* colour, const std::string& text,
                   void (TransmissionsTelvanePopupView::*handler)(UXButton*));
    // Shows the generic group with the parts that a view asks for.
    void ShowGroups(bool buttonMessage, bool conflictEnd, bool warEnded, bool text);
    void SetPrimaryStepButton(UXButton* button, UXLabel* label);
    void OnShowConflictEnd();

    Weak<TelvaneScreen> telvaneScreen;
    Ref<TransmissionVO> currentTransmission;
    int32_t currentIndex = 1;
    int32_t maxIndex = 0;
    Ref<HoloCharacter> currentCharacter;
    Ref<UXElement> holoPositioner;
    Ref<TournamentVO> conflictEndVO;
    Ref<Lang> lang;
    Ref<EventManager> eventManager;

    Ref<UXElement> popupGroup;
    Ref<UXButton> previousArrow;
    Ref<UXButton> nextArrow;
    Ref<UXLabel> headerLabel;
    Ref<UXElement> genericGroup;
    Ref<UXLabel> messageTitle;
    Ref<UXLabel> messageBody;
    Ref<UXElement> messageText;
    Ref<UXLabel> buttonMessage;
    Ref<UXLabel> celebrationMessage;
    Ref<UXGrid> buttonGrid;
    Ref<UXElement> conflictEndContainer;
    Ref<UXLabel> conflictEndMessage;
    Ref<UXSprite> finalTierIcon;
    Ref<UXLabel> finalTierTitle;
    Ref<UXLabel> finalTier;
    Ref<UXLabel> finalTierPercent;
    Ref<UXLabel> rewardTitle;
    Ref<UXLabel> rewardLabel;
    Ref<UXSprite> rewardSprite;
    Ref<UXElement> battleGroup;
    Ref<UXLabel> battleTitle;
    Ref<UXLabel> battleBody;
    Ref<UXGrid> battleGrid;
    Ref<UXLabel> medalResult;
    Ref<UXElement> conflictResult;
    Ref<UXLabel> conflictResultLabel;
    Ref<UXSprite> conflictResultSprite;
    Ref<UXButton> battlePrimaryButton;
    Ref<UXLabel> battlePrimaryLabel;
    Ref<UXButton> battleSecondaryButton;
    Ref<UXLabel> battleSecondaryLabel;
    Ref<UXElement> warEndedContainer;
    Ref<UXLabel> warEndedMessage;
    Ref<UXLabel> warEndedTitle;
    Ref<UXLabel> warEndedButtonMessage;

    uint32_t showConflictEndTimerId = 0;
    bool cleanedUp = false;
};

}  // namespace kelvos
