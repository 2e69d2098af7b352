/*
 * Declares a dropdown base class that finds its elements by id on a parent screen and fills a grid
 * with clickable options. Derived classes can override setup, teardown and both click handlers,
 * and reach the elements through the protected fields.
 */
#pragma once

#include "game/ui/framework/elements/UXElement.h"

namespace kelvos {

class ScreenBase;
class UXButton;
class UXGrid;
class UXLabel;

// A dropdown whose options are string ids; each id is also the uid of its item.
class BaseDropdownListView : public Object {
public:
    BaseDropdownListView(ScreenBase* parentScreen, std::string dropdownGroupId, std::string dropdownBtnId,
                         std::string dropdownBtnLabelId, std::string gridId, std::string gridTemplateId,
                         std::string optionBtnId, std::string optionBtnLabelId);

    // An override that still wants the standard behaviour has to call this one, which fills the
    // element fields and binds the button.
    virtual void Init();
    virtual void OnDropDownClicked(UXButton* button);
    virtual void OnOptionClicked(UXButton* button);
    virtual void OnDestroy();

    void SetDropdownVisibility(bool visible);
    void SetOnOptionClickedCallback(UXButtonClickedDelegate callback);
    void AddDropdownItem(const std::string& dropdownItemTextId, int order);
    void RepositionDropdownGrid();

protected:
    // Held weakly, so the dropdown does not keep its screen alive; Init checks it before use.
    Weak<ScreenBase> parentScreen;
    std::string dropdownGroupId;
    std::string dropdownBtnId;
    std::string dropdownBtnLabelId;
    std::string gridId;
    std::string gridTemplateId;
    std::string optionBtnId;
    std::string optionBtnLabelId;
    // Null before Init and again after OnDestroy.
    Ref<UXGrid> dropdownGrid;
    Ref<UXButton> dropdownButton;
    Ref<UXLabel> dropdownBtnLabel;
    Ref<UXElement> dropdownGroup;
    bool dropdownVisible = false;
    UXButtonClickedDelegate onOptionClicked;
};

}  // namespace kelvos
