/*
 * Turns data items into grid elements through a creator delegate, either in one batch or spread
 * over frames. A timed fill queues its items and registers for frame times; each due tick takes a
 * group from the queue until it is empty. CompleteFill then unregisters, reports to the caller and
 * resets the queue, the counter and the delegate. The cookie of the latest fill stays readable
 * until the items are invalidated.
 */
#include "game/ui/framework/lists/GridLoadHelper.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/lists/UXGrid.h"

namespace kelvos {

GridDataCookie::GridDataCookie(SocialTabs socialTab, FactionToggle factionToggle, std::string selectedPlanet)
    : SelectedTab(socialTab), SelectedFaction(factionToggle), SelectedPlanet(std::move(selectedPlanet)) {}

GridLoadHelper::GridLoadHelper(CreateUXElementFromGridItem itemToUXElementCreator, UXGrid* grid)
    : grid(grid), itemToUXElementCreator(std::move(itemToUXElementCreator)) {
    ClearGrid();
}

UXGrid* GridLoadHelper::GetGrid() const {
    return grid;
}

const Cookie& GridLoadHelper::GetCookie() const {
    return cookie;
}

int GridLoadHelper::GetNexElementPosition() const {
    return grid->Count();
}

void GridLoadHelper::AddElement(UXElement* element) {
    grid->AddItem(element, grid->Count());
}

void GridLoadHelper::RemoveElement(UXElement* element) {
    grid->RemoveItem(element);
}

void GridLoadHelper::ClearGrid() {
    if (grid) {
        grid->Clear();
    }
}

void GridLoadHelper::InvalidateExistingItems() {
    IsAddedItems = false;
    cookie = nullptr;
}

void GridLoadHelper::ResetGrid(bool unregisterObserver) {
    // Must come before the reset below, which clears the IsBusyAddingItems flag tested here.
    if (unregisterObserver && IsBusyAddingItems) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    ClearGrid();
    InvalidateExistingItems();
    ResetAfterOverTimeAdditionCompleted();
}

void GridLoadHelper::AddItem(const Cookie& item, const Cookie& itemCookie) {
    // The position is the grid's count before adding, so when the creator answers null the next
    // item is offered the same position.
    if (UXElement* element = itemToUXElementCreator(item, itemCookie, GetNexElementPosition())) {
        AddElement(element);
        grid->RepositionElement(element);
    }
}

void GridLoadHelper::AddItems(const std::vector<Cookie>& items, const Cookie& fillCookie) {
    for (const Cookie& item : items) {
        AddItem(item, fillCookie);
    }
    grid->RepositionItemsFrameDelayed();
    cookie = fillCookie;
}

void GridLoadHelper::StartAddingItemOverTime(const std::vector<Cookie>& items, const Cookie& fillCookie,
                                             AddItemsOverTimeFinished addItemsOverTimeFinished) {
    IsBusyAddingItems = true;
    overTimeItemAdditionTimeCount = ELEMENT_OVERTIME_ADD_FREQUENCY;
    overTimeItemAdditionList.assign(items.begin(), items.end());
    cookie = fillCookie;
    overTimeAddItemsFinished = std::move(addItemsOverTimeFinished);
    // Registered before the first group is added, because a list of no or one item completes
    // inside this very call and CompleteFill unregisters. With five items, two are added now, two
    // on the third frame and the last on the sixth, which also completes the fill.
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    AddItemsInGroup();
}

void GridLoadHelper::ExpediteAddingItems() {
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    // Both arguments are copies, as AddItems assigns the cookie member and runs the creator while
    // it still reads them.
    AddItems(std::vector<Cookie>(overTimeItemAdditionList.begin(), overTimeItemAdditionList.end()), Cookie(cookie));
    ResetAfterOverTimeAdditionCompleted();
}

void GridLoadHelper::ResetAfterOverTimeAdditionCompleted() {
    IsBusyAddingItems = false;
    overTimeItemAdditionList.clear();
    overTimeItemAdditionTimeCount = ELEMENT_OVERTIME_ADD_FREQUENCY;
    overTimeAddItemsFinished = nullptr;
}

void GridLoadHelper::OnViewFrameTime(float) {
    if (--overTimeItemAdditionTimeCount == 0) {
        overTimeItemAdditionTimeCount = ELEMENT_OVERTIME_ADD_FREQUENCY;
        AddItemsInGroup();
    }
}

void GridLoadHelper::AddItemsInGroup() {
    for (int i = 0; i < ELEMENTS_ADDED_PER_TICK; ++i) {
        if (overTimeItemAdditionList.empty()) {
            CompleteFill();
            return;
        }
        // Copied, not referenced, since pop_front destroys the entry.
        const Cookie item = overTimeItemAdditionList.front();
        overTimeItemAdditionList.pop_front();
        AddItem(item, cookie);
    }
}

void GridLoadHelper::CompleteFill() {
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    // The callback still sees IsBusyAddingItems set and IsAddedItems not yet set by this fill.
    overTimeAddItemsFinished(cookie);
    IsAddedItems = true;
    ResetAfterOverTimeAdditionCompleted();
}

void GridLoadHelper::OnDestroyElement() {
    if (IsBusyAddingItems && Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    ResetAfterOverTimeAdditionCompleted();
    itemToUXElementCreator = nullptr;
}

}  // namespace kelvos
