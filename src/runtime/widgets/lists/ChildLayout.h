#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos::engine {
class CloneMap;
class LoadContext;
class PropertyBag;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

KELVOS_ENUM(Sorting, None, Alphabetic, Horizontal, Vertical, Custom);

// What grids and tables share: they place their object's children, in some order, about a pivot.
//
// In a bundle: `pivot`.
class ChildLayout : public engine::Component {
public:
    // Places the children now. It also happens once at the start.
    virtual void Reposition() = 0;
    std::vector<engine::SceneObject*> SortedChildren() const;
    // -1 for anything that is not among them.
    int32_t IndexOfChild(const engine::SceneObject* child) const;

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnStart() override;
    void OnDestroy() override;

    Sorting SortMode = Sorting::None;
    // Negative when the first comes before the second.
    Delegate<int(engine::SceneObject* a, engine::SceneObject* b)> CustomSort;
    // Whether inactive children take no room.
    bool HideInactive = true;
    // The point of the laid-out children that lies on the object's origin.
    Pivot ContentPivot = Pivot::TopLeft;
};

}  // namespace kelvos::widgets
