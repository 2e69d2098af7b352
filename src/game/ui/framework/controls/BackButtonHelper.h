#pragma once

namespace kelvos {

class UXButton;
class UXElement;
class UXFactory;

// Navigation inside one screen: a stack of layers of elements, and a "BtnBack"
// that pops it.
class BackButtonHelper final : public Object {
public:
    explicit BackButtonHelper(UXFactory* uxFactory);

    void Init();
    void InitWithSingleElementLayer(UXElement* element);
    void InitWithMultipleElementsLayer(const std::vector<UXElement*>& elements);
    void ResetLayers(UXElement* element, bool makeAllExistingElementsInvisible);
    void ResetLayers(const std::vector<UXElement*>& elements, bool makeAllExistingElementsInvisible);
    void AddLayer(UXElement* element);
    void AddLayer(const std::vector<UXElement*>& elements);
    void AddElementToTopLayer(UXElement* element);
    void RemoveElementFromTopLayer(UXElement* element);

    void GoBack();
    bool IsBackButtonEnabled() const;
    UXButton* GetBackButton() const;
    void EvaluateBackButtonVisiblity();

    // Runs after each step back. The owner clears it when it goes away.
    Delegate<void()> BackButtonCallBack;

private:
    using Layer = std::vector<Ref<UXElement>>;

    void PushLayer(const std::vector<UXElement*>& elements);
    void SetTopLayerVisible(bool visible);

    Weak<UXFactory> uxFactory;
    Ref<UXButton> backBtn;
    std::vector<Layer> navigationVisibilityStack;
};

}  // namespace kelvos
