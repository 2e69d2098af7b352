#pragma once

#include "game/ui/framework/lists/GridLoadHelper.h"

namespace kelvos {

class UXElement;
class UXFactory;
class UXLabel;
class UXSprite;

// The faction filter of the leaderboards.
class FactionSelectorDropDown final : public Object {
public:
    explicit FactionSelectorDropDown(UXFactory* uxFactory);

    void Init(FactionToggle factionToggle);
    void SelectFaction(FactionToggle faction, bool doCallBack = true);
    FactionToggle GetSelectedFaction() const;
    void ShowHideFilterOptions(bool isShow);

    // The owner clears it when it goes away.
    Delegate<void(FactionToggle faction)> FactionSelectCallBack;

private:
    void FilterButtonClicked();

    Weak<UXFactory> uxFactory;
    Ref<UXElement> filterOptions;
    Ref<UXLabel> filterBtnLabel;
    Ref<UXSprite> filterSprite;
    FactionToggle selectedFaction = FactionToggle::All;
};

}  // namespace kelvos
