#pragma once

#include "game/ui/framework/lists/AbstractUXList.h"
#include "runtime/widgets/lists/ChildLayout.h"

namespace kelvos::widgets {
class ChildCentering;
class Grid;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXCamera;
class UXFactory;
class UXGridComponent;

// A list of equal cells, with scrolling to an item, centring and custom
// sorting.
class UXGrid final : public AbstractUXList {
public:
    using OnCentered = Delegate<void(UXElement* element, int index)>;
    using Comparison = Delegate<int(UXElement* a, UXElement* b)>;

    UXGrid(UXFactory* uxFactory, UXCamera* uxCamera, UXGridComponent* component);

    float CellWidth() const;
    void SetCellWidth(float width);
    float CellHeight() const;
    void SetCellHeight(float height);
    int MaxItemsPerLine() const;
    void SetMaxItemsPerLine(int count);
    void SetAnimateSmoothly(bool value);
    bool IsArrangementCellSnap() const;
    bool IsArrangementHorizontal() const;
    bool IsArrangementVertical() const;
    engine::SceneObject* GetParent() const;

    float GetCurrentScrollPosition(bool softClip = false) const;
    void UpdateScrollArrows();
    // Whether the content overflows the panel.
    bool IsGridComponentScrollable() const;
    // Whether the scroll view is switched on.
    bool IsScrollable() const;
    void SetIsScrollable(bool scrollable);
    void ResetScrollViewPosition();
    void ScrollToItem(int i);
    void SmoothScrollToItem(int i);
    UXElement* ScrollToNextElement();
    // Switches off the items that are far outside the panel; each needs a widget
    // on its root.
    void CullScrollObjects(bool enable, float cullFactor);

    void SetCenteredCallback(OnCentered callback);
    void SetCenteredFinishedCallback(OnCentered callback);
    UXElement* GetCenteredElement() const;
    int GetCenteredElementIndex() const;
    void CenterElementsInPanel();

    void SetSortModeNone();
    void SetSortModeAlphebetical();
    void SetSortModeHorizontal();
    void SetSortModeVertical();
    void SetSortModeCustom();
    void SetSortComparisonCallback(Comparison callback);
    UXElement* FindUXElementForTransform(const engine::SceneObject* itemRoot) const;
    int GetSortedIndex(UXElement* element) const;
    // Puts one item into its cell without a layout pass.
    void RepositionElement(UXElement* element);

    void InternalDestroyComponent() override;
    void OnDestroyElement() override;

private:
    widgets::Grid* Layout() const;
    widgets::ChildCentering* RequiredCentering() const;
    void SetSorting(widgets::Sorting sorting);
    void ReportCentered(const OnCentered& callback, engine::SceneObject* centered);
    int CompareItems(engine::SceneObject* a, engine::SceneObject* b);
    void ReleaseCallbacks();

    Ref<UXGridComponent> gridComponent;
    OnCentered onCentered;
    OnCentered onCenteredFinished;
    Comparison comparisonCallback;
};

}  // namespace kelvos
