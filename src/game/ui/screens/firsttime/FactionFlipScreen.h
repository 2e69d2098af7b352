#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class PlayerIdentityInfo;
class UXLabel;

// Lets an established player switch to the account's base of the other faction. It shows the
// current base beside the other one, once that is known, and begins the switch, after which the
// game reloads as the other identity.
class FactionFlipScreen final : public ClosableScreen {
public:
    FactionFlipScreen();

    void OnScreenLoaded() override;
    void OnDestroyElement() override;
    void Close(const Cookie& modalResult) override;
    // The rest of the flip, once the confirmation (or none) has answered.
    void OnFlipResult(const Cookie& result, const Cookie& cookie);

protected:
    void OnCreated() override;

private:
    void OnOtherIdentity(PlayerIdentityInfo* info);
    void SetupCurrentBase();
    void SetupOtherSide();
    void ShowOtherIdentity();
    void OnSwapClicked(UXButton* button);
    void OnLearnMoreClicked(UXButton* button);
    void OnBackClicked(UXButton* button);
    void SetValue(const std::string& name, const std::string& text, const Color& color);

    const ElementScope ui{this};
    bool locked = false;
    FactionType currentFaction;
    FactionType oppositeFaction;
    Ref<PlayerIdentityInfo> oppositePlayerInfo;
    std::string factionSuffix;
    std::string titleText;
    Ref<UXButton> swapButton;
    Ref<UXButton> backButton;
    Ref<UXLabel> titleLabel;
};

}  // namespace kelvos
