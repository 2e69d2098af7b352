#pragma once

#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

class CrateVO;
class TargetedBundleVO;

// Fetches and sells the offer that the server has picked for this player.
class TargetedBundleController final : public Object {
public:
    TargetedBundleController();

    void GetNewOffer();
    bool CanDisplaySPDButton() const;
    CrateVO* GetCrateVOFromTargetedOffer(TargetedBundleVO* offer) const;
    void LogTargetedBundleBI(const std::string& action);

    Ref<TargetedBundleVO> CurrentTargetedOffer;
    bool FetchingNewOffer = false;
    uint32_t OfferExpiresAt = 0;
};

// Shows the current offer.
class TargetedBundleScreen final : public UnbuiltScreen {
public:
};

// A promotion for new players. However it is closed, it reports the result that it was given.
class ApplePromoScreen final : public UnbuiltScreen {
public:
    ApplePromoScreen(OnScreenModalResult modalResult, const Cookie& result);

    void Close(const Cookie& modalResult) override;

private:
    Cookie result;
};

}  // namespace kelvos
