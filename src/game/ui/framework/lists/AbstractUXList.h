#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class AbstractUXList;
class AbstractUXListComponent;
class UXCamera;
class UXFactory;

using UXDragDelegate = Delegate<void(AbstractUXList* list)>;

// A list that is filled by cloning one template item.
//
// Call SetTemplateItem once; per record CloneTemplateItem, GetSubElement for
// its parts and AddItem; and at last RepositionItems.
class AbstractUXList : public UXElement, public virtual IViewFrameTimeObserver {
public:
    static constexpr int ORDER_LIMIT = 100000000;

    AbstractUXList(UXFactory* uxFactory, UXCamera* uxCamera, AbstractUXListComponent* component);
    void OnCreated() override;

    // Answers the template's size.
    Vec3 SetTemplateItem(const std::string& templateItemName);
    UXElement* CloneTemplateItem(const std::string& itemUid);
    UXElement* CloneItem(const std::string& itemUid, UXElement* itemToClone);

    template <typename T>
    T* GetSubElement(const std::string& itemUid, const std::string& name) {
        return uxFactory->GetElement<T>(SubElementName(itemUid, name));
    }

    template <typename T>
    T* GetOptionalSubElement(const std::string& itemUid, const std::string& name) {
        return uxFactory->GetOptionalElement<T>(SubElementName(itemUid, name));
    }

    // Renames the item's root to "00000005_name", by which the layout sorts.
    // Answers its index.
    virtual int AddItem(UXElement* item, int order);
    void RemoveItem(UXElement* item);
    int Count() const;
    UXElement* GetItem(int i) const;
    // A copy, so that a loop over it may change the list.
    std::vector<UXElement*> GetElementList() const;
    virtual void ClearWithoutDestroy();
    virtual void Clear();

    void ChangeScrollDirection(bool goingDown);
    // Lays the items out now and, when delayedReposition is set, again on the
    // next frame.
    void RepositionItems(bool delayedReposition = true);
    // As RepositionItems, but the view keeps its place, as for rows added where the player is not reading.
    void RepositionItemsKeepingPlace();
    void RepositionItemsFrameDelayed(UXDragDelegate callback = {}, int frames = 1);
    // Runs after each completed layout pass.
    Delegate<void()> RepositionCallback() const;
    void SetRepositionCallback(Delegate<void()> callback);

    // From 0, the start, to 1, the end.
    void Scroll(float location);
    // Whether the view shows the list's end: it is scrolled there, or the whole list fits.
    bool ShowsItsEnd() const;
    void HideScrollArrows();
    // Centre x, centre y, width, height.
    Vec4 ClipRegion() const;
    void SetClipRegion(const Vec4& region);

    void InternalOnDrag();
    void OnViewFrameTime(float dt) override;
    void InternalDestroyComponent() override;
    void OnDestroyElement() override;

    bool BypassLocalPositionOnAdd = false;
    bool DupeOrdersAllowed = false;
    // Called each frame while the list is dragged.
    UXDragDelegate OnDrag;

protected:
    // The index of the item with that root, or -1.
    int IndexOfRoot(const engine::SceneObject* itemRoot) const;

    Weak<UXFactory> uxFactory;
    // Null once the list is discarded.
    Ref<AbstractUXListComponent> component;

private:
    static std::string SubElementName(const std::string& itemUid, const std::string& name);
    void Reposition(bool delayedReposition, bool keepPlace);

    Ref<UXElement> templateItem;
    std::vector<Ref<UXElement>> addedItems;
    std::vector<int> addedItemOrders;
    Vec3 itemSize{};
    int repositionWaitFrames = 0;
    UXDragDelegate repositionCallback;
};

}  // namespace kelvos
