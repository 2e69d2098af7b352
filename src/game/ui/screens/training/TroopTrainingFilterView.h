/*
 * Extends the general dropdown with troop tabs and leaves it to the owning screen to call the load
 * and teardown methods.
 */
#pragma once

#include "game/ui/framework/controls/BaseDropdownListView.h"
#include "game/ui/framework/controls/TabHelpers.h"

namespace kelvos {

class ScreenBase;
class UXButton;

// The dropdown that narrows the training screen to one class of units.
class TroopTrainingFilterView final : public BaseDropdownListView {
public:
    explicit TroopTrainingFilterView(ScreenBase* screen);

    void OnScreenLoaded();
    void Init() override;
    void OnDestroy() override;
    void OnOptionClicked(UXButton* button) override;

    void AddFilterItem(const std::string& textId, int order, TroopTab tab);
    void UpdateFilterButtonLabelText(TroopTab tab);
    void SetFilterButtonEnabledState(bool enabled);
    void SetFilterVisibility(bool visible);

private:
    Ref<UXElement> filterGroup;
    // The text id of each added tab, from which the label of the closed dropdown is taken after a
    // choice.
    std::map<TroopTab, std::string> filterTabNameMap;
};

}  // namespace kelvos
