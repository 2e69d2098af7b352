/*
 * Declares a dialog that is normally reached through its static functions: they test a cost
 * against what the player has and create an instance when something is lacking. The instance
 * itself only displays a price and rows worked out beforehand, and reports the player's choice.
 */
#pragma once

#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

class CostVO;
class UXButton;

// Offers, for crystals, the missing amounts of several currencies at once.
class MultiResourcePayMeScreen final : public AlertScreen {
public:
    // The two lists run in parallel: entry i of each makes up row i, so they need the same length.
    MultiResourcePayMeScreen(int crystals, const std::string& title, const std::string& message,
                             std::vector<std::string> spriteNames, std::vector<std::string> labelTexts);

    // False: the player can pay and the caller goes on. True: the callback
    // decides; its cookie is a MultiCurrencyTag.
    static bool ShowIfNotEnoughMultipleCurrencies(const std::vector<std::string>& cost,
                                                  const std::string& purchaseContext, const Cookie& purchaseCookie,
                                                  OnScreenModalResult onModalResult);
    // As above, with a null purchase cookie.
    static bool ShowIfNotEnoughMultipleCurrencies(const std::vector<std::string>& cost,
                                                  const std::string& purchaseContext,
                                                  OnScreenModalResult onModalResult);
    // Takes the amounts of the record as they stand, while the list of strings goes through
    // GetHQScaledCurrency. The record must not be null.
    static bool ShowIfNotEnoughMultipleCurrencies(CostVO* cost, const std::string& purchaseContext,
                                                  const Cookie& purchaseCookie, OnScreenModalResult onModalResult);
    static bool ShowIfNotEnoughMultipleCurrencies(CostVO* cost, const std::string& purchaseContext,
                                                  OnScreenModalResult onModalResult);

    // A null result counts as declining and sends the close event, unless the screen is closing
    // already.
    void Close(const Cookie& modalResult) override;

private:
    // The common end of the four overloads, which differ only in how they state the cost.
    static bool ShowIfShort(int credits, int materials, int contraband, const std::string& purchaseContext,
                            const Cookie& purchaseCookie, OnScreenModalResult onModalResult);
    void SetupControls() override;
    void FillItemTable();
    void OnPayButtonClicked(UXButton* button);

    // The price of the whole shortfall, not of one row.
    int crystals;
    std::vector<std::string> multiItemSpriteNames;
    std::vector<std::string> multiItemLabelTexts;
};

}  // namespace kelvos
