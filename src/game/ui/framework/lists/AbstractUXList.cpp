#include "game/ui/framework/lists/AbstractUXList.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/lists/UXListComponents.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/Pivot.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/lists/ScrollView.h"

namespace kelvos {

AbstractUXList::AbstractUXList(UXFactory* uxFactory, UXCamera* uxCamera, AbstractUXListComponent* component)
    : UXElement(uxCamera, component->GetSceneObject()), uxFactory(uxFactory), component(component) {}

void AbstractUXList::OnCreated() {
    UXElement::OnCreated();
    component->Init(this);
    RepositionItems();
}

std::string AbstractUXList::SubElementName(const std::string& itemUid, const std::string& name) {
    return UXUtils::FormatAppendedName(name, itemUid);
}

Vec3 AbstractUXList::SetTemplateItem(const std::string& templateItemName) {
    templateItem = uxFactory->GetElement<UXElement>(templateItemName);
    itemSize = UXUtils::CalculateElementSize(templateItem);
    templateItem->SetVisible(false);
    return itemSize;
}

UXElement* AbstractUXList::CloneTemplateItem(const std::string& itemUid) {
    if (!templateItem) {
        Service::Logger->Error("Must SetTemplateItem() before cloning");
        return nullptr;
    }
    return CloneItem(itemUid, templateItem);
}

UXElement* AbstractUXList::CloneItem(const std::string& itemUid, UXElement* itemToClone) {
    if (!itemToClone) {
        Service::Logger->Error("Must send a valid item to clone");
        return nullptr;
    }
    auto* clone = uxFactory->CloneElement<UXElement>(itemToClone, itemUid, LiveRoot());
    if (clone) {
        clone->SetParent(nullptr);
    }
    return clone;
}

int AbstractUXList::AddItem(UXElement* item, int order) {
    const auto place = std::lower_bound(addedItemOrders.begin(), addedItemOrders.end(), order);
    const int index = static_cast<int>(place - addedItemOrders.begin());
    if (place != addedItemOrders.end() && *place == order && !DupeOrdersAllowed) {
        Service::Logger->WarnFormat("Item {0} matches order of {1}", item->RootName(), GetItem(index)->RootName());
    }
    addedItemOrders.insert(place, order);
    addedItems.insert(addedItems.begin() + index, item);

    item->SetParent(this);
    if (order < 0 || order >= ORDER_LIMIT) {
        Service::Logger->Warn(Concat("Invalid grid / table item order: ", order));
    }
    uxFactory->RenameElement(item->Root(), Format("{0:D8}_{1}", order, item->RootName()));
    if (!BypassLocalPositionOnAdd) {
        item->SetLocalPosition({itemSize.x * static_cast<float>(Count() - 1), 0.0f, 0.0f});
    }
    return index;
}

void AbstractUXList::RemoveItem(UXElement* item) {
    const int index = IndexOf(addedItems, item);
    if (index < 0) {
        return;
    }
    addedItems.erase(addedItems.begin() + index);
    addedItemOrders.erase(addedItemOrders.begin() + index);
    item->SetParent(nullptr);
    item->SetLocalPosition(Vec3::Zero());
}

int AbstractUXList::Count() const {
    return CountOf(addedItems);
}

UXElement* AbstractUXList::GetItem(int i) const {
    return i >= 0 && i < Count() ? addedItems[static_cast<size_t>(i)].Get() : nullptr;
}

std::vector<UXElement*> AbstractUXList::GetElementList() const {
    return ToPointers(addedItems);
}

int AbstractUXList::IndexOfRoot(const engine::SceneObject* itemRoot) const {
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->Root() == itemRoot) {
            return i;
        }
    }
    return -1;
}

void AbstractUXList::ClearWithoutDestroy() {
    addedItems.clear();
    addedItemOrders.clear();
}

void AbstractUXList::Clear() {
    for (UXElement* item : GetElementList()) {
        uxFactory->DestroyElement(item);
    }
    ClearWithoutDestroy();
}

void AbstractUXList::ChangeScrollDirection(bool goingDown) {
    const widgets::Pivot pivot = goingDown ? widgets::Pivot::TopLeft : widgets::Pivot::BottomLeft;
    if (LiveRoot() && GetUIWidget()) {
        GetUIWidget()->SetPivot(pivot);
    }
    if (component && component->ToolkitScrollView) {
        component->ToolkitScrollView->ContentPivot = pivot;
    }
}

void AbstractUXList::RepositionItems(bool delayedReposition) {
    Reposition(delayedReposition, false);
}

void AbstractUXList::RepositionItemsKeepingPlace() {
    Reposition(true, true);
}

void AbstractUXList::Reposition(bool delayedReposition, bool keepPlace) {
    if (!component) {
        return;
    }
    if (templateItem) {
        templateItem->SetVisible(false);
    }
    try {
        component->RepositionItems(delayedReposition, keepPlace);
    } catch (const std::exception& error) {
        Service::Logger->ErrorFormat("The layout pass of the list {0} failed: {1}", RootName(), error.what());
    }
}

void AbstractUXList::RepositionItemsFrameDelayed(UXDragDelegate callback, int frames) {
    if (!component) {
        return;
    }
    repositionCallback = std::move(callback);
    repositionWaitFrames = frames;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    component->RepositionItems(true);
}

void AbstractUXList::OnViewFrameTime(float) {
    if (repositionWaitFrames-- != 1) {
        return;
    }
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    RepositionItems();
    std::exchange(repositionCallback, nullptr)(this);
}

Delegate<void()> AbstractUXList::RepositionCallback() const {
    return component ? component->RepositionCallback : nullptr;
}

void AbstractUXList::SetRepositionCallback(Delegate<void()> callback) {
    if (component) {
        component->RepositionCallback = std::move(callback);
    }
}

void AbstractUXList::Scroll(float location) {
    if (component) {
        component->Scroll(location);
    }
}

bool AbstractUXList::ShowsItsEnd() const {
    return !component || !component->IsScrollable() || component->GetCurrentScrollPosition(false) >= 1.0f;
}

void AbstractUXList::HideScrollArrows() {
    if (component) {
        component->HideScrollArrows();
    }
}

Vec4 AbstractUXList::ClipRegion() const {
    return component && component->ToolkitPanel ? component->ToolkitPanel->ClipRegion() : Vec4::Zero();
}

void AbstractUXList::SetClipRegion(const Vec4& region) {
    if (component && component->ToolkitPanel) {
        component->ToolkitPanel->SetClipRegion(region);
    }
}

void AbstractUXList::InternalOnDrag() {
    OnDrag(this);
}

void AbstractUXList::InternalDestroyComponent() {
    engine::DestroyImmediate(component);
    component = nullptr;
    ClearWithoutDestroy();
}

void AbstractUXList::OnDestroyElement() {
    if (Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    OnDrag = nullptr;
    repositionCallback = nullptr;
    UXElement::OnDestroyElement();
}

}  // namespace kelvos
