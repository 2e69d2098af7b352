#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/economy/shared/OfferRules.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

class BuyTargetedOfferResponse;
class CrateData;
class CrateVO;
class GeometryProjector;
class GetTargetedOffersResponse;
class TargetedBundleVO;
class TriggerTargetedOfferResponse;
class UXButton;
class UXLabel;
class UXSprite;
struct TargetedOfferSummary;

// Holds the offer that the server picked for this player: asks for one when the player's situation changes,
// checks its dates and audience, triggers it, sells it and grants it.
class TargetedBundleController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* TEXT_NOSPACE_TITLE = "promo_error_nospace_title";
    static constexpr const char* TEXT_NOSPACE_DESC = "promo_error_nospace_desc";
    static constexpr int64_t MAX_TIMER_SECONDS = 432000;

    TargetedBundleController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void GetNewOffer(EventId trigger = EventId::Nop);
    bool CanDisplaySPDButton() const;
    bool IsCurrencyCostOffer(TargetedBundleVO* offer) const;
    bool FindAvailableIAP(TargetedBundleVO* offer, std::string& productId, std::string& price) const;
    CrateVO* GetCrateVOFromTargetedOffer(TargetedBundleVO* offer) const;
    void MakeTargetedBundlePurchase(TargetedBundleVO* offer, const std::string& productId);
    void GrantTargetedBundleRewards(TargetedBundleVO* offer);
    void HandleTargetedOfferSuccess(CrateData* crate, TargetedBundleVO* offer);
    void ResetOffer();
    void LogTargetedBundleBI(const std::string& action);
    void LogTargetedBundleBI(const std::string& action, TargetedBundleVO* offer);
    void UpdateFromTargetedOfferSummary(const TargetedOfferSummary& summary);
    // The offer that the player holds, with when its time is up: while a request for offers is out, the one that was
    // current as it went out, which its answer may name again. None without an offer.
    std::optional<Rules::OpenOffer> HeldOffer() const;

    Ref<TargetedBundleVO> CurrentTargetedOffer;
    bool FetchingNewOffer = false;
    uint32_t OfferExpiresAt = 0;
    uint32_t GlobalCooldownExpiresAt = 0;
    uint32_t NextOfferAvailableAt = 0;

private:
    void LoadCurrentTargetedOffer(const std::string& offerId, uint32_t triggerDate);
    void OnGetOffersSuccess(GetTargetedOffersResponse* response, const Cookie& cookie);
    void OnGetOffersFailure(uint32_t status, const Cookie& cookie);
    void InitializeTriggerOffer(TargetedBundleVO* offer);
    void OnTriggerSuccess(TriggerTargetedOfferResponse* response, const Cookie& cookie);
    void SetBoundedTimer(int64_t delay);
    void HandleCurrencyOfferPurchase(TargetedBundleVO* offer);
    void OnSoftCurrencyTopUp(const Cookie& result, const Cookie& cookie);
    void BuyTargetedOfferWithCurrency(TargetedBundleVO* offer);
    void OnBuySuccess(BuyTargetedOfferResponse* response, const Cookie& cookie);
    bool CanPurchaseIAPLinkedOffer(TargetedBundleVO* offer) const;
    static bool CanPlaceAllRewardBuildings(const std::vector<std::string>& entries);

    Ref<TargetedBundleVO> lastKnownTargetedOffer;
    std::string currentOfferCost;
    int32_t getOffersLimiter = 0;
    uint32_t lastGetOffersQueryTime = 0;
    uint32_t offerTimerId = 0;
    std::vector<BuildingType> buildingTypeIgnoreList;
};

// The current targeted offer: its rewards, discount, countdown and one button that buys it.
class TargetedBundleScreen final : public ClosableScreen, public virtual IViewClockTimeObserver {
public:
    static constexpr int32_t MAX_ITEMS = 3;

    TargetedBundleScreen();

    void OnDestroyElement() override;
    bool IsFullScreen() const override { return true; }
    bool WantTransitions() const override { return false; }
    void OnScreenLoaded() override;
    void OnViewClockTime(float dt) override;

private:
    void UpdateElements();
    void UpdateTimer();
    // False once the offer has ended, when the screen has closed itself and said why.
    bool IsStillOpen();
    void OnPurchaseButtonClicked(UXButton* button);

    Ref<TargetedBundleVO> currentOffer;
    int64_t timeRemaining = 0;
    Ref<GeometryProjector> charGeometry1;
    Ref<GeometryProjector> charGeometry2;
};

// Confirms an offer bought without a crate, with what it gave.
class TargetedBundleRewardedConfirmScreen final : public ClosableScreen {
public:
    explicit TargetedBundleRewardedConfirmScreen(TargetedBundleVO* offer);

    void OnScreenLoaded() override;

private:
    void OnConfirmClicked(UXButton* button);

    Ref<TargetedBundleVO> currentOffer;
};

// Fills the three reward items of an offer's screens.
namespace TargetedBundleScreens {
void SetupRewardItems(UXFactory* screen, TargetedBundleVO* offer, bool animate);
}

// Tells what a promotional product granted.
class PromoRedemptionScreen final : public AlertScreen {
public:
    PromoRedemptionScreen(const std::string& uid, int32_t amount);

    void OnScreenLoaded() override;
    void OnDestroyElement() override;

protected:
    void SetupControls() override;

private:
    std::string iapUID;
};

// A promotion notice with one button, shown until its configured end. However it is closed, it reports the result
// that it was given.
class ApplePromoScreen final : public AlertScreen {
public:
    ApplePromoScreen(OnScreenModalResult modalResult, const Cookie& result);

    void Close(const Cookie& modalResult) override;
    void OnDestroyElement() override;

protected:
    void SetupControls() override;

private:
    void OnOkClicked(UXButton* button);

    Cookie result;
};

}  // namespace kelvos
