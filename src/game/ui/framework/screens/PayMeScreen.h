#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/economy/contracts/Contract.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

class UXButton;

// Offers, for crystals, the missing amount of a currency or a free Kobit.
class PayMeScreen final : public AlertScreen {
public:
    enum class Result { Confirmed, ConfirmedAlternate };
    // The modal results of the pay button and of the button that buys another
    // Kobit.
    static constexpr Result MODALRESULT_CONFIRMED = Result::Confirmed;
    static constexpr Result MODALRESULT_CONFIRMED_ALTERNATE = Result::ConfirmedAlternate;

    PayMeScreen(int crystals, KobitType kobitType, const std::string& title, const std::string& message,
                const std::string& spriteName);

    static void ShowModal(int crystals, KobitType kobitType, const std::string& title, const std::string& message,
                          const std::string& spriteName, OnScreenModalResult onModalResult,
                          const Cookie& modalResultCookie);
    // False: the player can pay and the caller goes on. True: the callback
    // decides; its cookie is a CurrencyTag. Only the first currency that is not
    // zero is looked at.
    static bool ShowIfNotEnoughCurrency(int credits, int materials, int contraband, const std::string& purchaseContext,
                                        OnScreenModalResult onModalResult);
    static bool ShowIfNotEnoughCurrency(int credits, int materials, int contraband, const std::string& purchaseContext,
                                        const Cookie& purchaseCookie, OnScreenModalResult onModalResult);
    // False when a Kobit of the kind is free.
    static bool ShowIfNoFreeKobits(KobitType kobitType, OnScreenModalResult onModalResult,
                                   const Cookie& modalResultCookie);

    void Close(const Cookie& modalResult) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnDestroyElement() override;

private:
    void SetupControls() override;
    void SetupKobitOptions(int ownedKobits);
    void OnPayButtonClicked(UXButton* button);
    void OnAlternatePayButtonClicked(UXButton* button);

    int crystals;
    KobitType kobitType;
    bool payButtonPressed = false;
};

}  // namespace kelvos
