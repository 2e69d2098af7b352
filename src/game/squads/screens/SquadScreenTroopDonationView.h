#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

class InventoryEntry;
class TroopDonationProgress;
class UXButton;
class UXElement;
class UXGrid;
class UXLabel;
class UXSlider;

// The panel beside the feed in which the player picks troops for one squad mate's request, within the room the
// request has left and the number one player may give to it, and sends them.
class SquadScreenTroopDonationView final : public AbstractSquadScreenViewModule, public virtual IViewClockTimeObserver {
public:
    static constexpr const char* CARD_PREFIX = "troop_";

    explicit SquadScreenTroopDonationView(SquadSlidingScreen* screen);

    void OnScreenLoaded() override;
    void InitView(const std::string& recipientId, const std::string& recipientUserName, int32_t alreadyDonatedSize,
                  int32_t totalCapacity, int32_t currentPlayerDonationCount, const std::string& requestId,
                  bool isWarRequest, int32_t troopDonationLimit, TroopDonationProgress* donationProgress);
    void ShowView() override;
    void HideView() override;
    void RefreshView() override;
    void CloseView();
    void OnDestroyElement() override;
    bool IsVisible() const override;
    void OnViewClockTime(float dt) override;

    // The request being answered; the host fills them before it shows the view.
    std::string recipientId;
    std::string recipientUserName;
    int32_t alreadyDonatedSize = 0;
    int32_t totalCapacity = 0;
    int32_t currentPlayerDonationCount = 0;
    std::string requestId;
    bool isWarRequest = false;
    int32_t troopDonationLimit = 0;
    Ref<TroopDonationProgress> donationProgress;

    // What has been picked so far, by troop uid.
    const OrderedMap<std::string, int32_t>& TroopsToDonate() const { return troopsToDonate; }

private:
    void AddTroopCard(const std::string& uid, InventoryEntry* entry);
    void SetupTrainButtons();
    void OnTroopCardClicked(UXButton* button);
    void OnDonateConfirmClicked(UXButton* button);
    void OnCloseClicked(UXButton* button);
    void OnTrainButtonClicked(UXButton* button);
    void OnDonationComplete(bool success, const Cookie& cookie);
    // The reputation track: the donations counted so far and those picked now.
    void RefreshTrack();
    void ShowProgressState();
    void FillTimerLabel();
    void ObserveClock(bool observe);
    int32_t PendingCount() const;
    int32_t PendingSize() const;

    Ref<UXElement> donateTroopsPanel;
    Ref<UXLabel> donateTroopsTitle;
    Ref<UXElement> troopTemplateItem;
    Ref<UXButton> troopDonateCloseBtn;
    Ref<UXGrid> troopDonateGrid;
    Ref<UXSlider> capacityBar;
    Ref<UXLabel> capacityLabel;
    Ref<UXLabel> hintLabel;
    Ref<UXLabel> noTroopsLabel;
    Ref<UXButton> trainTroopsButton;
    Ref<UXButton> buildVehiclesButton;
    Ref<UXButton> donateTroopsCancel;
    Ref<UXButton> donateTroopsConfirm;
    Ref<UXLabel> donateTroopsCancelLabel;
    Ref<UXLabel> donateTroopsConfrimLabel;
    Ref<UXElement> earnReputationPanel;
    Ref<UXElement> earnReputationComplete;
    Ref<UXElement> earnReputationProgress;
    Ref<UXSlider> earnReputationProgressBar;
    Ref<UXLabel> earnReputationProgressLabel;
    Ref<UXLabel> earnReputationTimer;
    OrderedMap<std::string, int32_t> troopsToDonate;
    // The cards, by troop uid.
    OrderedMap<std::string, Ref<UXButton>> cards;
    bool hasTroops = false;
    bool hasEligibleTroop = false;
    bool observingClock = false;
};

}  // namespace kelvos
