/*
 * Gives a list a grid's cells, scrolling, centring and sorting by passing calls on to the toolkit
 * parts held by its grid component. Each call tests for the part it needs, so a grid without one
 * answers a neutral value or does nothing. Sizes are converted between the caller's units and the
 * layout's by UnitScale. Centring and sorting events come back from the toolkit as scene objects,
 * are matched to list items by their root, and then reach the caller's delegates. Those links are
 * cut before the component is let go.
 */
#include "game/ui/framework/lists/UXGrid.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/lists/UXListComponents.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/lists/ChildCentering.h"
#include "runtime/widgets/lists/Grid.h"
#include "runtime/widgets/lists/ScrollView.h"

namespace kelvos {

UXGrid::UXGrid(UXFactory* uxFactory, UXCamera* uxCamera, UXGridComponent* component)
    : AbstractUXList(uxFactory, uxCamera, component), gridComponent(component) {}

// Null when the component is gone or its layout is not a grid. The cell, arrangement and sorting
// methods rely on this one test.
widgets::Grid* UXGrid::Layout() const {
    return gridComponent ? gridComponent->ToolkitGrid() : nullptr;
}

float UXGrid::CellWidth() const {
    return Layout() ? Layout()->CellWidth * UnitScale() : 0.0f;
}

void UXGrid::SetCellWidth(float width) {
    if (Layout()) {
        // The inverse of CellWidth: with a UnitScale of 0.5, a width of 100 is stored as 200 and
        // read back as 100.
        Layout()->CellWidth = width / UnitScale();
    }
}

float UXGrid::CellHeight() const {
    return Layout() ? Layout()->CellHeight * UnitScale() : 0.0f;
}

void UXGrid::SetCellHeight(float height) {
    if (Layout()) {
        Layout()->CellHeight = height / UnitScale();
    }
}

int UXGrid::MaxItemsPerLine() const {
    return Layout() ? Layout()->MaxPerLine : 0;
}

void UXGrid::SetMaxItemsPerLine(int count) {
    if (Layout()) {
        Layout()->MaxPerLine = count;
    }
}

void UXGrid::SetAnimateSmoothly(bool value) {
    if (Layout()) {
        Layout()->AnimateSmoothly = value;
    }
}

bool UXGrid::IsArrangementCellSnap() const {
    return Layout() && Layout()->Direction == widgets::Arrangement::CellSnap;
}

bool UXGrid::IsArrangementHorizontal() const {
    return Layout() && Layout()->Direction == widgets::Arrangement::Horizontal;
}

bool UXGrid::IsArrangementVertical() const {
    return Layout() && Layout()->Direction == widgets::Arrangement::Vertical;
}

engine::SceneObject* UXGrid::GetParent() const {
    return root->Parent();
}

float UXGrid::GetCurrentScrollPosition(bool softClip) const {
    return gridComponent ? gridComponent->GetCurrentScrollPosition(softClip) : 0.0f;
}

void UXGrid::UpdateScrollArrows() {
    if (gridComponent) {
        gridComponent->UpdateScrollArrows();
    }
}

bool UXGrid::IsGridComponentScrollable() const {
    return gridComponent && gridComponent->IsScrollable();
}

bool UXGrid::IsScrollable() const {
    return gridComponent && gridComponent->ToolkitScrollView && gridComponent->ToolkitScrollView->Enabled();
}

void UXGrid::SetIsScrollable(bool scrollable) {
    if (gridComponent && gridComponent->ToolkitScrollView) {
        gridComponent->ToolkitScrollView->SetEnabled(scrollable);
    }
}

void UXGrid::ResetScrollViewPosition() {
    if (gridComponent && gridComponent->ToolkitScrollView) {
        gridComponent->ToolkitScrollView->ResetPosition();
    }
}

// Turns an index into a share of the scroll range. When lines are limited, only the place within
// the line counts: with 10 items and 4 per line, item 6 becomes place 2 of 4 and scrolls to 2/3.
// Fewer than two places give 0, which also avoids dividing by zero.
void UXGrid::ScrollToItem(int i) {
    int count = Count();
    if (const int perLine = MaxItemsPerLine(); perLine >= 1) {
        i %= perLine;
        count = std::min(count, perLine);
    }
    Scroll(count < 2 ? 0.0f : Clamp01(static_cast<float>(i) / static_cast<float>(count - 1)));
}

// Logs a warning when the component or the centring part is missing, so callers only need to test
// for null.
widgets::ChildCentering* UXGrid::RequiredCentering() const {
    if (!gridComponent) {
        Service::Logger->Warn(Concat("Missing gridComponent: ", RootName()));
        return nullptr;
    }
    if (!gridComponent->ToolkitCentering) {
        Service::Logger->WarnFormat("The grid {0} has nothing that centres its items", RootName());
    }
    return gridComponent->ToolkitCentering;
}

void UXGrid::SmoothScrollToItem(int i) {
    widgets::ChildCentering* centering = RequiredCentering();
    if (!centering) {
        return;
    }
    if (const UXElement* item = GetItem(i)) {
        centering->CenterOn(item->Root());
    } else {
        Service::Logger->Warn(Concat("SmoothScrollToItem invalid Index:", i));
    }
}

UXElement* UXGrid::ScrollToNextElement() {
    if (!RequiredCentering()) {
        return nullptr;
    }
    // Wraps round: in a list of three, the item after index 2 is 0. If no item is centred the
    // index reads as 0, so the step goes to item 1.
    const int following = GetCenteredElementIndex() + 1;
    const int next = following < Count() ? following : 0;
    SmoothScrollToItem(next);
    return GetItem(next);
}

void UXGrid::CullScrollObjects(bool enable, float cullFactor) {
    if (Layout()) {
        gridComponent->CullScrollObjects(enable, cullFactor);
    }
}

void UXGrid::SetCenteredCallback(OnCentered callback) {
    if (widgets::ChildCentering* centering = RequiredCentering()) {
        onCentered = std::move(callback);
        // The stored delegate is looked up when the event fires, and ReportCentered turns the
        // child into an element and index.
        centering->OnCenter = Bind(this, [this](engine::SceneObject* child) { ReportCentered(onCentered, child); });
    }
}

void UXGrid::SetCenteredFinishedCallback(OnCentered callback) {
    if (widgets::ChildCentering* centering = RequiredCentering()) {
        onCenteredFinished = std::move(callback);
        // This event brings no object, so the centred one is read from the component at that
        // moment. ReleaseCallbacks must therefore clear the event before gridComponent is dropped.
        centering->OnFinished = Bind(
            this, [this] { ReportCentered(onCenteredFinished, gridComponent->ToolkitCentering->CenteredObject()); });
    }
}

void UXGrid::ReportCentered(const OnCentered& callback, engine::SceneObject* centered) {
    // An object that is not the root of a listed item gives -1 and is not reported.
    if (const int index = IndexOfRoot(centered); index >= 0) {
        callback(GetItem(index), index);
    }
}

UXElement* UXGrid::GetCenteredElement() const {
    return RequiredCentering() ? GetItem(GetCenteredElementIndex()) : nullptr;
}

int UXGrid::GetCenteredElementIndex() const {
    const widgets::ChildCentering* centering = RequiredCentering();
    // Not finding a centred item also gives 0, so the answer alone can't tell that case from the
    // first item being centred.
    return centering ? std::max(IndexOfRoot(centering->CenteredObject()), 0) : 0;
}

void UXGrid::CenterElementsInPanel() {
    if (gridComponent) {
        gridComponent->CenterElementsInPanel();
    }
}

void UXGrid::SetSorting(widgets::Sorting sorting) {
    if (Layout()) {
        Layout()->SortMode = sorting;
    }
}

void UXGrid::SetSortModeNone() {
    SetSorting(widgets::Sorting::None);
}

void UXGrid::SetSortModeAlphebetical() {
    SetSorting(widgets::Sorting::Alphabetic);
}

void UXGrid::SetSortModeHorizontal() {
    SetSorting(widgets::Sorting::Horizontal);
}

void UXGrid::SetSortModeVertical() {
    SetSorting(widgets::Sorting::Vertical);
}

void UXGrid::SetSortModeCustom() {
    SetSorting(widgets::Sorting::Custom);
}

// Sets only the comparison. The layout's SortMode is left as it is and has to be chosen with
// SetSortModeCustom.
void UXGrid::SetSortComparisonCallback(Comparison callback) {
    if (Layout()) {
        comparisonCallback = std::move(callback);
        Layout()->CustomSort = Bind(this, &UXGrid::CompareItems);
    }
}

int UXGrid::CompareItems(engine::SceneObject* a, engine::SceneObject* b) {
    UXElement* first = FindUXElementForTransform(a);
    UXElement* second = FindUXElementForTransform(b);
    if (!first || !second) {
        Service::Logger->WarnFormat("An item reference is missing for the custom sort of {0}", RootName());
        // Calls the two equal, so the sort can go on without the missing item's element.
        return 0;
    }
    return comparisonCallback ? comparisonCallback(first, second) : 0;
}

UXElement* UXGrid::FindUXElementForTransform(const engine::SceneObject* itemRoot) const {
    return GetItem(IndexOfRoot(itemRoot));
}

// The place among the layout's children, which may differ from the item's index in the list.
// Without a layout it is 0.
int UXGrid::GetSortedIndex(UXElement* element) const {
    return Layout() ? Layout()->IndexOfChild(element->Root()) : 0;
}

void UXGrid::RepositionElement(UXElement* element) {
    const int index = IndexOfRoot(element->Root());
    if (index < 0) {
        Service::Logger->Warn(Concat("Add element to grid before positioning: ", element->RootName()));
        return;
    }
    Vec3 position = element->LocalPosition();
    if (IsArrangementCellSnap()) {
        const auto snap = [](float value, float cell) {
            // With cells of 100, 260 snaps to 300, while 250 lies halfway and goes to the even
            // multiple, 200. A cell size of 0 leaves the value alone instead of dividing by it.
            return cell > 0.0f ? RoundHalfEven(value / cell) * cell : value;
        };
        position = {snap(position.x, CellWidth()), snap(position.y, CellHeight()), position.z};
    } else if (IsArrangementHorizontal()) {
        // One straight line, without regard to MaxItemsPerLine: index 3 with cells 120 wide lands
        // at x 360. The depth is kept.
        position = {static_cast<float>(index) * CellWidth(), 0.0f, position.z};
    } else if (IsArrangementVertical()) {
        // Rows run downwards, hence the minus: index 3 with cells 80 high lands at y -240.
        position = {0.0f, -static_cast<float>(index) * CellHeight(), position.z};
    }
    element->SetLocalPosition(position);
}

// Cuts the toolkit's delegates, which lead back into this grid, as well as the caller's. Both
// teardown paths run it, so it must bear a second call and a missing component.
void UXGrid::ReleaseCallbacks() {
    if (gridComponent && gridComponent->ToolkitCentering) {
        gridComponent->ToolkitCentering->OnCenter = nullptr;
        gridComponent->ToolkitCentering->OnFinished = nullptr;
    }
    if (Layout()) {
        Layout()->CustomSort = nullptr;
    }
    comparisonCallback = nullptr;
    onCentered = nullptr;
    onCenteredFinished = nullptr;
}

void UXGrid::InternalDestroyComponent() {
    // Has to precede the next line, since the toolkit parts are reached through gridComponent.
    ReleaseCallbacks();
    gridComponent = nullptr;
    AbstractUXList::InternalDestroyComponent();
}

void UXGrid::OnDestroyElement() {
    ReleaseCallbacks();
    AbstractUXList::OnDestroyElement();
}

}  // namespace kelvos
