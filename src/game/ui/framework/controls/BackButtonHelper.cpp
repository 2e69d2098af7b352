/*
 * Keeps a stack of element layers and switches their visibility as the user moves between them.
 * Adding a layer hides the current top and pushes the new one; a click on the back button pops the
 * top, shows the layer beneath and then runs the callback. Both paths re-evaluate the button,
 * which shows only while there is a layer to return to. An Init variant must run first, since it
 * finds the button and binds its click.
 */
#include "game/ui/framework/controls/BackButtonHelper.h"

#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"

namespace kelvos {

BackButtonHelper::BackButtonHelper(UXFactory* uxFactory) : uxFactory(uxFactory) {}

void BackButtonHelper::Init() {
    backBtn = uxFactory->GetElement<UXButton>("BtnBack");
    backBtn->OnClicked = Bind(this, &BackButtonHelper::GoBack);
}

void BackButtonHelper::InitWithSingleElementLayer(UXElement* element) {
    InitWithMultipleElementsLayer({element});
}

void BackButtonHelper::InitWithMultipleElementsLayer(const std::vector<UXElement*>& elements) {
    Init();
    ResetLayers(elements, false);
}

void BackButtonHelper::ResetLayers(UXElement* element, bool makeAllExistingElementsInvisible) {
    ResetLayers(std::vector{element}, makeAllExistingElementsInvisible);
}

// With false the old layers stay on the stack as they are and can be reached by going back. With
// true they are hidden and popped one by one, because SetTopLayerVisible reaches only the last
// layer.
void BackButtonHelper::ResetLayers(const std::vector<UXElement*>& elements, bool makeAllExistingElementsInvisible) {
    while (makeAllExistingElementsInvisible && !navigationVisibilityStack.empty()) {
        SetTopLayerVisible(false);
        navigationVisibilityStack.pop_back();
    }
    PushLayer(elements);
}

void BackButtonHelper::AddLayer(UXElement* element) {
    AddLayer(std::vector{element});
}

void BackButtonHelper::AddLayer(const std::vector<UXElement*>& elements) {
    // Has to come before the push, after which the top is the new layer.
    SetTopLayerVisible(false);
    PushLayer(elements);
}

void BackButtonHelper::PushLayer(const std::vector<UXElement*>& elements) {
    navigationVisibilityStack.push_back(ToRefs(elements));
    SetTopLayerVisible(true);
    EvaluateBackButtonVisiblity();
}

void BackButtonHelper::SetTopLayerVisible(bool visible) {
    if (navigationVisibilityStack.empty()) {
        return;
    }
    for (UXElement* element : ToPointers(navigationVisibilityStack.back())) {
        element->SetVisible(visible);
    }
}

void BackButtonHelper::AddElementToTopLayer(UXElement* element) {
    element->SetVisible(true);
    if (!navigationVisibilityStack.empty()) {
        // From here on the element is hidden and shown together with its layer.
        navigationVisibilityStack.back().emplace_back(element);
    }
}

void BackButtonHelper::RemoveElementFromTopLayer(UXElement* element) {
    if (!navigationVisibilityStack.empty()) {
        RemoveFirst(navigationVisibilityStack.back(), element);
    }
    element->SetVisible(false);
}

void BackButtonHelper::GoBack() {
    if (!IsBackButtonEnabled()) {
        return;
    }
    SetTopLayerVisible(false);
    navigationVisibilityStack.pop_back();
    SetTopLayerVisible(true);
    EvaluateBackButtonVisiblity();
    // Runs last, so the callback finds the stack and the button already updated.
    BackButtonCallBack();
}

bool BackButtonHelper::IsBackButtonEnabled() const {
    // The bottom layer cannot be popped by going back: with two layers one step is allowed, then
    // the size is 1 and the button hides.
    return navigationVisibilityStack.size() > 1;
}

UXButton* BackButtonHelper::GetBackButton() const {
    return backBtn;
}

void BackButtonHelper::EvaluateBackButtonVisiblity() {
    if (backBtn) {
        backBtn->SetVisible(IsBackButtonEnabled());
    }
}

}  // namespace kelvos
