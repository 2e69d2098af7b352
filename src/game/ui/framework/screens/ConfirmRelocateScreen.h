#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

class PlanetVO;

// Confirms moving the base to another planet: free, for earned stars, or for
// crystals. It sends the relocation itself, so its result is always nothing.
class ConfirmRelocateScreen final : public AlertScreen {
public:
    explicit ConfirmRelocateScreen(PlanetVO* planetVO);

    // Shows nothing when the player cannot move there.
    static void ShowModal(PlanetVO* planetVO, OnScreenModalResult onModalResult, const Cookie& modalResultCookie);

    void InitButtons() override;
    void OnScreenLoaded() override;
    void RefreshScreen() override;
    void Close(const Cookie& modalResult) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnDestroyElement() override;

private:
    void SetupPerkDiscount();
    void SetRelocationStarText(const std::string& text);
    bool TermsStillHold();
    void Relocate(bool payWithCrystals);
    void OnConfirmWithoutCrystals();
    void OnConfirmPayCrystals();
    void OnCancel();
    void OnShowPerksButtonClicked();
    void OnPerkExpired();

    Ref<PlanetVO> planetVO;
    bool relocationFree;
    bool relocationReqMet;
    int totalCrystalCost = 0;
    uint32_t perkRefreshTimer = 0;
    // The first second without the perks' discount that the dialog counts, by the game's clock; 0 without one.
    int64_t discountEnd = 0;
};

}  // namespace kelvos
