/*
 * Supplies the child order that concrete layouts work from, and runs their Reposition once at the
 * start. Inactive children are dropped before sorting if so configured, so positions and indices
 * count only what is laid out.
 */
#include "runtime/widgets/lists/ChildLayout.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::widgets {

std::vector<engine::SceneObject*> ChildLayout::SortedChildren() const {
    std::vector<engine::SceneObject*> children = GetSceneObject()->Children();
    if (HideInactive) {
        std::erase_if(children, [](const engine::SceneObject* child) { return !child->ActiveSelf(); });
    }
    // The sort is stable, so children that compare equal keep their order in the object. With
    // None, or Custom without a delegate, nothing compares as smaller and the whole order stays.
    std::stable_sort(children.begin(), children.end(), [this](engine::SceneObject* a, engine::SceneObject* b) {
        switch (SortMode) {
            case Sorting::Alphabetic:
                return a->Name() < b->Name();
            case Sorting::Horizontal:
                return a->LocalPosition().x < b->LocalPosition().x;
            case Sorting::Vertical:
                // Y grows upward, so the larger value comes first and the list runs from top to
                // bottom.
                return a->LocalPosition().y > b->LocalPosition().y;
            case Sorting::Custom:
                return CustomSort && CustomSort(a, b) < 0;
            case Sorting::None:
                break;
        }
        return false;
    });
    return children;
}

int32_t ChildLayout::IndexOfChild(const engine::SceneObject* child) const {
    // An inactive child gives -1 while HideInactive is set.
    return IndexOf(SortedChildren(), child);
}

void ChildLayout::OnLoad(const engine::PropertyBag& properties, engine::LoadContext&) {
    ContentPivot = properties.GetEnum("pivot", ContentPivot);
}

void ChildLayout::OnCloned(const engine::CloneMap&) {
    CustomSort = nullptr;
}

void ChildLayout::OnStart() {
    Reposition();
}

void ChildLayout::OnDestroy() {
    CustomSort = nullptr;
}

}  // namespace kelvos::widgets
